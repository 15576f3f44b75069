/*
 * Creates a world folder and its certificates for `zunar-server init`. InitCommand takes one of
 * three paths: reissuing an existing world's server certificate, making an empty world through
 * InitEmptyWorld, or making a demo world through InitWorld. CreateWorld builds the catalogue files
 * and fills world.db3.part inside one transaction. It then writes the README, the service plugin
 * data and the TLS files, and only after that renames the database to world.db3, whose presence
 * marks a finished world. PrepareTls makes a CA only when none exists and never replaces a server
 * certificate the operator put in place.
 */
#include "server/admin/world_init.h"

#include "core/catalogue/source_data.h"
#include "server/admin/command_line.h"
#include "server/demo/demo_world.h"
#include "server/endpoints/service_plugins.h"
#include "server/http/tls_certificates.h"
#include "server/world/update_files.h"
#include "server/world/world_offer.h"
#include "server/world/world_schema.h"
#include "server/world/world_settings.h"

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> WithLoopback(std::vector<std::string> hosts) {
  for (const auto& name : LoopbackNames())
    if (std::find(hosts.begin(), hosts.end(), name) == hosts.end()) hosts.push_back(name);
  return hosts;
}

// The CA when the world has none, and a server certificate unless the operator put one in place.
void PrepareTls(const fs::path& tlsDir, const std::vector<std::string>& hosts, std::ostream& log) {
  const TlsFiles files = TlsFilesIn(tlsDir);
  const bool cert = fs::exists(files.serverCert), key = fs::exists(files.serverKey);
  // A server certificate without its key, or a key without its certificate, is refused before
  // anything is made.
  if (cert != key) {
    throw std::runtime_error(tlsDir.string() + " holds " + (cert ? "server.pem without server.key" : "server.key without server.pem") +
                             ": put both in place, or neither");
  }
  if (fs::exists(files.caCert) != fs::exists(files.caKey))
    throw std::runtime_error(tlsDir.string() + " holds only one of ca.pem and ca.key: put both in place, or neither");
  // Since the certificate and key now agree, the certificate's presence alone says the operator
  // supplied them.
  const bool operatorsCertificate = cert;
  if (!fs::exists(files.caCert)) {
    log << "making the world's certificate authority" << std::endl;
    TlsFiles made = files;
    if (operatorsCertificate) {  // the CA's first server certificate goes nowhere
      made.serverCert = tlsDir / "server.pem.unused";
      made.serverKey = tlsDir / "server.key.unused";
    }
    // The CA is made together with a server certificate. When the operator has their own, that
    // server certificate goes to the .unused paths and is deleted, so the operator's pair is never
    // touched.
    GenerateCertificateAuthority(made, hosts);
    if (operatorsCertificate) {
      fs::remove(made.serverCert);
      fs::remove(made.serverKey);
    }
  } else if (!operatorsCertificate) {
    // A world that has a CA but no server certificate gets a new one from that CA.
    IssueServerCertificate(files, hosts);
  }
  if (operatorsCertificate) log << "keeping the server certificate in " << files.serverCert.string() << std::endl;
}

// A deleter that calls the free function given as its template argument, so the unique_ptr stores
// no function pointer.
template <auto Fn>
struct Free {
  template <typename T>
  void operator()(T* p) const { Fn(p); }
};

std::unique_ptr<X509, Free<X509_free>> ReadCertificate(const fs::path& path) {
  std::unique_ptr<FILE, Free<std::fclose>> f(std::fopen(path.c_str(), "rb"));
  if (!f) throw std::runtime_error("cannot read " + path.string());
  // The FILE is closed on return, whether or not the PEM read succeeds.
  std::unique_ptr<X509, Free<X509_free>> cert(PEM_read_X509(f.get(), nullptr, nullptr, nullptr));
  if (!cert) throw std::runtime_error(path.string() + " is not a PEM certificate");
  return cert;
}

bool IssuedBy(const fs::path& certFile, const fs::path& caFile) {
  auto cert = ReadCertificate(certFile);
  auto ca = ReadCertificate(caFile);
  // Both the issuer-name check and the signature must pass, so a certificate that names the CA but
  // was signed by another key counts as the operator's.
  return X509_check_issued(ca.get(), cert.get()) == X509_V_OK && X509_verify(cert.get(), X509_get0_pubkey(ca.get())) == 1;
}

