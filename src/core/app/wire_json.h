// The JSON wire format shared by the configuration file and every server request.
//
// Written compactly (no blanks, no line breaks) as pure ASCII: every character outside ASCII is a
// "\u" escape with four lower-case hex digits (a UTF-16 surrogate pair above U+FFFF), every solidus
// is written "\/", and quotes, backslashes and control characters get the usual JSON escapes.
// Reading is lenient: whatever is not a JSON object at the top level reads as an empty object.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zunar::app {

using Json = nlohmann::ordered_json;

// Serialises `value` in the wire form. Invalid UTF-8 in a string is written as U+FFFD.
std::string ToWireJson(const Json& value);

// Escapes one string as a quoted JSON string in the wire form.
std::string WireJsonString(std::string_view utf8);

// Parses UTF-8 text (a leading UTF-8 byte-order mark is skipped). Returns an empty object when the
// text is not valid JSON or its top level is not an object. Never throws.
Json ParseJsonObject(std::string_view text);

}  // namespace zunar::app
