// Reading members of server answers without trusting their types: a member may be missing, null
// or of another type than expected. These readers never throw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::product {

using Json = app::Json;

// The value as text: a string as it is, a number in its JSON form, a boolean "true"/"false";
// anything else "".
std::string ValueText(const Json& value);
// The member `name` of `object` as ValueText; "" when `object` is not an object or lacks it.
std::string MemberText(const Json& object, std::string_view name);
// The member as an integer: an integer, a fraction truncated, or a string holding a whole number
// (blanks around it allowed); anything else 0.
std::int64_t MemberInt(const Json& object, std::string_view name);
// True when `object` is an object that has the member `name` and it is not null.
bool HasMember(const Json& object, std::string_view name);
// The member itself, or a null value when `object` is not an object or lacks it.
const Json& Member(const Json& object, std::string_view name);
// True only when the member is the boolean true (the operation flags of the answers).
bool FlagTrue(const Json& object, std::string_view name);

}  // namespace zunar::product
