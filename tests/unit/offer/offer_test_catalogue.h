// Writes small real catalogue tables for tests with the catalogue engine's own writer: the offer
// (noferta.dbf), warehouses (nmg.dbf), groups (ngrtow.dbf) and further symbols (nsoryg.dbf), each
// with its index tags. Texts are given in UTF-8 and stored in the catalogue's code page.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"

namespace zunar::testing {

struct TestProduct {
  std::string numer{};
  std::string symbol{};
  std::string nazwa{};
  double cena = 0;
  int vat = 23;
  std::string s2{};
  std::string grupa{};
  std::string gr2{};
  std::string gr3{};
  std::string waluta = "PLN";
  std::string jm = "szt";
  int ildec = 0;
  std::string tecidd{};
  std::string tecnum{};
  bool zam = false, promo = false, otow = false, nowy = false, photo = false;
};

inline constexpr const char* kTestTableKey = "Zunar2-test-key";

namespace detail {

// Writes `records` (one callback per record filling a blank record) into a new table and builds
// the layout's tags.
template <class Fill>
void WriteTable(const std::filesystem::path& dir, const std::string& key, const catalogue::CatalogueTable& layout,
                std::size_t count, Fill fill) {
  using namespace zunar::catalogue;
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / layout.file;
  DbfTable::Create(path, layout.fields, key);
  {
    DbfTable table(path, key, DbfTable::Access::kReadWrite);
    for (std::size_t i = 0; i < count; ++i) {
      std::string record = table.BlankRecord();
      fill(i, table, record);
      table.AppendRecord(record);
    }
    table.Close();
  }
  RebuildIndex(path, key, layout.tags);
}

inline void SetText(std::string& record, const catalogue::DbfTable& table, const char* field, const std::string& utf8) {
  catalogue::field_value::SetText(record, table.Field(field), catalogue::Toansi(utf8));
}

}  // namespace detail

inline void WriteOfferTable(const std::filesystem::path& dir, const std::vector<TestProduct>& products,
                            const std::string& key = kTestTableKey) {
  using namespace zunar::catalogue;
  detail::WriteTable(dir, key, OfferTableLayout(), products.size(), [&](std::size_t i, const DbfTable& t, std::string& r) {
    const TestProduct& p = products[i];
    detail::SetText(r, t, "NUMER", p.numer);
    detail::SetText(r, t, "SYMBOL", p.symbol);
    detail::SetText(r, t, "S2", p.s2);
    detail::SetText(r, t, "NAZWA", p.nazwa);
    detail::SetText(r, t, "GRUPA", p.grupa);
    detail::SetText(r, t, "GR2", p.gr2);
    detail::SetText(r, t, "GR3", p.gr3);
    detail::SetText(r, t, "WALUTA", p.waluta);
    detail::SetText(r, t, "JM", p.jm);
    field_value::SetNumber(r, t.Field("VAT"), p.vat);
    field_value::SetNumber(r, t.Field("ILDEC"), p.ildec);
    detail::SetText(r, t, "TECIDD", p.tecidd);
    detail::SetText(r, t, "TECNUM", p.tecnum);
    field_value::SetLogical(r, t.Field("ZAM"), p.zam);
    field_value::SetLogical(r, t.Field("PROMO"), p.promo);
    field_value::SetLogical(r, t.Field("OTOW"), p.otow);
    field_value::SetLogical(r, t.Field("NEW"), p.nowy);
    field_value::SetLogical(r, t.Field("PHOTO"), p.photo);
    const DbfField& ckat = t.Field("CKAT");
    r.replace(ckat.offset, static_cast<std::size_t>(ckat.width), EncipherPrice(p.cena, PriceKey(), ckat.width));
  });
}

struct TestWarehouse {
  std::string sym{};
  std::string nazwa{};
};
inline void WriteWarehouseTable(const std::filesystem::path& dir, const std::vector<TestWarehouse>& rows,
                                const std::string& key = kTestTableKey) {
  using namespace zunar::catalogue;
  detail::WriteTable(dir, key, WarehouseTableLayout(), rows.size(), [&](std::size_t i, const DbfTable& t, std::string& r) {
    detail::SetText(r, t, "SYM", rows[i].sym);
    detail::SetText(r, t, "NAZWA", rows[i].nazwa);
  });
}

struct TestGroup {
  std::string symbol{};
  std::string nazwa{};
};
inline void WriteGroupTable(const std::filesystem::path& dir, const std::vector<TestGroup>& rows,
                            const std::string& key = kTestTableKey) {
  using namespace zunar::catalogue;
  detail::WriteTable(dir, key, GroupTableLayout(), rows.size(), [&](std::size_t i, const DbfTable& t, std::string& r) {
    detail::SetText(r, t, "SYMBOL", rows[i].symbol);
    detail::SetText(r, t, "NAZWA", rows[i].nazwa);
  });
}

struct TestSymbol {
  std::string numer{};
  std::string id{};
  std::string symbol{};  // plain text; stored enciphered, padded to the width
};
inline void WriteSymbolTable(const std::filesystem::path& dir, const std::vector<TestSymbol>& rows,
                             const std::string& key = kTestTableKey) {
  using namespace zunar::catalogue;
  detail::WriteTable(dir, key, SymbolTableLayout(), rows.size(), [&](std::size_t i, const DbfTable& t, std::string& r) {
    detail::SetText(r, t, "NUMER", rows[i].numer);
    detail::SetText(r, t, "ID", rows[i].id);
    const DbfField& f = t.Field("SYMBOL");
    std::string plain = Toansi(rows[i].symbol);
    plain.resize(static_cast<std::size_t>(f.width), ' ');
    r.replace(f.offset, static_cast<std::size_t>(f.width), GronsfeldEncipher(plain, PriceKey()));
  });
}

}  // namespace zunar::testing
