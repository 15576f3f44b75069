#include "server/password_digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cctype>
#include <fstream>
#include <stdexcept>

#include "platform/code_page.h"

namespace zunar::server {
namespace {

std::string ToHex(const unsigned char* data, size_t n, bool upper) {
  static const char* kUpper = "0123456789ABCDEF";
  static const char* kLower = "0123456789abcdef";
  const char* digits = upper ? kUpper : kLower;
  std::string out;
  out.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

class Md5 {
 public:
  Md5() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_, EVP_md5(), nullptr); }
  ~Md5() { EVP_MD_CTX_free(ctx_); }
  void Update(const void* p, size_t n) { EVP_DigestUpdate(ctx_, p, n); }
  std::string Hex() {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx_, out, &len);
    return ToHex(out, len, true);
  }

 private:
  EVP_MD_CTX* ctx_;
};

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes.data(), bytes.size());
  return md5.Hex();
}

std::string FileMd5Hex(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  Md5 md5;
  char buf[65536];
  while (in) {
    in.read(buf, sizeof buf);
    md5.Update(buf, static_cast<size_t>(in.gcount()));
  }
  return md5.Hex();
}

std::optional<std::string> Utf8ToCp1250(std::string_view utf8) {
  std::string bytes = platform::Utf8ToAnsi(utf8);
  // A character Windows-1250 lacks came out as "?": the text does not come back the same.
  if (platform::AnsiToUtf8(bytes) != utf8) return std::nullopt;
  return bytes;
}

std::optional<std::string> PasswordDigest(std::string_view utf8Password) {
  auto bytes = Utf8ToCp1250(utf8Password);
  if (!bytes) return std::nullopt;
  return Md5Hex(*bytes);
}

bool DigestsEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  for (size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned>(std::toupper(static_cast<unsigned char>(a[i])) ^
                                  std::toupper(static_cast<unsigned char>(b[i])));
  return diff == 0;
}

std::string RandomHex(int n) {
  std::string bytes(static_cast<size_t>(n), '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), n) != 1)
    throw std::runtime_error("no random bytes");
  return ToHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false);
}

}  // namespace zunar::server
