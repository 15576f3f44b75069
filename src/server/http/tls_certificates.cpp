#include "server/http/tls_certificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>

namespace zunar::server {
namespace {

template <auto Fn>
struct Deleter {
  template <typename T>
  void operator()(T* p) const { Fn(p); }
};
using PKeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using X509Ptr = std::unique_ptr<X509, Deleter<X509_free>>;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error("certificate: " + what); }

PKeyPtr NewKey() {
  PKeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
  if (!key) Fail("key generation failed");
  return key;
}

void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  if (!ext) Fail("bad extension " + value);
  X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
}

bool IsIpAddress(const std::string& host) {
  return host.find_first_not_of("0123456789.") == std::string::npos || host.find(':') != std::string::npos;
}

X509Ptr NewCertificate(EVP_PKEY* key, const std::string& commonName, long days) {
  X509Ptr cert(X509_new());
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  serial[0] &= 0x7f;
  BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60L * 60 * 24);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24 * days);
  X509_set_pubkey(cert.get(), key);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "C", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("PL"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("Zunar demo wholesaler"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

void WritePem(const std::filesystem::path& path, bool secret, const std::function<int(FILE*)>& write) {
  std::filesystem::create_directories(path.parent_path());
  std::filesystem::remove(path);
  mode_t old = umask(secret ? 077 : 022);
  FILE* f = std::fopen(path.string().c_str(), "wb");
  umask(old);
  if (!f) Fail("cannot write " + path.string());
  int ok = write(f);
  std::fclose(f);
  if (!ok) Fail("cannot write " + path.string());
}

PKeyPtr ReadKey(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) Fail("cannot read " + path.string());
  PKeyPtr key(PEM_read_PrivateKey(f, nullptr, nullptr, nullptr));
  std::fclose(f);
  if (!key) Fail("bad key " + path.string());
  return key;
}

X509Ptr ReadCert(const std::filesystem::path& path) {
  FILE* f = std::fopen(path.string().c_str(), "rb");
  if (!f) Fail("cannot read " + path.string());
  X509Ptr cert(PEM_read_X509(f, nullptr, nullptr, nullptr));
  std::fclose(f);
  if (!cert) Fail("bad certificate " + path.string());
  return cert;
}

void IssueServer(const TlsFiles& files, X509* ca, EVP_PKEY* caKey, const std::vector<std::string>& hosts) {
  PKeyPtr key = NewKey();
  X509Ptr cert = NewCertificate(key.get(), hosts.empty() ? "localhost" : hosts.front(), 825);
  X509_set_issuer_name(cert.get(), X509_get_subject_name(ca));
  std::string san;
  for (const auto& h : hosts) {
    if (!san.empty()) san += ",";
    san += (IsIpAddress(h) ? "IP:" : "DNS:") + h;
  }
  AddExtension(cert.get(), ca, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(cert.get(), ca, NID_key_usage, "critical,digitalSignature,keyEncipherment");
  AddExtension(cert.get(), ca, NID_ext_key_usage, "serverAuth");
  AddExtension(cert.get(), ca, NID_subject_key_identifier, "hash");
  AddExtension(cert.get(), ca, NID_authority_key_identifier, "keyid:always");
  if (!san.empty()) AddExtension(cert.get(), ca, NID_subject_alt_name, san);
  if (!X509_sign(cert.get(), caKey, EVP_sha256())) Fail("signing failed");
  WritePem(files.serverKey, true, [&](FILE* f) {
    return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  WritePem(files.serverCert, false, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
}

}  // namespace

TlsFiles TlsFilesIn(const std::filesystem::path& tlsDir) {
  return {tlsDir / "ca.pem", tlsDir / "ca.key", tlsDir / "server.pem", tlsDir / "server.key"};
}

void GenerateCertificateAuthority(const TlsFiles& files, const std::vector<std::string>& hosts) {
  PKeyPtr caKey = NewKey();
  X509Ptr ca = NewCertificate(caKey.get(), "Zunar demo CA", 3650);
  X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
  AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
  AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
  if (!X509_sign(ca.get(), caKey.get(), EVP_sha256())) Fail("signing failed");
  WritePem(files.caKey, true, [&](FILE* f) {
    return PEM_write_PrivateKey(f, caKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  });
  WritePem(files.caCert, false, [&](FILE* f) { return PEM_write_X509(f, ca.get()); });
  IssueServer(files, ca.get(), caKey.get(), hosts);
}

void IssueServerCertificate(const TlsFiles& files, const std::vector<std::string>& hosts) {
  X509Ptr ca = ReadCert(files.caCert);
  PKeyPtr caKey = ReadKey(files.caKey);
  IssueServer(files, ca.get(), caKey.get(), hosts);
}

namespace {

bool Covers(X509* cert, const std::string& host) {
  int rc = IsIpAddress(host) ? X509_check_ip_asc(cert, host.c_str(), 0)
                             : X509_check_host(cert, host.c_str(), host.size(), 0, nullptr);
  return rc == 1;
}

bool IsLoopbackName(const GENERAL_NAME* name) {
  if (name->type == GEN_DNS) {
    const auto* text = reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName));
    return OPENSSL_strcasecmp(text, "localhost") == 0;
  }
  if (name->type != GEN_IPADD) return false;
  const unsigned char* ip = ASN1_STRING_get0_data(name->d.iPAddress);
  const int size = ASN1_STRING_length(name->d.iPAddress);
  if (size == 4) return ip[0] == 127;
  static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  return size == 16 && std::memcmp(ip, kLoopback6, 16) == 0;
}

// Whether the certificate names anything a client on another computer could connect to.
bool NamesMoreThanLoopback(X509* cert) {
  auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
  bool found = false;
  for (int i = 0; names && i < sk_GENERAL_NAME_num(names) && !found; ++i) {
    const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
    found = (name->type == GEN_DNS || name->type == GEN_IPADD) && !IsLoopbackName(name);
  }
  GENERAL_NAMES_free(names);
  return found;
}

bool IsEveryInterface(const std::string& listen) {
  in6_addr v6{};
  in_addr v4{};
  return (inet_pton(AF_INET, listen.c_str(), &v4) == 1 && v4.s_addr == htonl(INADDR_ANY)) ||
         (inet_pton(AF_INET6, listen.c_str(), &v6) == 1 && IN6_IS_ADDR_UNSPECIFIED(&v6));
}

}  // namespace

bool ServerCertificateCovers(const TlsFiles& files, const std::string& host) {
  return Covers(ReadCert(files.serverCert).get(), host);
}

std::string ServerCertificateProblem(const TlsFiles& files, const std::string& listen) {
  X509Ptr cert = ReadCert(files.serverCert);
  if (IsEveryInterface(listen)) {
    if (NamesMoreThanLoopback(cert.get())) return {};
    return "the certificate " + files.serverCert.string() +
           " names only this computer (127.0.0.1, ::1, localhost), but the server is to listen on " + listen +
           " for clients on other computers";
  }
  if (Covers(cert.get(), listen)) return {};
  return "the certificate " + files.serverCert.string() + " does not name the listen address " + listen;
}

}  // namespace zunar::server
