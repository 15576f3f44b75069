/*
 * Turns a password into an MD5 digest of its Windows-1250 bytes in upper-case hex. Only a salted
 * PBKDF2-HMAC-SHA256 of that digest is stored, in the form
 * "pbkdf2-sha256$iterations$salthex$hashhex". VerifyClientDigest parses that form and repeats the
 * slow hash. VerifiedDigests puts a per-client cache in front of it, holding an HMAC of each
 * digest under a random in-memory key, so a repeat check with the same digest and an unchanged
 * stored hash skips PBKDF2.
 */
#include "server/world/password_digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/core_names.h>
#include <openssl/hmac.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <fstream>
#include <stdexcept>

#include "platform/code_page.h"

namespace zunar::server {
namespace {

// High nibble first: byte 0x3F gives "3f" or "3F".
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

// Digests asked for on every request: OpenSSL looks an algorithm up (under a lock) each time it is
// named, so each is looked up once.
const EVP_MD* FetchedMd5() {
  // Fetched once as a function-local static and kept for the process; when the fetch fails, the
  // built-in EVP_md5() is used.
  static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return md ? md : EVP_md5();
}

class Md5 {
 public:
  Md5() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_, FetchedMd5(), nullptr); }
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

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Needs an even length and exactly two hex digits per byte; "0g" or an odd count gives false,
// leaving out partly filled.
bool FromHex(std::string_view hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned v = 0;
    auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, v, 16);
    if (ec != std::errc() || end != hex.data() + i + 2) return false;
    out += static_cast<char>(v);
  }
  return true;
}

std::atomic<std::uint64_t> slowHashes{0};

std::string Pbkdf2(std::string_view digest, const std::string& salt, int iterations) {
  slowHashes.fetch_add(1, std::memory_order_relaxed);
  // Upper-casing first makes "ab12…" and "AB12…" hash the same, matching the case-blind
  // DigestsEqual.
  const std::string password = Upper(digest);
  unsigned char out[kHashBytes];
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kHashBytes, out) != 1)
    throw std::runtime_error("PBKDF2 failed");
  return ToHex(out, kHashBytes, false);
}

}  // namespace

std::string HashClientDigest(std::string_view digest, int iterations) {
  // 16 random bytes give 32 hex characters in the stored form. The raw bytes decoded from that hex
  // are the actual PBKDF2 salt, and VerifyClientDigest decodes them the same way.
  std::string saltHex = RandomHex(kSaltBytes);
  std::string salt;
  FromHex(saltHex, salt);
  return "pbkdf2-sha256$" + std::to_string(iterations) + "$" + saltHex + "$" + Pbkdf2(digest, salt, iterations);
}

bool VerifyClientDigest(std::string_view digest, std::string_view stored) {
  constexpr std::string_view kPrefix = "pbkdf2-sha256$";
  // Splits prefix, iterations, salt hex and hash hex at "$"; anything malformed answers false
  // rather than throwing.
  if (stored.substr(0, kPrefix.size()) != kPrefix) return false;
  std::string_view rest = stored.substr(kPrefix.size());
  size_t a = rest.find('$');
  size_t b = a == std::string_view::npos ? a : rest.find('$', a + 1);
  if (b == std::string_view::npos) return false;
  int iterations = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + a, iterations);
  // Iterations must be a whole decimal from 1 to 10,000,000, so a stored value cannot ask for
  // unbounded work.
  if (ec != std::errc() || end != rest.data() + a || iterations < 1 || iterations > 10'000'000) return false;
  std::string salt;
  if (!FromHex(rest.substr(a + 1, b - a - 1), salt)) return false;
  std::string_view expected = rest.substr(b + 1);
  std::string actual = Pbkdf2(digest, salt, iterations);
  // Checks the length first, then compares with CRYPTO_memcmp, whose running time does not depend
  // on where the bytes differ.
  return actual.size() == expected.size() && CRYPTO_memcmp(actual.data(), expected.data(), actual.size()) == 0;
}

bool IsBareDigest(std::string_view stored) {
  // 32 hex digits of either case, the length of Md5Hex's result: a stored value that is a bare
  // digest rather than the pbkdf2 form.
  return stored.size() == 32 && std::all_of(stored.begin(), stored.end(), [](char c) {
           return std::isxdigit(static_cast<unsigned char>(c)) != 0;
         });
}

std::uint64_t SlowHashCount() { return slowHashes.load(std::memory_order_relaxed); }

