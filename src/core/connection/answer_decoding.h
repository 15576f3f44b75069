// Turning the bytes of a server answer into the answer object.
#pragma once

#include <string>
#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::connection {

// The body as UTF-8 text: a byte-order mark decides the encoding (UTF-8, UTF-16 LE or BE) and is
// dropped; without one the body is UTF-8, and bytes that are not valid UTF-8 become U+FFFD. The
// text is then split into lines (at CR LF, LF or CR) and rejoined with CR LF after every line.
std::string DecodeAnswerText(std::string_view body);

// The decoded text parsed as JSON; a text whose top level is not an object (an HTML page, an
// array, nothing) gives an empty object.
app::Json ParseAnswer(std::string_view decodedText);

}  // namespace zunar::connection
