// The demo's own certificate authority and the server certificate it signs.
//
// `init` makes a CA (EC P-256, self-signed, CA:TRUE) and a server certificate for the loopback
// names (SAN 127.0.0.1, ::1 and localhost). The CA's certificate is what a client installation
// trusts; the keys are written readable by the owner only. `serve` only reads the server's
// certificate and key: it never writes one and never needs the CA's key.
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

// Why the server certificate cannot serve clients on the listen address `listen`; empty when it
// can. A specific address must be named; for an address of every interface (0.0.0.0, ::) the
// certificate must name something beyond this computer's own loopback names. Throws when the
// certificate cannot be read.
std::string ServerCertificateProblem(const TlsFiles& files, const std::string& listen);

}  // namespace zunar::server
