#include "server/world/world_schema.h"

#include "server/world/password_digest.h"

#include <sys/stat.h>

#include <stdexcept>

#include <utility>
#include <vector>

namespace zunar::server {
namespace {

// What the ERP exchanges with the world: what customers sent, numbered in the order it was
// committed (an export hands out each entry once: those after the stamp it is given), and the
// ERP's own PDFs of its electronic invoices.
constexpr const char* kErpTables = R"SQL(
CREATE TABLE IF NOT EXISTS outbox(stamp INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,
  ref TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS outbox_kind ON outbox(kind, stamp);
CREATE TABLE IF NOT EXISTS invoice_pdfs(
  unidok TEXT PRIMARY KEY REFERENCES documents(unidok) ON DELETE CASCADE, pdf BLOB NOT NULL);
)SQL";

}  // namespace

std::filesystem::path ExistingWorldDatabase(const std::filesystem::path& worldDir) {
  std::filesystem::path db = worldDir / "world.db3";
  if (!std::filesystem::exists(db))
    throw std::runtime_error(worldDir.string() + " holds no world (run `zunar-server init`)");
  return db;
}

void CreateWorldSchema(SqliteDb& db) {
  db.Exec(kErpTables);
  db.Exec(R"SQL(
CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS customers(
  klient TEXT PRIMARY KEY, pass_hash TEXT NOT NULL, nazwa TEXT NOT NULL, nazwa2 TEXT NOT NULL,
  mglist TEXT NOT NULL, viewonly TEXT NOT NULL, md TEXT NOT NULL, stany INTEGER NOT NULL,
  tecdoc INTEGER NOT NULL, gtowarowe INTEGER NOT NULL, elfvd INTEGER NOT NULL, allmg INTEGER NOT NULL,
  czyceny INTEGER NOT NULL, hideceny INTEGER NOT NULL, jezyki INTEGER NOT NULL, opony INTEGER NOT NULL,
  waluta TEXT NOT NULL, zam_rodz_dok INTEGER NOT NULL, dispgr2 INTEGER NOT NULL, dispgr3 INTEGER NOT NULL,
  termdispsymba INTEGER NOT NULL, rabat REAL NOT NULL, aktywny INTEGER NOT NULL, opis TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS warehouses(sym TEXT PRIMARY KEY, nazwa TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS products(
  numer TEXT PRIMARY KEY, symbol TEXT NOT NULL, nazwa TEXT NOT NULL, grupa TEXT NOT NULL,
  jm TEXT NOT NULL, vat INTEGER NOT NULL, ildec INTEGER NOT NULL, cena REAL NOT NULL,
  krotnosc INTEGER NOT NULL, kaucja REAL NOT NULL, opis TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS stock(numer TEXT NOT NULL, mg TEXT NOT NULL, ilosc REAL NOT NULL,
  PRIMARY KEY(numer, mg)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS external_stock(numer TEXT PRIMARY KEY, magazyn TEXT NOT NULL,
  czas TEXT NOT NULL, ilosc REAL NOT NULL);
CREATE TABLE IF NOT EXISTS replacements(id1 TEXT NOT NULL, id2 TEXT NOT NULL, PRIMARY KEY(id1, id2))
  WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS groups(symbol TEXT PRIMARY KEY, nazwa TEXT NOT NULL, parent TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS parent_groups(id TEXT PRIMARY KEY, nazwa TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS vehicle_links(towar TEXT NOT NULL, m1 TEXT NOT NULL, m2 TEXT NOT NULL,
  m3 TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS vehicle_links_model ON vehicle_links(m1, m2);
CREATE INDEX IF NOT EXISTS products_grupa ON products(grupa);
CREATE TABLE IF NOT EXISTS documents(
  unidok TEXT PRIMARY KEY, klient TEXT NOT NULL REFERENCES customers(klient), rodzaj TEXT NOT NULL,
  mg TEXT NOT NULL, numer TEXT NOT NULL, data TEXT NOT NULL, waluta TEXT NOT NULL,
  komentarz TEXT NOT NULL, opis TEXT NOT NULL, ok TEXT NOT NULL, elfv INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS documents_klient ON documents(klient, rodzaj, data);
CREATE TABLE IF NOT EXISTS positions(
  id INTEGER PRIMARY KEY, unidok TEXT NOT NULL REFERENCES documents(unidok) ON DELETE CASCADE,
  unitow TEXT NOT NULL, symbol TEXT NOT NULL, nazwa TEXT NOT NULL, ilosc REAL NOT NULL,
  iloscbl REAL NOT NULL, netto REAL NOT NULL, brutto REAL NOT NULL, vat INTEGER NOT NULL,
  typdok TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS positions_unidok ON positions(unidok);
CREATE INDEX IF NOT EXISTS positions_unitow ON positions(unitow);
CREATE TABLE IF NOT EXISTS settlements(
  id INTEGER PRIMARY KEY, klient TEXT NOT NULL, doksymbol TEXT NOT NULL,
  data_wystawienia TEXT NOT NULL, data_zaplaty TEXT NOT NULL, kwota REAL NOT NULL,
  dozap REAL NOT NULL, waluta TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS complaints(
  id INTEGER PRIMARY KEY, klient TEXT NOT NULL, numer TEXT NOT NULL, mg TEXT NOT NULL,
  data TEXT NOT NULL, towar TEXT NOT NULL, symbol TEXT NOT NULL, nazwa TEXT NOT NULL,
  ilosc TEXT NOT NULL, netto REAL NOT NULL, brutto REAL NOT NULL, status TEXT NOT NULL,
  typ TEXT NOT NULL, unidok TEXT NOT NULL, dokument TEXT NOT NULL, formularz TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, klient TEXT NOT NULL, used INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_used ON sessions(used);
CREATE INDEX IF NOT EXISTS sessions_klient ON sessions(klient, used);
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS update_files(
  lang TEXT NOT NULL, name TEXT NOT NULL, path TEXT NOT NULL, md5 TEXT NOT NULL,
  size INTEGER NOT NULL, stamp INTEGER NOT NULL, PRIMARY KEY(lang, name));
)SQL");
}

void UpgradeWorldSchema(SqliteDb& db) {
  bool bareColumn = false;
  {
    SqliteStatement st(db, "SELECT 1 FROM pragma_table_info('customers') WHERE name = 'pass_md5'");
    bareColumn = st.Step();
  }
  if (bareColumn) db.Exec("ALTER TABLE customers RENAME COLUMN pass_md5 TO pass_hash");
  db.Exec("CREATE INDEX IF NOT EXISTS sessions_klient ON sessions(klient, used)");
  db.Exec(kErpTables);
  std::vector<std::pair<std::string, std::string>> bare;
  {
    SqliteStatement st(db, "SELECT klient, pass_hash FROM customers");
    while (st.Step())
      if (IsBareDigest(st.Text(1))) bare.emplace_back(st.Text(0), st.Text(1));
  }
  if (bare.empty()) return;
  SqliteTransaction tx(db);
  for (const auto& [klient, digest] : bare) {
    SqliteStatement upd(db, "UPDATE customers SET pass_hash = ? WHERE klient = ?");
    upd.Bind(1, HashClientDigest(digest)).Bind(2, klient);
    upd.Run();
  }
  tx.Commit();
}

void RestrictWorldFiles(const std::filesystem::path& dbFile) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::filesystem::path f = dbFile.string() + suffix;
    if (std::filesystem::exists(f)) ::chmod(f.c_str(), S_IRUSR | S_IWUSR);
  }
}

}  // namespace zunar::server
