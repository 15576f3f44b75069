#include "core/connection/password_digest.h"

#include <openssl/evp.h>

#include "platform/code_page.h"

namespace zunar::connection {

std::string Md5HexUpper(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0xF];
  }
  return out;
}

std::string AthPasswordDigest(std::string_view utf8Password) {
  return Md5HexUpper(platform::Utf8ToAnsi(utf8Password));
}

}  // namespace zunar::connection
