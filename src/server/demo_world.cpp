/*
 * Creates the deterministic demo world in a folder, with the offer's details drawn from hashes of
 * the seed. It generates the catalogue source and writes the client's catalogue files. It then
 * builds the server database as a part file in one transaction: seed-derived settings, then
 * WriteOffer, then customers, their documents and the PL update files. WriteOffer runs before the
 * documents because those read products, stock and the EUR rate back from the database. The TecDoc
 * and photo data and the certificate authority follow, and the finished database is renamed into
 * place.
 */
#include "server/demo_world.h"

#include "core/catalogue/source_data.h"
#include "server/customer_account.h"
#include "server/demo_customers.h"
#include "server/demo_documents.h"
#include "server/password_digest.h"
#include "server/service_plugins.h"
#include "server/sqlite_db.h"
#include "server/tls_certificates.h"
#include "server/update_files.h"
#include "server/world_schema.h"

#include <ctime>
#include <fstream>
#include <random>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

// A stable per-product number from the seed and the product number.
uint64_t Mix(uint64_t seed, const std::string& text) {
  // Starts from the seed xor a constant and folds in each byte with xor and multiply. It then
  // mixes the high bits down with a shift-xor and a second multiply. The same seed and text give
  // the same value on every run.
  uint64_t h = seed ^ 0x9E3779B97F4A7C15ULL;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ULL;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 29);
}

std::string Hex(uint64_t v) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string s;
  for (int i = 0; i < 16; ++i) s += kDigits[(v >> (60 - 4 * i)) & 15];
  return s;
}

void PutSetting(SqliteDb& db, const std::string& key, const std::string& value) {
  SqliteStatement st(db, "INSERT OR REPLACE INTO settings(key, value) VALUES(?, ?)");
  st.Bind(1, key).Bind(2, value);
  st.Run();
}

