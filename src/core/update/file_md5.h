// Digests of a downloaded file: the MD5 (RFC 1321) that the update manifest and the version file
// give, and the SHA-256 that a signed program update names.
#pragma once

#include <string>

namespace zunar::update {

// 32 upper-case hexadecimal digits of the MD5 of the file's bytes; "" when it cannot be read.
std::string FileMd5Hex(const std::string& path);

// 64 lower-case hexadecimal digits of the SHA-256 of the file's bytes; "" when it cannot be read.
std::string FileSha256Hex(const std::string& path);

// True when `actual` and `expected` name the same digest (hex digits in either case); an empty
// `expected` never matches.
bool Md5Matches(const std::string& actual, const std::string& expected);

}  // namespace zunar::update
