// The password as the authorisation request sends it.
#pragma once

#include <string>
#include <string_view>

namespace zunar::connection {

// MD5 (RFC 1321) of the password's bytes in the system ANSI code page (Windows-1250, so "Ł" is the
// one byte 0xA3), as 32 upper-case hexadecimal digits. A character Windows-1250 lacks counts as "?".
std::string AthPasswordDigest(std::string_view utf8Password);

// 32 upper-case hexadecimal digits of the MD5 of `bytes`.
std::string Md5HexUpper(std::string_view bytes);

}  // namespace zunar::connection
