// Digests the server compares: the MD5 of a password's bytes in the client's code page
// (Windows-1250), and the MD5 of files offered for download; and how the server keeps the
// password digests: salted and slow (PBKDF2-HMAC-SHA256), so that a copy of the database logs no
// one in and is costly to guess from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <unordered_map>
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

// The stored form of a client's digest: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>" over
// the upper-cased digest with a fresh random salt. Fewer iterations only for tools and tests.
inline constexpr int kDigestHashIterations = 60000;
std::string HashClientDigest(std::string_view digest, int iterations = kDigestHashIterations);

// Whether `digest` (as the client sends it, any case) matches a stored form. False for a stored
// text that is not of that form (a bare digest is never accepted as it is).
bool VerifyClientDigest(std::string_view digest, std::string_view stored);

// True when `stored` is a bare 32-digit digest of an older world (to be converted on opening).
bool IsBareDigest(std::string_view stored);

// How many slow hashes this process has computed (a check costs the same whether or not the
// customer exists; tests compare the two paths by this count, not by a clock).
std::uint64_t SlowHashCount();

// Remembers, for this process only, which digest a customer last logged in with, so that the slow
// hash runs once per customer instead of on every call. Keeps a keyed hash of the digest, never
// the digest. Thread-safe.
class VerifiedDigests {
 public:
  VerifiedDigests();
  bool Verify(const std::string& klient, std::string_view digest, const std::string& stored);
  // The slow hash a wrong password costs, for a customer number that does not exist (or a
  // password that has no digest), so that the time of the answer does not tell; always false.
  bool VerifyNobody(std::string_view digest) const;

 private:
  std::string Keyed(std::string_view digest) const;
  struct Entry {
    std::string stored;
    std::string keyed;
  };
  std::string key_;
  std::string nobody_;  // a stored form no digest matches
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Entry> verified_;
};

// `n` random bytes as lower-case hex (for session ids and keys).
std::string RandomHex(int n);

}  // namespace zunar::server
