// Signed program updates.
//
// The wholesaler signs each published program with an Ed25519 key that it keeps outside the
// server's world: the signed text is "zunar2 update\n" + the announced version + "\n" + the SHA-256
// of "update.zip" (64 lower-case hexadecimal digits) + "\n". "/version.json" carries the signature,
// 64 bytes in base64, as the member "sig". A client installation that holds the wholesaler's public
// key beside the program (kUpdateKeyFile, PEM) installs only an archive whose signature verifies
// against it; one without the key takes the archive on its MD5 alone.
#pragma once

#include <string>

namespace zunar::update {

// The public key's file beside the client program.
inline constexpr const char* kUpdateKeyFile = "zunar-update-key.pem";

// The text that is signed.
std::string UpdateSignedText(const std::string& version, const std::string& sha256Hex);

// Base64 (RFC 4648, with padding) of bytes, and back; nullopt-like "" with `ok` false for text that
// is not canonical base64.
std::string Base64Encode(const std::string& bytes);
std::string Base64Decode(const std::string& text, bool& ok);

enum class SignatureCheck {
  Valid,
  Unsigned,      // no signature announced
  BadSignature,  // not base64 of 64 bytes, or it does not verify
  BadKey,        // the installation's key cannot be read as an Ed25519 public key
};

// Checks `signatureBase64` over UpdateSignedText(version, sha256Hex) with the PEM public key.
SignatureCheck VerifyUpdateSignature(const std::string& publicKeyPem, const std::string& version,
                                     const std::string& sha256Hex, const std::string& signatureBase64);

// The same for a downloaded archive, with the key read from `publicKeyPath`.
SignatureCheck VerifyArchiveSignature(const std::string& publicKeyPath, const std::string& archivePath,
                                      const std::string& version, const std::string& signatureBase64);

// What the user reads for a refused archive (translated); "" for Valid.
std::string SignatureRefusalText(SignatureCheck check);

}  // namespace zunar::update
