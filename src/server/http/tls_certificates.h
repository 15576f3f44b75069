// The demo's own certificate authority and the server certificate it signs.
//
// `init` makes a CA (EC P-256, self-signed, CA:TRUE) and a server certificate for the loopback
// names (SAN 127.0.0.1, ::1 and localhost). The CA's certificate is what a client installation
// trusts; the keys are written readable by the owner only. When `serve` listens on another
// address, the server certificate is issued again by the same CA with that address added.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zunar::server {

struct TlsFiles {
  std::filesystem::path caCert;      // PEM, given to clients
  std::filesystem::path caKey;       // PEM, owner-only
  std::filesystem::path serverCert;  // PEM
  std::filesystem::path serverKey;   // PEM, owner-only
};

// The file names inside a world's "tls" folder.
TlsFiles TlsFilesIn(const std::filesystem::path& tlsDir);

// Creates the CA and a server certificate for `hosts` (IP addresses or DNS names).
// Throws std::runtime_error on failure.
void GenerateCertificateAuthority(const TlsFiles& files, const std::vector<std::string>& hosts);

// Issues a new server certificate (and key) for `hosts` with the existing CA.
void IssueServerCertificate(const TlsFiles& files, const std::vector<std::string>& hosts);

// True when the server certificate names `host` in its subject alternative names.
bool ServerCertificateCovers(const TlsFiles& files, const std::string& host);

}  // namespace zunar::server
