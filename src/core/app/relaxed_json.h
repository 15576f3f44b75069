// Reading JSON that people edit by hand ("zunar2.cfg"): besides strict JSON it accepts comments
// ("//" to the end of the line, "/* ... */"), a comma before a closing bracket or brace, member
// names without quotes and strings in single quotes. Only text that is still not an object at the
// top level reads as an empty object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::app {

// Parses UTF-8 text leniently (see above). Never throws.
Json ParseRelaxedJsonObject(std::string_view text);

// The relaxed text rewritten as strict JSON (exposed for tests).
std::string RelaxedJsonToStrict(std::string_view text);

// A JSON value read as an integer without trusting its type: an integer number, a fractional number
// truncated, or a string that holds a whole decimal integer (blanks around it allowed); anything
// else (and a number out of range) is 0.
std::int64_t JsonInteger(const Json& value);

}  // namespace zunar::app