// Case-sensitive, which is why both spellings of a word are tested below.
bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void WriteOffer(SqliteDb& db, const catalogue::CatalogueSource& source, uint64_t seed) {
  for (const auto& w : source.warehouses) {
    SqliteStatement st(db, "INSERT OR REPLACE INTO warehouses(sym, nazwa) VALUES(?, ?)");
    st.Bind(1, w.sym).Bind(2, w.nazwa);
    st.Run();
  }
  SqliteStatement product(db,
                          "INSERT OR REPLACE INTO products(numer, symbol, nazwa, grupa, jm, vat, ildec, cena, krotnosc, "
                          "kaucja, opis) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
  SqliteStatement stock(db, "INSERT OR REPLACE INTO stock(numer, mg, ilosc) VALUES(?, ?, ?)");
  SqliteStatement external(db,
                           "INSERT OR REPLACE INTO external_stock(numer, magazyn, czas, ilosc) VALUES(?, ?, ?, ?)");
  for (const auto& p : source.products) {
    // The product's multiple, deposit, stock and supplier stock are each drawn from different bits
    // of this one hash.
    uint64_t h = Mix(seed, p.numer);
    int krotnosc = 1;
    // About one product in thirteen sells in multiples, of 2 or 4 depending on bit 8. Names
    // containing the listed words always use 4.
    if (h % 13 == 0) krotnosc = (h >> 8) % 2 ? 2 : 4;
    if (Contains(p.nazwa, "wiec") || Contains(p.nazwa, "Świec")) krotnosc = 4;
    // The deposit is 35.00 for names containing Akumulator in either case, otherwise 12.00 for
    // about one product in fifty, otherwise none.
    double kaucja = Contains(p.nazwa, "Akumulator") || Contains(p.nazwa, "akumulator") ? 35.0
                    : (h >> 16) % 50 == 0                                             ? 12.0
                                                                                      : 0.0;
    std::string opis = p.nazwa + ". Towar fabrycznie nowy, objęty gwarancją producenta. Symbol: " + p.symbol + ".";
    // Each statement is prepared once and reset before every new set of bindings.
    product.Reset();
    // An empty unit falls back to szt.
    product.Bind(1, p.numer).Bind(2, p.symbol).Bind(3, p.nazwa).Bind(4, p.grupa).Bind(5, p.jm.empty() ? "szt" : p.jm);
    product.Bind(6, p.vat).Bind(7, p.ildec).Bind(8, p.cena).Bind(9, krotnosc).Bind(10, kaucja).Bind(11, opis);
    product.Run();
    int w = 0;
    for (const auto& wh : source.warehouses) {
      // Each warehouse's stock hashes the product hash plus the warehouse's position together with
      // its code, so one product's warehouses differ.
      uint64_t s = Mix(h + static_cast<uint64_t>(++w), wh.sym);
      // About one warehouse in seven has none; otherwise 0..119 whole units. Decimal products add
      // tenths, and multiples round down: 37.4 with a multiple of 4 becomes 36.
      double q = s % 7 == 0 ? 0 : static_cast<double>(s % 120);
      if (p.ildec > 0) q += static_cast<double>((s >> 12) % 10) / 10.0;
      if (krotnosc > 1) q = static_cast<double>(static_cast<int>(q) / krotnosc * krotnosc);
      stock.Reset();
      stock.Bind(1, p.numer).Bind(2, wh.sym).Bind(3, q);
      stock.Run();
    }
    // About one product in five also has supplier stock, named in two cases of three, with a 24h
    // or 48h delivery text and 5 to 64 units.
    if ((h >> 24) % 5 == 0) {
      bool named = (h >> 28) % 3 != 0;
      external.Reset();
      external.Bind(1, p.numer).Bind(2, named ? "Magazyn dostawcy" : "");
      external.Bind(3, (h >> 30) % 2 ? "dostawa 24h" : "dostawa 48h").Bind(4, static_cast<double>((h >> 33) % 60 + 5));
      external.Run();
    }
  }
  // OR IGNORE lets a repeated replacement pair pass without error.
  SqliteStatement repl(db, "INSERT OR IGNORE INTO replacements(id1, id2) VALUES(?, ?)");
  for (const auto& r : source.replacements) {
    repl.Reset();
    repl.Bind(1, r.id1).Bind(2, r.id2);
    repl.Run();
  }
  SqliteStatement group(db, "INSERT OR REPLACE INTO groups(symbol, nazwa, parent) VALUES(?, ?, ?)");
  for (const auto& g : source.groups) {
    group.Reset();
    group.Bind(1, g.symbol).Bind(2, g.nazwa).Bind(3, g.parent);
    group.Run();
  }
  SqliteStatement parent(db, "INSERT OR REPLACE INTO parent_groups(id, nazwa) VALUES(?, ?)");
  for (const auto& g : source.parentGroups) {
    parent.Reset();
    parent.Bind(1, g.id).Bind(2, g.nazwa);
    parent.Run();
  }
  SqliteStatement link(db, "INSERT INTO vehicle_links(towar, m1, m2, m3) VALUES(?, ?, ?, ?)");
  for (const auto& l : source.vehicleLinks) {
    link.Reset();
    link.Bind(1, l.towar).Bind(2, l.m1).Bind(3, l.m2).Bind(4, l.m3);
    link.Run();
  }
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
  // The catalogue key is Z followed by the first 11 hex digits of Mix over the seed, so it is
  // fixed by the seed. The photo password below takes 12 digits the same way.
  std::string key = "Z" + Hex(Mix(options.seed, "xorstr")).substr(0, 11);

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
    CreateWorldSchema(db);
    SqliteTransaction tx(db);
    PutSetting(db, "xorstr", key);
    PutSetting(db, "seed", std::to_string(options.seed));
    PutSetting(db, "products", std::to_string(options.products));
    PutSetting(db, "eur_rate", "4.31");
    PutSetting(db, "photo_user", "zdjecia");
    PutSetting(db, "photo_pass", Hex(Mix(options.seed, "photo")).substr(0, 12));
    WriteOffer(db, source, options.seed);
    std::vector<std::string> warehouses;
    for (const auto& w : source.warehouses) warehouses.push_back(w.sym);
    auto customers = DemoCustomers(warehouses);
    for (const auto& c : customers) SaveCustomer(db, c);
    WriteDemoDocuments(db, customers, options.seed);
    // Update files are written for the PL catalogue only.
    WriteUpdateFiles(db, dir, catalogueDb, "PL");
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
