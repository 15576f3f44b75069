/*
 * Computes the MD5 or SHA-256 digest of a file's contents as hex text through OpenSSL's EVP
 * interface, and compares MD5 digests without regard to case. MD5 comes out in upper case, SHA-256
 * in lower case, and any failure yields an empty string.
 */
#include "core/update/file_md5.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

namespace zunar::update {

namespace {

// The file is read in 1 MiB blocks and fed to the digest. An unopenable file, a read error or a
// failing OpenSSL call returns "".
std::string FileDigestHex(const std::string& path, const EVP_MD* md, const char* hexDigits) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1) return {};
  std::vector<unsigned char> buffer(1 << 20);
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (n > 0 && EVP_DigestUpdate(ctx.get(), buffer.data(), n) != 1) return {};
    // A short read ends the loop, whether it comes from the end of the file or from an error;
    // ferror below tells them apart.
    if (n < buffer.size()) break;
  }
  if (std::ferror(in.get())) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1) return {};
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    // Each byte becomes two digits, high nibble first: 0x3A gives "3A".
    hex += hexDigits[digest[i] >> 4];
    hex += hexDigits[digest[i] & 15];
  }
  return hex;
}

}  // namespace

std::string FileMd5Hex(const std::string& path) { return FileDigestHex(path, EVP_md5(), "0123456789ABCDEF"); }

std::string FileSha256Hex(const std::string& path) {
  return FileDigestHex(path, EVP_sha256(), "0123456789abcdef");
}

bool Md5Matches(const std::string& actual, const std::string& expected) {
  // An empty expected digest never matches, so a missing value cannot pass the check.
  if (expected.empty() || actual.size() != expected.size()) return false;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(actual[i])) !=
        std::toupper(static_cast<unsigned char>(expected[i])))
      return false;
  }
  return true;
}

}  // namespace zunar::update
