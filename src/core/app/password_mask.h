// Keeps the password out of the log and the debug window: request texts are shown masked.
#pragma once

#include <string>
#include <string_view>

namespace zunar::app {

// The JSON text with the value of every "pass" member replaced by "***" ("pass":"***"); other text
// is unchanged. Works on serialised requests (escaped solidus and quotes included).
std::string MaskPassword(std::string_view jsonText);

}  // namespace zunar::app
