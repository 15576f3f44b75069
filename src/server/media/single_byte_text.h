// UTF-8 to a single-byte code page (Windows-1250, CP852, ...) through iconv.
//
// Characters the target lacks are transliterated where iconv knows a form ("€" -> "EUR") and
// become "?" otherwise, so the result always has one byte per character written.
#pragma once

#include <string>

namespace zunar::server {

std::string Utf8ToCodePage(const std::string& utf8, const char* codePage);

}  // namespace zunar::server