// key_ is 32 random bytes as hex, fresh for each instance. nobody_ is a well-formed stored hash
// with a random salt and kDigestHashIterations.
VerifiedDigests::VerifiedDigests()
    : key_(RandomHex(32)),
      nobody_("pbkdf2-sha256$" + std::to_string(kDigestHashIterations) + "$" + RandomHex(kSaltBytes) + "$" +
              std::string(2 * kHashBytes, '0')) {}

bool VerifiedDigests::VerifyNobody(std::string_view digest) const {
  // Spends one full PBKDF2 at the standard iteration count and discards the result, so the call
  // costs about what a real check does, yet it always answers false.
  VerifyClientDigest(digest, nobody_);
  return false;
}

std::string VerifiedDigests::Keyed(std::string_view digest) const {
  const std::string text = Upper(digest);
  // The keyed context is made once per thread and copied for each use: setting up HMAC-SHA256
  // from the algorithms' names on every request is slow in OpenSSL 3.
  struct Keyed {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* ctx = nullptr;
    std::string key;
    ~Keyed() {
      EVP_MAC_CTX_free(ctx);
      EVP_MAC_free(mac);
    }
  };
  thread_local Keyed keyed;
  // Rebuilt when this thread has no context yet, or last served a VerifiedDigests with a different
  // key.
  if (!keyed.ctx || keyed.key != key_) {
    EVP_MAC_CTX_free(keyed.ctx);
    keyed.ctx = nullptr;
    if (!keyed.mac) keyed.mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!keyed.mac) throw std::runtime_error("HMAC unavailable");
    char sha256[] = "SHA256";
    OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, sha256, 0), OSSL_PARAM_construct_end()};
    keyed.ctx = EVP_MAC_CTX_new(keyed.mac);
    if (!keyed.ctx || EVP_MAC_init(keyed.ctx, reinterpret_cast<const unsigned char*>(key_.data()), key_.size(),
                                   params) != 1)
      throw std::runtime_error("HMAC failed");
    keyed.key = key_;
  }
  // Each use works on a duplicate, because EVP_MAC_final finishes the context it is given; the
  // thread's keyed original stays ready for the next call.
  EVP_MAC_CTX* ctx = EVP_MAC_CTX_dup(keyed.ctx);
  unsigned char out[EVP_MAX_MD_SIZE];
  size_t len = 0;
  const bool ok = ctx && EVP_MAC_update(ctx, reinterpret_cast<const unsigned char*>(text.data()), text.size()) == 1 &&
                  EVP_MAC_final(ctx, out, &len, sizeof out) == 1;
  EVP_MAC_CTX_free(ctx);
  if (!ok) throw std::runtime_error("HMAC failed");
  return std::string(reinterpret_cast<const char*>(out), len);
}

bool VerifiedDigests::Verify(const std::string& klient, std::string_view digest, const std::string& stored) {
  const std::string keyed = Keyed(digest);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A hit needs the same stored hash and an equal keyed digest; any change to the stored hash
    // falls through to the slow check.
    auto it = verified_.find(klient);
    if (it != verified_.end() && it->second.stored == stored && it->second.keyed.size() == keyed.size() &&
        CRYPTO_memcmp(it->second.keyed.data(), keyed.data(), keyed.size()) == 0)
      return true;
  }
  // A failed check leaves the cache as it was. A passed one records this digest for the client,
  // replacing any earlier entry.
  if (!VerifyClientDigest(digest, stored)) return false;
  std::lock_guard<std::mutex> lock(mutex_);
  verified_[klient] = Entry{stored, keyed};
  return true;
}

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
  // The final short read still counts through gcount. A file that cannot be opened gives an empty
  // string, not a digest.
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

// Returns nullopt when the password has a character Windows-1250 cannot hold; otherwise returns
// the Md5Hex of its Windows-1250 bytes.
std::optional<std::string> PasswordDigest(std::string_view utf8Password) {
  auto bytes = Utf8ToCp1250(utf8Password);
  if (!bytes) return std::nullopt;
  return Md5Hex(*bytes);
}

bool DigestsEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned diff = 0;
  // Case-blind and without early exit: every byte pair is XORed into diff, so "ab" equals "AB".
  for (size_t i = 0; i < a.size(); ++i)
    diff |= static_cast<unsigned>(std::toupper(static_cast<unsigned char>(a[i])) ^
                                  std::toupper(static_cast<unsigned char>(b[i])));
  return diff == 0;
}

// Returns n random bytes as 2n lower-case hex characters; throws when OpenSSL gives no random
// bytes.
std::string RandomHex(int n) {
  std::string bytes(static_cast<size_t>(n), '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), n) != 1)
    throw std::runtime_error("no random bytes");
  return ToHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false);
}

}  // namespace zunar::server
