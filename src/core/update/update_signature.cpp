/*
 * Checks, with OpenSSL, an Ed25519 signature over the text that UpdateSignedText builds from the
 * announced version and the archive's SHA-256. VerifyArchiveSignature reads the PEM key file and
 * hashes the archive, then hands both to VerifyUpdateSignature. That function parses the key,
 * decodes the base64 signature through Base64Decode and verifies it. SignatureRefusalText turns
 * each outcome into text for the user.
 */
#include "core/update/update_signature.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "core/update/file_md5.h"
#include "platform/translate.h"

namespace zunar::update {

namespace {

constexpr std::size_t kSignatureBytes = 64;

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  return ok ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

}  // namespace

std::string UpdateSignedText(const std::string& version, const std::string& sha256Hex) {
  return "zunar2 update\n" + version + "\n" + sha256Hex + "\n";
}

std::string Base64Encode(const std::string& bytes) {
  // EVP_EncodeBlock writes a terminating NUL after the text, hence the extra byte. Example: 5
  // bytes need 4*((5+2)/3)=8 characters and 9 bytes of room, and the string is cut back to 8.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return out;
}

std::string Base64Decode(const std::string& text, bool& ok) {
  ok = false;
  // Canonical padded base64 always comes in groups of four characters; text over 1 MiB is refused
  // before decoding.
  if (text.empty() || text.size() % 4 != 0 || text.size() > (1u << 20)) return {};
  std::string out(text.size() / 4 * 3, '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return {};
  // EVP_DecodeBlock counts the padding as zero bytes.
  std::size_t padding = 0;
  if (text.back() == '=') ++padding;
  if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
  // Example: "QQ==" decodes as 3 bytes, two of them padding, which leaves 1.
  out.resize(static_cast<std::size_t>(n) - padding);
  // Only the canonical text of these bytes counts (no blanks or stray characters let through).
  if (Base64Encode(out) != text) return {};
  ok = true;
  return out;
}

SignatureCheck VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& version,
                                     const std::string& sha256Hex, const std::string& signatureBase64) {
  if (signatureBase64.empty()) return SignatureCheck::Unsigned;
  std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new_mem_buf(publicKeyPem.data(), static_cast<int>(publicKeyPem.size())),
                                          &BIO_free);
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
      bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
  // Any key type other than Ed25519 reads as BadKey, even when it parsed.
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return SignatureCheck::BadKey;
  bool decoded = false;
  const std::string signature = Base64Decode(signatureBase64, decoded);
  // An unreadable archive yields an empty digest and so gives BadSignature.
  if (!decoded || signature.size() != kSignatureBytes || sha256Hex.size() != 64) return SignatureCheck::BadSignature;
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  // Ed25519 takes no separate digest, so the digest argument is null and the one-shot
  // EVP_DigestVerify runs over the whole text.
  if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return SignatureCheck::BadSignature;
  const std::string text = UpdateSignedText(version, sha256Hex);
  const int verified = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                        signature.size(), reinterpret_cast<const unsigned char*>(text.data()),
                                        text.size());
  return verified == 1 ? SignatureCheck::Valid : SignatureCheck::BadSignature;
}

SignatureCheck VerifyArchiveSignature(const std::string& publicKeyPath, const std::string& archivePath,
                                      const std::string& version, const std::string& signatureBase64) {
  bool read = false;
  const std::string pem = ReadAll(publicKeyPath, read);
  // The key file is read first, so a missing key reports BadKey even for an unsigned archive,
  // while a readable but unusable key with no signature reports Unsigned.
  if (!read) return SignatureCheck::BadKey;
  if (signatureBase64.empty()) return SignatureCheck::Unsigned;
  return VerifyUpdateSignature(pem, version, FileSha256Hex(archivePath), signatureBase64);
}

std::string SignatureRefusalText(SignatureCheck check) {
  switch (check) {
    case SignatureCheck::Valid:
      return {};
    case SignatureCheck::Unsigned:
      return platform::translate("TForm13", "brak podpisu");
    case SignatureCheck::BadSignature:
      return platform::translate("TForm13", "niepoprawny podpis");
    case SignatureCheck::BadKey:
      return platform::translate("TForm13", "nieczytelny klucz aktualizacji");
  }
  // Reached only for a value outside the named enumerators.
  return {};
}

}  // namespace zunar::update
