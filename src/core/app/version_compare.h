// The start-up comparison of the program's version with the server's.
//
// Both texts lose every "." and are compared as integers: the parts are concatenated, not compared
// one by one, so 1.3.0.0 (1300) is older than 1.2.6.3485 (1263485).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zunar::app {

// The version text without its points as a 32-bit integer; nullopt when the text is empty, holds
// anything but digits and points, or its digits exceed the signed 32-bit range.
std::optional<std::int32_t> VersionTextToInt(const std::string& version);

// True when both texts convert and the server's integer is greater. A text that cannot be
// converted means "no newer version".
bool IsNewerVersion(const std::string& remwersja, const std::string& wersja);

}  // namespace zunar::app