std::string EmptyWorldReadme(const fs::path& dir) {
  const std::string d = dir.string();
  return "Zunar2 world, made " + CatalogueTimestampNow() +
         ": no customers and no offer yet.\n\n"
         "Add a customer (password on standard input, or --generate-password):\n"
         "  zunar-server customer add " + d + " NUMBER --nazwa NAME --mglist WAREHOUSES\n"
         "Publish the offer from its CSV folder or JSON file:\n"
         "  zunar-server publish-catalogue " + d + " --source SOURCE\n"
         "Serve it:\n"
         "  zunar-server serve " + d + " [--listen ADDR] [--port N]\n"
         "A customer's client (password on standard input):\n"
         "  zunar-server install-client " + d + " CLIENTDIR --port N --customer NUMBER\n\n"
         "Clients trust tls/ca.pem (install-client copies it as zunar-ca.pem). A certificate of your own\n"
         "goes into tls/server.pem and tls/server.key; init never replaces it.\n"
         "Passwords are kept only as salted hashes.\n";
}

// Splits on commas, with one comma appended so the last name is handled inside the loop. An empty
// name, as in "a,,b" or "a,", or any character outside letters, digits, '.', '-', ':' and '*'
// empties the whole result, which InitCommand reports as an error.
std::vector<std::string> SplitNames(const std::string& text) {
  std::vector<std::string> out;
  std::string name;
  for (char c : text + ",") {
    if (c != ',') {
      name += c;
      continue;
    }
    if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:*") !=
                            std::string::npos)
      return {};
    out.push_back(name);
    name.clear();
  }
  return out;
}

int InitUsage() {
  std::cerr << "usage: zunar-server init DIR [--name HOST[,HOST...]]\n"
               "       zunar-server init DIR --demo [--products N] [--seed S] [--name HOST[,HOST...]]\n"
               "       zunar-server init DIR --name HOST[,HOST...]   (a world that exists: its certificate again)\n";
  return 2;
}

}  // namespace

// Built once, on the first call, and shared by every caller.
const std::vector<std::string>& LoopbackNames() {
  static const std::vector<std::string> kNames = {"127.0.0.1", "::1", "localhost"};
  return kNames;
}

void CreateWorld(const fs::path& dir, const catalogue::CatalogueSource& source, const NewWorld& world,
                 std::ostream& log) {
  // Only world.db3 counts. A run that failed before the final rename leaves none, so this check
  // does not block a new run in the same folder.
  if (fs::exists(dir / "world.db3"))
    throw std::runtime_error(dir.string() + " already holds a world");
  const bool made = fs::create_directories(dir);
  // Only a folder made here is narrowed to owner-only; an existing folder keeps its permissions.
  if (made) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);

  log << "writing the catalogue files" << std::endl;
  const fs::path catalogueDb = dir / "catalogue" / "db";
  catalogue::BuildCatalogue(source, catalogueDb, world.secrets.xorstr);

  log << "writing the server database" << std::endl;
  const fs::path dbFile = dir / "world.db3.part";
  fs::remove(dbFile);
  {
    SqliteDb db(dbFile, SqliteDb::Mode::kShared);
    RestrictWorldFiles(dbFile);  // before any secret is written
    CreateWorldSchema(db);
    // The settings, the offer, the optional fill, the update files and update_md5 all commit
    // together at the Commit below. That happens only after update.zip has been written.
    SqliteTransaction tx(db);
    PutSetting(db, "xorstr", world.secrets.xorstr);
    PutSetting(db, "photo_user", world.secrets.photoUser);
    PutSetting(db, "photo_pass", world.secrets.photoPass);
    PutSetting(db, "eur_rate", "4.31");
    if (world.demoSeed) {
      PutSetting(db, "demo", "1");
      PutSetting(db, "seed", std::to_string(*world.demoSeed));
    }
    PutSetting(db, "products", std::to_string(source.products.size()));
    WriteWorldOffer(db, source, world.demoSeed);
    // `fill` is optional and runs inside the same transaction as the offer.
    if (world.fill) world.fill(db);
    WriteUpdateFiles(db, dir, catalogueDb);
    log << "writing update.zip" << std::endl;
    PutSetting(db, "update_md5", WriteUpdateArchive(dir, {}));
    tx.Commit();
    // Truncating the WAL moves every committed page into the .part file, so removing its -wal and
    // -shm files after the rename loses nothing.
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  {
    std::ofstream readme(dir / "README.txt", std::ios::binary);
    readme << world.readme;
  }

  log << "writing the TecDoc and photo data" << std::endl;
  WriteServicePluginWorlds(source, dir);

  PrepareTls(dir / "tls", world.hosts, log);

  // The rename comes last, so world.db3 appears only once the README, the plugin data and the TLS
  // files are in place.
  fs::rename(dbFile, dir / "world.db3");
  fs::remove(dir / "world.db3.part-wal");
  fs::remove(dir / "world.db3.part-shm");
  log << "world ready in " << dir.string() << std::endl;
}

