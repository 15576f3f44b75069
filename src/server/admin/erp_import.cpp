/*
 * Imports prices or stock quantities by one pattern: every row is read and checked first under a
 * ReadSnapshot and kept in memory, then the live table is copied into a staged one, the rows are
 * applied to the copy inside BriefTransactions, and Swap puts the copy in place. A bad row throws
 * ErpCsvError before staging begins.
 */
#include "server/admin/erp_import.h"

#include "server/admin/erp_csv.h"
#include "server/world/admin_lock.h"
#include "server/world/brief_transactions.h"
#include "server/world/read_snapshot.h"
#include "server/world/sqlite_db.h"
#include "server/world/staged_tables.h"
#include "server/world/world_schema.h"

#include <map>
#include <string>
#include <utility>

namespace zunar::server {
namespace {

// Whether `sql` (one bound value) finds a row.
class Lookup {
 public:
  // Prepares `sql` once; Finds rebinds and resets it for every row.
  Lookup(SqliteDb& db, const char* sql) : st_(db, sql) {}
  bool Finds(const std::string& value) {
    st_.Bind(1, value);
    const bool found = st_.Step();
    st_.Reset();
    return found;
  }

 private:
  SqliteStatement st_;
};

// A quantity or price read from column `i`: a number that is not negative.
double NotNegative(const ErpCsv& csv, std::size_t i) {
  // A value below zero such as -0.5 is refused; 0 passes.
  const double v = csv.Number(i);
  if (v < 0) csv.Fail(i, "must not be negative: " + csv.Text(i));
  return v;
}

// Refuses a key listed on an earlier line.
template <typename Key>
void Once(std::map<Key, std::size_t>& seen, const Key& key, const ErpCsv& csv, std::size_t column,
          const std::string& what) {
  // The map keeps the line of a key's first appearance, which the error names.
  auto [it, fresh] = seen.emplace(key, csv.Line());
  if (!fresh) csv.Fail(column, what + " is listed twice (first on line " + std::to_string(it->second) + ")");
}

}  // namespace

std::size_t ImportPrices(const std::filesystem::path& worldDir, const std::filesystem::path& file, std::ostream& log) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  AdminLock lock(worldDir, log);
  enum { kNumer, kCena };
  ErpCsv csv(file, {"numer", "cena"});
  std::map<std::string, std::size_t> lines;
  std::vector<std::pair<std::string, double>> prices;
  {
    ReadSnapshot snapshot(db);
    Lookup product(db, "SELECT 1 FROM products WHERE numer = ?");
    while (csv.Next()) {
      const std::string& numer = csv.Required(kNumer);
      // Checks run in this order, so a row with an empty numer and a bad cena reports the numer.
      const double cena = NotNegative(csv, kCena);
      if (!product.Finds(numer)) csv.Fail(kNumer, "unknown product " + numer);
      Once(lines, numer, csv, kNumer, "product " + numer);
      prices.emplace_back(numer, cena);
    }
  }
  log << "checked " << prices.size() << " prices in " << file.string() << std::endl;
  StagedTables staged(db, {"products"});
  // The copy comes first, so products the file does not list keep their present price; the UPDATE
  // touches only listed ones.
  staged.CopyLive("products");
  {
    BriefTransactions brief(db);
    SqliteStatement set(db, "UPDATE " + StagedTables::Staged("products") + " SET cena = ? WHERE numer = ?");
    for (const auto& [numer, cena] : prices) {
      set.Bind(1, cena).Bind(2, numer);
      set.Run();
      // Row is called after each update and Finish once after the last.
      brief.Row();
    }
    brief.Finish();
  }
  staged.Swap();
  log << "prices imported: " << prices.size() << std::endl;
  return prices.size();
}

std::size_t ImportStock(const std::filesystem::path& worldDir, const std::filesystem::path& file, std::ostream& log) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  AdminLock lock(worldDir, log);
  enum { kNumer, kMg, kIlosc };
  ErpCsv csv(file, {"numer", "mg", "ilosc"});
  std::map<std::pair<std::string, std::string>, std::size_t> lines;
  struct Row {
    std::string numer, mg;
    double ilosc;
  };
  std::vector<Row> rows;
  {
    ReadSnapshot snapshot(db);
    Lookup product(db, "SELECT 1 FROM products WHERE numer = ?");
    Lookup warehouse(db, "SELECT 1 FROM warehouses WHERE sym = ?");
    while (csv.Next()) {
      const std::string& numer = csv.Required(kNumer);
      const std::string& mg = csv.Required(kMg);
      const double ilosc = NotNegative(csv, kIlosc);
      if (!product.Finds(numer)) csv.Fail(kNumer, "unknown product " + numer);
      if (!warehouse.Finds(mg)) csv.Fail(kMg, "unknown warehouse " + mg);
      // The key is product and warehouse together, so one product may appear once per warehouse.
      Once(lines, std::pair(numer, mg), csv, kNumer, "product " + numer + " in warehouse " + mg);
      rows.push_back({numer, mg, ilosc});
    }
  }
  log << "checked " << rows.size() << " stock rows in " << file.string() << std::endl;
  StagedTables staged(db, {"stock"});
  staged.CopyLive("stock");
  {
    BriefTransactions brief(db);
    // Nothing deletes from the staged copy, so stock rows the file does not list keep their copied
    // quantity.
    SqliteStatement set(db, "INSERT OR REPLACE INTO " + StagedTables::Staged("stock") + "(numer, mg, ilosc) VALUES(?, ?, ?)");
    for (const auto& r : rows) {
      set.Bind(1, r.numer).Bind(2, r.mg).Bind(3, r.ilosc);
      set.Run();
      brief.Row();
    }
    brief.Finish();
  }
  staged.Swap();
  log << "stock imported: " << rows.size() << std::endl;
  return rows.size();
}

}  // namespace zunar::server
