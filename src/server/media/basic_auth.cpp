#include "server/media/basic_auth.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cctype>
#include <vector>

namespace zunar::server {
namespace {

bool DecodeBase64(const std::string& text, std::string& out) {
  if (text.empty() || text.size() % 4 != 0 || text.size() > 4096) return false;
  std::vector<unsigned char> buffer(text.size() / 4 * 3 + 1);
  int length = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0) return false;
  // EVP_DecodeBlock counts the padding bytes as zeros; drop them.
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  out.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length) - padding);
  return true;
}

void Digest(const std::string& text, unsigned char out[SHA256_DIGEST_LENGTH]) {
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), out);
}

}  // namespace

std::optional<BasicCredentials> ParseBasicAuth(const std::string& authorization) {
  const std::string scheme = "basic ";
  if (authorization.size() <= scheme.size()) return std::nullopt;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(authorization[i])) != scheme[i]) return std::nullopt;
  }
  std::string decoded;
  if (!DecodeBase64(authorization.substr(scheme.size()), decoded)) return std::nullopt;
  std::size_t colon = decoded.find(':');
  if (colon == std::string::npos) return std::nullopt;
  return BasicCredentials{decoded.substr(0, colon), decoded.substr(colon + 1)};
}

bool BasicAuthMatches(const std::string& authorization, const std::string& user, const std::string& password) {
  auto sent = ParseBasicAuth(authorization);
  if (!sent) return false;
  unsigned char given[2][SHA256_DIGEST_LENGTH], expected[2][SHA256_DIGEST_LENGTH];
  Digest(sent->user, given[0]);
  Digest(sent->password, given[1]);
  Digest(user, expected[0]);
  Digest(password, expected[1]);
  return CRYPTO_memcmp(given, expected, sizeof given) == 0;
}

}  // namespace zunar::server
