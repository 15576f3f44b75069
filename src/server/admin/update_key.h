// The wholesaler's update key: an Ed25519 key pair that signs every published program (the signed
// text and the "sig" member of "/version.json": core/update/update_signature.h).
//
// `zunar-server keygen DIR KEYFILE` makes the pair. The private half goes to KEYFILE, which must
// lie outside the world (a server that serves the world never reads the key that vouches for what
// it serves) and is written owner-only, never over an existing file. The public half goes into the
// world as "update-key.pem", from where `install-client` copies it beside every client it installs,
// and `publish-program --key KEYFILE` checks that it signs with the half that belongs to it.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace zunar::server {

// The public key's file in the world.
inline constexpr const char* kWorldUpdateKeyFile = "update-key.pem";

// The command: arguments after "keygen". Returns the exit code; explains problems on `err`.
int KeygenCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// Makes the key pair. Throws std::runtime_error when the world is missing, already has a key,
// KEYFILE lies inside the world or exists, or a file cannot be written.
void GenerateUpdateKey(const std::filesystem::path& worldDir, const std::filesystem::path& keyFile,
                       std::ostream& log);

// The world's public key (PEM), or nullopt when it has none.
std::optional<std::string> WorldUpdateKey(const std::filesystem::path& worldDir);

// The PEM public half of the private key in `keyFile`. Throws when it is not an Ed25519 key.
std::string UpdateKeyPublicHalf(const std::filesystem::path& keyFile);

// The signature (base64) of a program update with the private key in `keyFile`.
std::string SignProgramUpdate(const std::filesystem::path& keyFile, const std::string& version,
                              const std::string& sha256Hex);

// Writes the world's public key beside a client as core's kUpdateKeyFile; nothing when the world
// has none. Throws when it cannot be written.
void WriteClientUpdateKey(const std::filesystem::path& worldDir, const std::filesystem::path& clientDir);

}  // namespace zunar::server