void InitEmptyWorld(const fs::path& dir, const std::vector<std::string>& hosts, std::ostream& log) {
  catalogue::CatalogueSource empty;
  empty.updatetime = CatalogueTimestampNow();
  NewWorld world;
  world.secrets = NewWorldSecrets();
  world.hosts = WithLoopback(hosts);
  world.readme = EmptyWorldReadme(dir);
  CreateWorld(dir, empty, world, log);
}

void ReissueServerCertificate(const fs::path& dir, const std::vector<std::string>& hosts, std::ostream& log) {
  const TlsFiles files = TlsFilesIn(dir / "tls");
  if (!fs::exists(files.caCert) || !fs::exists(files.caKey))
    throw std::runtime_error(dir.string() + " has no certificate authority of its own (tls/ca.pem, tls/ca.key)");
  // A server certificate from elsewhere is never replaced. One issued by the world's CA is issued
  // again for the new names.
  if (fs::exists(files.serverCert) && !IssuedBy(files.serverCert, files.caCert)) {
    throw std::runtime_error(files.serverCert.string() +
                             " was not issued by the world's CA: it is the operator's and stays as it is "
                             "(remove it and its key to have one issued)");
  }
  const auto names = WithLoopback(hosts);
  IssueServerCertificate(files, names);
  log << "server certificate issued for";
  for (const auto& n : names) log << " " << n;
  log << std::endl;
}

int InitCommand(int argc, char** argv) {
  Arguments a = ParseArguments(argc, argv, 2, {"products", "seed", "name"}, {"demo"});
  if (!a.ok || a.positional.size() != 1) return InitUsage();
  const fs::path dir = a.positional[0];
  std::vector<std::string> hosts;
  if (a.Has("name")) {
    hosts = SplitNames(a.Option("name"));
    if (hosts.empty()) {
      std::cerr << "zunar-server init: --name takes host names or addresses separated by commas\n";
      return 2;
    }
  }
  const bool demo = a.Has("demo");
  if (!demo && (a.Has("products") || a.Has("seed"))) {
    std::cerr << "zunar-server init: --products and --seed make a demo world: add --demo\n";
    return 2;
  }
  ::umask(077);  // keys, the database and the catalogue belong to the world's owner
  try {
    if (fs::exists(dir / "world.db3")) {
      // An existing world accepts only --name without --demo. --products and --seed were already
      // refused without --demo.
      if (!a.Has("name") || demo) {
        std::cerr << "zunar-server init: " << dir.string()
                  << " already holds a world (--name HOST... alone issues its certificate again)\n";
        return 1;
      }
      // `hosts` is not empty here, because --name was given and SplitNames accepted it.
      ReissueServerCertificate(dir, hosts, std::cout);
      return 0;
    }
    if (!demo) {
      InitEmptyWorld(dir, hosts, std::cout);
      return 0;
    }
    WorldOptions o;
    o.hosts = WithLoopback(hosts);
    if (a.Has("products")) {
      auto n = Number<std::size_t>(a.Option("products"));
      // Zero products is refused like text that is not a number.
      if (!n || *n == 0) return InitUsage();
      o.products = *n;
    }
    if (a.Has("seed")) {
      auto s = Number<std::uint64_t>(a.Option("seed"));
      if (!s) return InitUsage();
      o.seed = *s;
    }
    InitWorld(dir, o, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server init: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace zunar::server
