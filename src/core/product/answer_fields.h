// Walking into nested members of server answers without trusting their shape; the values are read
// with the lenient readers of core/connection/lenient_json.h. Never throws.
#pragma once

#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::product {

using Json = app::Json;

// The member itself, or a null value when `object` is not an object or lacks it.
const Json& Member(const Json& object, std::string_view name);
// True when `object` is an object that has the member `name` and it is not null.
bool HasMember(const Json& object, std::string_view name);

}  // namespace zunar::product
