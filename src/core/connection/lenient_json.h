// Reading members of server answers without trusting their types.
//
// The server's answers are outside input: a member may be missing, null, or of another type than
// the client expects ("ATH": "yes", "gtowarowe": "x"). These readers never throw; a value that does
// not fit reads as the empty text, 0 or false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::connection {

using Json = app::Json;

// The member as text: a string as it is, a number in its JSON form; anything else (absent, null,
// boolean, object, array) is "". `object` may be any JSON value.
std::string JsonText(const Json& object, std::string_view member);

// The member as an integer: an integer number, a fractional number truncated, or a string that
// holds a whole decimal integer (blanks around it allowed); anything else is 0.
std::int64_t JsonInt(const Json& object, std::string_view member);

// The member read as a boolean: a boolean as it is, a number true when not 0, the strings "t",
// "true" and "1" (any case) true; anything else false.
bool JsonBool(const Json& object, std::string_view member);

// The operation flag check: true only when `answer` is an object and its member `flag` is the
// boolean true. A flag of another type ("ATH": "yes", "ATH": 1) does not count.
bool OperationSucceeded(const Json& answer, std::string_view flag);

// `text` without leading and trailing blanks (spaces, tabs, CR, LF).
std::string Trim(std::string_view text);

}  // namespace zunar::connection
