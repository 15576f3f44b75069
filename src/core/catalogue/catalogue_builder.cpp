// BuildCatalogue: the catalogue files of the `db` folder from a source data set.
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/price_cipher.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/text_search_form.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {
namespace {

constexpr std::uint32_t kRecordsPerWrite = 8192;

std::string Ansi(const std::string& utf8) { return Toansi(utf8, kCatalogueCodePage); }

// Writes one table: creates it, appends the records that `fill` produces, builds its tags.
template <typename Item>
void WriteTable(const std::filesystem::path& dbdir, const CatalogueTable& layout, const std::string& key,
                const std::vector<Item>& items, const std::function<void(const Item&, std::string&, const DbfTable&)>& fill) {
  const std::filesystem::path path = dbdir / layout.file;
  std::error_code ec;
  std::filesystem::remove(IndexPathOf(path), ec);
  DbfTable::Create(path, layout.fields, key);
  {
    DbfTable table(path, key, DbfTable::Access::kReadWrite, true);
    std::string chunk;
    std::uint32_t inChunk = 0;
    const std::string blank = table.BlankRecord();
    for (const Item& item : items) {
      std::string record = blank;
      fill(item, record, table);
      chunk += record;
      if (++inChunk == kRecordsPerWrite) {
        table.AppendRecords(chunk, inChunk);
        chunk.clear();
        inChunk = 0;
      }
    }
    table.AppendRecords(chunk, inChunk);
    table.Close();
  }
  RebuildIndex(path, key, layout.tags);
}

void WriteDatabase(const CatalogueSource& s, const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  std::filesystem::remove(tmp, ec);
  {
    SqliteDatabase db(tmp, SqliteDatabase::Mode::kCreate);
    db.Exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;");
    db.Exec(
        "CREATE TABLE towary (numer TEXT, symbol TEXT, nazwa TEXT, symbol_ TEXT, symbol2_ TEXT, nazwa_ TEXT);"
        "CREATE TABLE soryg (numer TEXT, id TEXT, symbol TEXT, symbol_ TEXT);"
        "CREATE TABLE ngrt (id TEXT, nazwa TEXT);"
        "CREATE TABLE ngrt2 (id TEXT, symbol TEXT);"
        "CREATE TABLE grtow (symbol TEXT, nazwa TEXT);"
        "CREATE TABLE towmod (towar TEXT, m1 TEXT, m2 TEXT, m3 TEXT);"
        "CREATE TABLE mmt (numer TEXT, numerp TEXT, poziom TEXT, nazwa TEXT, cyl TEXT, zaw TEXT, kw TEXT, km TEXT,"
        " ccm TEXT, kod TEXT);"
        "CREATE TABLE OPONY (towar TEXT, szerokosc TEXT, profil TEXT, srednica TEXT, typ TEXT, nosnosc TEXT,"
        " predkosc TEXT, sezon TEXT, nazwa TEXT, kep TEXT, kpnmn TEXT, kzht TEXT);"
        "CREATE TABLE DIC (dicid TEXT, value TEXT);"
        "CREATE TABLE updatetime (date_added TEXT);");
    db.Exec("BEGIN");
    auto insert = [&](const char* sql, const auto& items, const auto& bind) {
      SqliteStatement st = db.Prepare(sql);
      for (const auto& item : items) {
        bind(st, item);
        st.Run();
      }
    };
    insert("INSERT INTO towary VALUES (?,?,?,?,?,?)", s.products, [](SqliteStatement& st, const SourceProduct& p) {
      st.Bind(1, p.numer).Bind(2, p.symbol).Bind(3, p.nazwa).Bind(4, SearchForm(p.symbol)).Bind(5, SearchForm(p.s2)).Bind(6, SearchForm(p.nazwa));
    });
    insert("INSERT INTO soryg VALUES (?,?,?,?)", s.symbols, [](SqliteStatement& st, const SourceSymbol& x) {
      st.Bind(1, x.numer).Bind(2, x.id).Bind(3, x.symbol).Bind(4, SearchForm(x.symbol));
    });
    insert("INSERT INTO ngrt VALUES (?,?)", s.parentGroups,
           [](SqliteStatement& st, const SourceParentGroup& x) { st.Bind(1, x.id).Bind(2, x.nazwa); });
    std::vector<SourceGroup> withParent;
    for (const SourceGroup& g : s.groups) {
      if (!g.parent.empty()) withParent.push_back(g);
    }
    insert("INSERT INTO ngrt2 VALUES (?,?)", withParent,
           [](SqliteStatement& st, const SourceGroup& x) { st.Bind(1, x.parent).Bind(2, x.symbol); });
    insert("INSERT INTO grtow VALUES (?,?)", s.groups,
           [](SqliteStatement& st, const SourceGroup& x) { st.Bind(1, x.symbol).Bind(2, x.nazwa); });
    insert("INSERT INTO towmod VALUES (?,?,?,?)", s.vehicleLinks, [](SqliteStatement& st, const SourceVehicleLink& x) {
      st.Bind(1, x.towar).Bind(2, x.m1).Bind(3, x.m2).Bind(4, x.m3);
    });
    insert("INSERT INTO mmt VALUES (?,?,?,?,?,?,?,?,?,?)", s.vehicles, [](SqliteStatement& st, const SourceVehicle& x) {
      st.Bind(1, x.numer).Bind(2, x.numerp).Bind(3, std::to_string(x.poziom)).Bind(4, x.nazwa).Bind(5, x.cyl).Bind(6, x.zaw)
          .Bind(7, x.kw).Bind(8, x.km).Bind(9, x.ccm).Bind(10, x.kod);
    });
    insert("INSERT INTO OPONY VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", s.tyres, [](SqliteStatement& st, const SourceTyre& x) {
      st.Bind(1, x.towar).Bind(2, x.szerokosc).Bind(3, x.profil).Bind(4, x.srednica).Bind(5, x.typ).Bind(6, x.nosnosc)
          .Bind(7, x.predkosc).Bind(8, x.sezon).Bind(9, x.nazwa).Bind(10, x.kep).Bind(11, x.kpnmn).Bind(12, x.kzht);
    });
    insert("INSERT INTO DIC VALUES (?,?)", s.dictionary,
           [](SqliteStatement& st, const SourceDictionaryEntry& x) { st.Bind(1, x.dicid).Bind(2, x.value); });
    SqliteStatement u = db.Prepare("INSERT INTO updatetime VALUES (?)");
    u.Bind(1, s.updatetime).Run();
    db.Exec(
        "CREATE INDEX towary_numer ON towary (numer);"
        "CREATE INDEX soryg_numer ON soryg (numer);"
        "CREATE INDEX ngrt2_id ON ngrt2 (id);"
        "CREATE INDEX towmod_towar ON towmod (towar);"
        "CREATE INDEX opony_towar ON OPONY (towar);"
        "CREATE INDEX dic_dicid ON DIC (dicid);");
    db.Exec("COMMIT");
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) throw CatalogueError(path.string() + ": cannot be replaced (" + ec.message() + ")");
}

void SetText(std::string& r, const DbfTable& t, const char* field, const std::string& utf8) {
  field_value::SetText(r, t.Field(field), Ansi(utf8));
}

}  // namespace

void BuildCatalogue(const CatalogueSource& s, const std::filesystem::path& dbdir, const std::string& key) {
  std::error_code ec;
  std::filesystem::create_directories(dbdir, ec);
  if (!std::filesystem::is_directory(dbdir)) throw CatalogueError(dbdir.string() + ": cannot create the folder");

  // The database is written on a second core while the tables are written here.
  std::exception_ptr dbError;
  std::thread database([&] {
    try {
      WriteDatabase(s, dbdir / kCatalogueDatabase);
    } catch (...) {
      dbError = std::current_exception();
    }
  });
  std::exception_ptr tableError;
  try {
    const std::string priceKey = PriceKey();
    WriteTable<SourceProduct>(dbdir, OfferTableLayout(), key, s.products, [&](const SourceProduct& p, std::string& r, const DbfTable& t) {
      SetText(r, t, "NUMER", p.numer);
      SetText(r, t, "SYMBOL", p.symbol);
      SetText(r, t, "S2", p.s2);
      SetText(r, t, "NAZWA", p.nazwa);
      field_value::SetText(r, t.Field("GRUPA"), spaceL(Ansi(p.grupa), 4));
      SetText(r, t, "GR2", p.gr2);
      SetText(r, t, "GR3", p.gr3);
      SetText(r, t, "WALUTA", p.waluta);
      SetText(r, t, "JM", p.jm);
      field_value::SetNumber(r, t.Field("VAT"), p.vat);
      field_value::SetNumber(r, t.Field("ILDEC"), p.ildec);
      SetText(r, t, "TECIDD", p.tecidd);
      SetText(r, t, "TECNUM", p.tecnum);
      field_value::SetLogical(r, t.Field("ZAM"), p.zam);
      field_value::SetLogical(r, t.Field("PROMO"), p.promo);
      field_value::SetLogical(r, t.Field("OTOW"), p.otow);
      field_value::SetLogical(r, t.Field("NEW"), p.nowy);
      field_value::SetLogical(r, t.Field("PHOTO"), p.photo);
      field_value::SetText(r, t.Field("CKAT"), EncipherPrice(p.cena, priceKey, t.Field("CKAT").width));
    });
    WriteTable<SourceSymbol>(dbdir, SymbolTableLayout(), key, s.symbols, [&](const SourceSymbol& x, std::string& r, const DbfTable& t) {
      SetText(r, t, "NUMER", x.numer);
      SetText(r, t, "ID", x.id);
      const int width = t.Field("SYMBOL").width;
      field_value::SetText(r, t.Field("SYMBOL"), GronsfeldEncipher(spaceR(Ansi(x.symbol).substr(0, width), width), priceKey));
    });
    WriteTable<SourceWarehouse>(dbdir, WarehouseTableLayout(), key, s.warehouses, [&](const SourceWarehouse& x, std::string& r, const DbfTable& t) {
      SetText(r, t, "SYM", x.sym);
      SetText(r, t, "NAZWA", x.nazwa);
      SetText(r, t, "CENTRALA", x.centrala);
      SetText(r, t, "CZAS", x.czas);
      SetText(r, t, "TEL", x.tel);
      SetText(r, t, "MAIL", x.mail);
    });
    WriteTable<SourceGroup>(dbdir, GroupTableLayout(), key, s.groups, [&](const SourceGroup& x, std::string& r, const DbfTable& t) {
      field_value::SetText(r, t.Field("SYMBOL"), spaceL(Ansi(x.symbol), 4));
      SetText(r, t, "NAZWA", x.nazwa);
    });
    WriteTable<SourceReplacement>(dbdir, ReplacementTableLayout(), key, s.replacements, [&](const SourceReplacement& x, std::string& r, const DbfTable& t) {
      SetText(r, t, "FL", x.fl);
      SetText(r, t, "STAT", x.stat);
      SetText(r, t, "ID1", x.id1);
      SetText(r, t, "ID2", x.id2);
    });
  } catch (...) {
    tableError = std::current_exception();
  }
  database.join();
  if (tableError) std::rethrow_exception(tableError);
  if (dbError) std::rethrow_exception(dbError);
}

}  // namespace zunar::catalogue
