/*
 * Creates the deterministic demo world in a folder. It generates the catalogue source from the
 * product count and seed and writes the client's catalogue files. It then builds the server
 * database under a temporary name in one transaction: settings, offer, customers, their documents,
 * the update files and the update archive. Last come the TecDoc and photo data and the certificate
 * authority, and then the database is renamed into place. The order matters because each step
 * reads what an earlier one wrote: documents need the offer and the EUR rate, and update files
 * need the catalogue folder.
 */
#include "server/demo/demo_world.h"

#include "core/catalogue/source_data.h"
#include "server/world/customer_account.h"
#include "server/demo/demo_customers.h"
#include "server/demo/demo_documents.h"
#include "server/world/password_digest.h"
#include "server/endpoints/service_plugins.h"
#include "server/world/sqlite_db.h"
#include "server/http/tls_certificates.h"
#include "server/world/update_files.h"
#include "server/world/world_offer.h"
#include "server/world/world_schema.h"

#include <ctime>
#include <fstream>
#include <random>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

std::string Hex(uint64_t v) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string s;
  // Sixteen upper-case hex digits, most significant first and zero-padded: 0xAB gives
  // 00000000000000AB.
  for (int i = 0; i < 16; ++i) s += kDigits[(v >> (60 - 4 * i)) & 15];
  return s;
}

void PutSetting(SqliteDb& db, const std::string& key, const std::string& value) {
  // INSERT OR REPLACE makes a repeated key overwrite its earlier value.
  SqliteStatement st(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)");
  st.Bind(1, key).Bind(2, value);
  st.Run();
}

void WriteReadme(const fs::path& dir, const std::vector<CustomerAccount>& customers, const WorldOptions& options) {
  std::ofstream out(dir / "README.txt");
  out << "Zunar2 demo world: " << options.products << " products, seed " << options.seed << "\n\n"
      << "Serve it:   zunar-server serve " << dir.string() << " [--listen ADDR] [--port N]\n"
      << "Client:     zunar-server install-client " << dir.string() << " CLIENTDIR --port N [--customer C]\n"
      << "Clients trust tls/ca.pem (install-client copies it as zunar-ca.pem).\n\n"
      << "Customers (number / password: what the account shows):\n";
  for (const auto& c : customers)
    out << "  " << c.klient << " / " << c.password << ": " << c.opis << "\n";
}

std::string LocalTimestampNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

}  // namespace

void InitWorld(const fs::path& dir, const WorldOptions& options, std::ostream& log) {
  if (fs::exists(dir / "world.db3"))
    throw std::runtime_error(dir.string() + " already holds a world (remove the folder to make a new one)");
  fs::create_directories(dir);

  log << "generating " << options.products << " products (seed " << options.seed << ")" << std::endl;
  catalogue::CatalogueSource source = catalogue::GenerateCatalogueSource(options.products, options.seed);
  if (source.warehouses.empty()) throw std::runtime_error("the generated catalogue has no warehouses");
  // A wholesaler publishes fresh data: the world's catalogue carries the time it was made, so a new
  // demo does not greet the customer with the data-age warning.
  source.updatetime = LocalTimestampNow();
  // The catalogue key is Z followed by the first 11 hex digits of a hash of the seed, so it is
  // fixed by the seed. The photo password below takes 12 digits the same way.
  std::string key = "Z" + Hex(SeededHash(options.seed, "xorstr")).substr(0, 11);

  log << "writing the catalogue files" << std::endl;
  fs::path catalogueDb = dir / "catalogue" / "db";
  catalogue::BuildCatalogue(source, catalogueDb, key);

  log << "writing the server database" << std::endl;
  // The database is built as world.db3.part and renamed only at the end. A run that fails midway
  // therefore leaves no world.db3, and a retry is not refused. A part file left by such a run is
  // removed first.
  fs::path dbFile = dir / "world.db3.part";
  fs::remove(dbFile);
  {
    SqliteDb db(dbFile, SqliteDb::Mode::kShared);
    RestrictWorldFiles(dbFile);  // before any secret is written
    CreateWorldSchema(db);
    SqliteTransaction tx(db);
    PutSetting(db, "xorstr", key);
    PutSetting(db, "seed", std::to_string(options.seed));
    PutSetting(db, "products", std::to_string(options.products));
    PutSetting(db, "eur_rate", "4.31");
    PutSetting(db, "photo_user", "zdjecia");
    PutSetting(db, "photo_pass", Hex(SeededHash(options.seed, "photo")).substr(0, 12));
    WriteWorldOffer(db, source, options.seed);
    std::vector<std::string> warehouses;
    for (const auto& w : source.warehouses) warehouses.push_back(w.sym);
    auto customers = DemoCustomers(warehouses);
    for (const auto& c : customers) SaveCustomer(db, c);
    WriteDemoDocuments(db, customers, options.seed);
    // Update files are written once for each catalogue language.
    for (const std::string& lang : CatalogueLanguages()) WriteUpdateFiles(db, dir, catalogueDb, lang);
    log << "writing update.zip" << std::endl;
    PutSetting(db, "update_md5", WriteUpdateArchive(dir, options.clientDir));
    tx.Commit();
    // Folds the write-ahead log back into the database file, so that renaming that one file
    // carries all committed data. The -wal and -shm leftovers are deleted after the rename.
    db.Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    WriteReadme(dir, customers, options);
  }

  log << "writing the TecDoc and photo data" << std::endl;
  WriteServicePluginWorlds(source, dir);

  log << "making the demo certificate authority" << std::endl;
  // The certificate authority's server certificate is issued for the loopback names only.
  GenerateCertificateAuthority(TlsFilesIn(dir / "tls"), {"127.0.0.1", "::1", "localhost"});

  fs::rename(dbFile, dir / "world.db3");
  fs::remove(dir / "world.db3.part-wal");
  fs::remove(dir / "world.db3.part-shm");
  log << "world ready in " << dir.string() << std::endl;
}

}  // namespace zunar::server
