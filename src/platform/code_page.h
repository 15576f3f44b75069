// Conversions between UTF-8 and the single-byte code pages the program meets (iconv).
#pragma once

#include <string>
#include <string_view>

namespace zunar::platform {

// The system ANSI code page of the installations the client is made for.
inline constexpr const char* kSystemAnsiCodePage = "WINDOWS-1250";

// Converts text between two iconv encodings. A character the target cannot represent, or an invalid
// byte sequence in the source, becomes `replacement` (one character per bad source character).
std::string ConvertCodePage(std::string_view text, const char* fromCode, const char* toCode,
                            char replacement = '?');

// UTF-8 -> Windows-1250 and back.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace zunar::platform
