// Digests the server compares: the MD5 of a password's bytes in the client's code page
// (Windows-1250), and the MD5 of files offered for download.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zunar::server {

// 32 upper-case hexadecimal digits of the MD5 of `bytes`.
std::string Md5Hex(std::string_view bytes);

// The same for a file's content; empty when it cannot be read.
std::string FileMd5Hex(const std::filesystem::path& file);

// UTF-8 text in Windows-1250; nullopt when a character has no Windows-1250 form.
std::optional<std::string> Utf8ToCp1250(std::string_view utf8);

// The digest the client sends for a password: MD5 of its Windows-1250 bytes, upper-case hex.
// nullopt when the password cannot be written in Windows-1250.
std::optional<std::string> PasswordDigest(std::string_view utf8Password);

// Compares two digests in constant time, ignoring the case of the hex digits.
bool DigestsEqual(std::string_view a, std::string_view b);

// `n` random bytes as lower-case hex (for session ids and keys).
std::string RandomHex(int n);

}  // namespace zunar::server
