// Conversions between UTF-8 and the single-byte code pages the program meets (iconv).
#pragma once

#include <string>
#include <string_view>

namespace zunar::platform {

// The system ANSI code page of the installations the client is made for.
inline constexpr const char* kSystemAnsiCodePage = "WINDOWS-1250";

// The code page of the machine's own text files (the log, the configuration file): the ANSI code
// page on Windows, UTF-8 elsewhere.
#ifdef _WIN32
inline constexpr const char* kSystemTextCodePage = kSystemAnsiCodePage;
#else
inline constexpr const char* kSystemTextCodePage = "UTF-8";
#endif

// Converts text between two iconv encodings. A character the target cannot represent, or an invalid
// byte sequence in the source, becomes `replacement` (one character per bad source character).
std::string ConvertCodePage(std::string_view text, const char* fromCode, const char* toCode,
                            char replacement = '?');

// Single-byte text in `codePage` (an iconv name: "WINDOWS-1250", "CP852"...) to UTF-8; a byte the
// code page leaves undefined becomes "?".
std::string CodePageToUtf8(std::string_view bytes, const std::string& codePage);

// What becomes of a character the target code page lacks: "?", or iconv's transliteration where it
// knows one ("€" -> "EUR" in CP852), else "?". Malformed UTF-8 bytes become "?" either way.
enum class Unmappable { kQuestionMark, kTransliterate };

// UTF-8 to single-byte text in `codePage`.
std::string Utf8ToCodePage(std::string_view utf8, const std::string& codePage,
                           Unmappable unmappable = Unmappable::kQuestionMark);

// Whether `text` is well-formed UTF-8 (no overlong two-byte forms, no cut-off sequence).
bool IsValidUtf8(std::string_view text);

// UTF-8 to the system's text code page (for the log); unchanged where that is UTF-8.
std::string Utf8ToSystemText(std::string_view utf8);
// A local text file's bytes to UTF-8: the system's text code page; where that is UTF-8, bytes that
// are not valid UTF-8 are taken as Windows-1250 (a file brought from a Windows installation).
std::string SystemTextToUtf8(std::string_view bytes);

// UTF-8 -> Windows-1250 and back.
std::string Utf8ToAnsi(std::string_view utf8);
std::string AnsiToUtf8(std::string_view ansi);

}  // namespace zunar::platform
