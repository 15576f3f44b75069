#include "server/world/world_offer.h"

#include "core/catalogue/source_data.h"
#include "server/world/brief_transactions.h"
#include "server/world/staged_tables.h"

#include <functional>

namespace zunar::server {
namespace {

// The tables the offer fills: the live ones, or the staged ones of a publish.
const std::vector<std::string> kOfferTables = {"products", "stock", "external_stock", "replacements",
                                               "groups", "parent_groups", "vehicle_links"};

// Where the rows go: table names (live or staged) and what to do after each row.
struct OfferTarget {
  std::function<std::string(const std::string&)> table;
  std::function<void()> rowDone;
};

bool Contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

void WriteDemoStock(SqliteStatement& stock, SqliteStatement& external, const catalogue::SourceProduct& p,
                    const catalogue::CatalogueSource& source, std::uint64_t h, int krotnosc) {
  int w = 0;
  for (const auto& wh : source.warehouses) {
    std::uint64_t s = SeededHash(h + static_cast<std::uint64_t>(++w), wh.sym);
    double q = s % 7 == 0 ? 0 : static_cast<double>(s % 120);
    if (p.ildec > 0) q += static_cast<double>((s >> 12) % 10) / 10.0;
    if (krotnosc > 1) q = static_cast<double>(static_cast<int>(q) / krotnosc * krotnosc);
    stock.Reset();
    stock.Bind(1, p.numer).Bind(2, wh.sym).Bind(3, q);
    stock.Run();
  }
  if ((h >> 24) % 5 == 0) {
    bool named = (h >> 28) % 3 != 0;
    external.Reset();
    external.Bind(1, p.numer).Bind(2, named ? "Magazyn dostawcy" : "");
    external.Bind(3, (h >> 30) % 2 ? "dostawa 24h" : "dostawa 48h").Bind(4, static_cast<double>((h >> 33) % 60 + 5));
    external.Run();
  }
}

void WriteProducts(SqliteDb& db, const catalogue::CatalogueSource& source, std::optional<std::uint64_t> demoSeed,
                   const OfferTarget& to) {
  SqliteStatement product(db, "INSERT OR REPLACE INTO " + to.table("products") +
                                  "(numer, symbol, nazwa, grupa, jm, vat, ildec, cena, krotnosc, "
                                  "kaucja, opis) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
  SqliteStatement stock(db, "INSERT OR REPLACE INTO " + to.table("stock") + "(numer, mg, ilosc) VALUES(?, ?, ?)");
  SqliteStatement external(db, "INSERT OR REPLACE INTO " + to.table("external_stock") +
                                   "(numer, magazyn, czas, ilosc) VALUES(?, ?, ?, ?)");
  for (const auto& p : source.products) {
    int krotnosc = 1;
    double kaucja = 0;
    std::string opis = p.nazwa;
    std::uint64_t h = 0;
    if (demoSeed) {
      h = SeededHash(*demoSeed, p.numer);
      if (h % 13 == 0) krotnosc = (h >> 8) % 2 ? 2 : 4;
      if (Contains(p.nazwa, "wiec") || Contains(p.nazwa, "Świec")) krotnosc = 4;
      kaucja = Contains(p.nazwa, "Akumulator") || Contains(p.nazwa, "akumulator") ? 35.0
               : (h >> 16) % 50 == 0                                             ? 12.0
                                                                                 : 0.0;
      opis = p.nazwa + ". Towar fabrycznie nowy, objęty gwarancją producenta. Symbol: " + p.symbol + ".";
    }
    product.Reset();
    product.Bind(1, p.numer).Bind(2, p.symbol).Bind(3, p.nazwa).Bind(4, p.grupa).Bind(5, p.jm.empty() ? "szt" : p.jm);
    product.Bind(6, p.vat).Bind(7, p.ildec).Bind(8, p.cena).Bind(9, krotnosc).Bind(10, kaucja).Bind(11, opis);
    product.Run();
    if (demoSeed) WriteDemoStock(stock, external, p, source, h, krotnosc);
    to.rowDone();
  }
  if (demoSeed) return;
  for (const auto& s : source.stock) {
    stock.Reset();
    stock.Bind(1, s.numer).Bind(2, s.mg).Bind(3, s.ilosc);
    stock.Run();
    to.rowDone();
  }
}

void WriteTrees(SqliteDb& db, const catalogue::CatalogueSource& source, const OfferTarget& to) {
  SqliteStatement repl(db, "INSERT OR IGNORE INTO " + to.table("replacements") + "(id1, id2) VALUES(?, ?)");
  for (const auto& r : source.replacements) {
    repl.Reset();
    repl.Bind(1, r.id1).Bind(2, r.id2);
    repl.Run();
    to.rowDone();
  }
  SqliteStatement group(db, "INSERT OR REPLACE INTO " + to.table("groups") + "(symbol, nazwa, parent) VALUES(?, ?, ?)");
  for (const auto& g : source.groups) {
    group.Reset();
    group.Bind(1, g.symbol).Bind(2, g.nazwa).Bind(3, g.parent);
    group.Run();
    to.rowDone();
  }
  SqliteStatement parent(db, "INSERT OR REPLACE INTO " + to.table("parent_groups") + "(id, nazwa) VALUES(?, ?)");
  for (const auto& g : source.parentGroups) {
    parent.Reset();
    parent.Bind(1, g.id).Bind(2, g.nazwa);
    parent.Run();
    to.rowDone();
  }
  SqliteStatement link(db, "INSERT INTO " + to.table("vehicle_links") + "(towar, m1, m2, m3) VALUES(?, ?, ?, ?)");
  for (const auto& l : source.vehicleLinks) {
    link.Reset();
    link.Bind(1, l.towar).Bind(2, l.m1).Bind(3, l.m2).Bind(4, l.m3);
    link.Run();
    to.rowDone();
  }
}

// Warehouses are only added: customers' warehouse lists name them.
void WriteWarehouses(SqliteDb& db, const catalogue::CatalogueSource& source) {
  SqliteStatement warehouse(db, "INSERT OR REPLACE INTO warehouses(sym, nazwa) VALUES(?, ?)");
  for (const auto& w : source.warehouses) {
    warehouse.Reset();
    warehouse.Bind(1, w.sym).Bind(2, w.nazwa);
    warehouse.Run();
  }
}

}  // namespace

std::uint64_t SeededHash(std::uint64_t seed, const std::string& text) {
  std::uint64_t h = seed ^ 0x9E3779B97F4A7C15ULL;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ULL;
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ULL;
  return h ^ (h >> 29);
}

void WriteWorldOffer(SqliteDb& db, const catalogue::CatalogueSource& source, std::optional<std::uint64_t> demoSeed) {
  const OfferTarget live{[](const std::string& name) { return name; }, [] {}};
  WriteWarehouses(db, source);
  WriteProducts(db, source, demoSeed, live);
  WriteTrees(db, source, live);
}

void ReplaceWorldOffer(SqliteDb& db, const catalogue::CatalogueSource& source, std::optional<std::uint64_t> demoSeed,
                       const std::function<void()>& alongside) {
  StagedTables staged(db, kOfferTables);
  {
    BriefTransactions brief(db);
    const OfferTarget next{[](const std::string& name) { return StagedTables::Staged(name); },
                           [&brief] { brief.Row(); }};
    WriteProducts(db, source, demoSeed, next);
    WriteTrees(db, source, next);
    brief.Finish();
  }
  staged.Swap([&] {
    WriteWarehouses(db, source);
    if (alongside) alongside();
  });
}

}  // namespace zunar::server
