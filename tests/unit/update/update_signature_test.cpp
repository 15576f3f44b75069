// The signature of a program update: made with an Ed25519 key as the wholesaler's keygen makes it,
// checked as the client checks it, and every way it can be wrong.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

#include "core/update/update_signature.h"

namespace zunar::update {
namespace {

using Key = std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)>;

// Each call makes a fresh Ed25519 key pair, so two keys never share a public key. EXPECT is used
// instead of ASSERT because gtest's ASSERT macros need a function that returns void.
Key NewKey() {
  EVP_PKEY* key = nullptr;
  std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                            &EVP_PKEY_CTX_free);
  EXPECT_EQ(EVP_PKEY_keygen_init(ctx.get()), 1);
  EXPECT_EQ(EVP_PKEY_keygen(ctx.get(), &key), 1);
  return Key(key, &EVP_PKEY_free);
}

// The PEM text lives inside the memory BIO, so it is copied into a string before the BIO is freed.
std::string PublicPem(EVP_PKEY* key) {
  std::unique_ptr<BIO, int (*)(BIO*)> bio(BIO_new(BIO_s_mem()), &BIO_free);
  PEM_write_bio_PUBKEY(bio.get(), key);
  char* data = nullptr;
  const long n = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(n));
}

// Ed25519 signs in one shot through EVP_DigestSign with no digest named, and its signatures are 64
// bytes long. In base64 they become 88 characters: 64 bytes make 22 groups of four characters.
std::string Sign(EVP_PKEY* key, const std::string& text) {
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char signature[64];
  std::size_t length = sizeof signature;
  EXPECT_EQ(EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key), 1);
  EXPECT_EQ(EVP_DigestSign(ctx.get(), signature, &length, reinterpret_cast<const unsigned char*>(text.data()),
                           text.size()),
            1);
  return Base64Encode(std::string(reinterpret_cast<const char*>(signature), length));
}

// A 64-hex-digit digest that stands for the archive in every case.
const std::string kSha = "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08";

TEST(UpdateSignature, OnlyTheWholesalersSignatureOfThisVersionAndArchiveVerifies) {
  Key key = NewKey();
  Key other = NewKey();
  const std::string pem = PublicPem(key.get());
  const std::string good = Sign(key.get(), UpdateSignedText("1.2.6.3486", kSha));
  EXPECT_EQ(VerifyUpdateSignature(pem, "1.2.6.3486", kSha, good), SignatureCheck::Valid);

  // Character 5 is set to 'A' or 'B', whichever differs from what is there, so the signature
  // always changes.
  std::string flipped = good;
  flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
  std::string otherSha = kSha;
  // The digest's first digit is replaced, so the signed text no longer matches the archive.
  otherSha[0] = '0';
  const struct {
    const char* what;
    std::string version, sha, signature;
    SignatureCheck check;
  } cases[] = {
      {"unsigned", "1.2.6.3486", kSha, "", SignatureCheck::Unsigned},
      {"another version", "1.2.6.3487", kSha, good, SignatureCheck::BadSignature},
      {"another archive", "1.2.6.3486", otherSha, good, SignatureCheck::BadSignature},
      {"a flipped bit", "1.2.6.3486", kSha, flipped, SignatureCheck::BadSignature},
      {"another key", "1.2.6.3486", kSha, Sign(other.get(), UpdateSignedText("1.2.6.3486", kSha)),
       SignatureCheck::BadSignature},
      {"the bare digest signed", "1.2.6.3486", kSha, Sign(key.get(), kSha), SignatureCheck::BadSignature},
      {"blanks around", "1.2.6.3486", kSha, " " + good, SignatureCheck::BadSignature},
      {"cut short", "1.2.6.3486", kSha, good.substr(0, 84), SignatureCheck::BadSignature},
      {"not base64", "1.2.6.3486", kSha, std::string(88, '*'), SignatureCheck::BadSignature},
      {"too long", "1.2.6.3486", kSha, good + good, SignatureCheck::BadSignature},
      {"no digest", "1.2.6.3486", "", good, SignatureCheck::BadSignature},
  };
  // A key that is fine with a signature that is wrong gives BadSignature. A signature that is
  // missing entirely gives Unsigned.
  for (const auto& c : cases) EXPECT_EQ(VerifyUpdateSignature(pem, c.version, c.sha, c.signature), c.check) << c.what;

  // A key that is no Ed25519 public key verifies nothing.
  EXPECT_EQ(VerifyUpdateSignature("", "1.2.6.3486", kSha, good), SignatureCheck::BadKey);
  // The PEM armour is well formed but its body is far too short to hold a key.
  EXPECT_EQ(VerifyUpdateSignature("-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", "1.2.6.3486", kSha,
                                  good),
            SignatureCheck::BadKey);
}

// Decoding accepts only canonical base64. The length must be a multiple of four, padding may
// appear only at the end, and no blanks or line breaks are allowed. The unused bits before padding
// must be zero, so "QR==" is refused where "QQ==" gives "A".
TEST(UpdateSignature, Base64IsStrict) {
  const struct {
    std::string text;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"", false, ""},          {"QQ==", true, "A"},   {"QUI=", true, "AB"},      {"QUJD", true, "ABC"},
      {"QQ=", false, ""},       {"QR==", false, ""},   {"Q Q==", false, ""},      {"QQ==\n", false, ""},
      {"=QQ=", false, ""},
  };
  for (const auto& c : cases) {
    // ok starts out true, so each refused case proves that Base64Decode cleared it.
    bool ok = true;
    const std::string bytes = Base64Decode(c.text, ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(bytes, c.bytes) << c.text;
    }
  }
  // Three bytes fill one whole group, so the encoded text has no padding.
  EXPECT_EQ(Base64Encode(std::string("\x00\xff\x10", 3)), "AP8Q");
}

}  // namespace
}  // namespace zunar::update
