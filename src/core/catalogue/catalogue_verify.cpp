#include "core/catalogue/catalogue_verify.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/key_expression.h"
#include "core/catalogue/mdx_cursor.h"
#include "core/catalogue/price_cipher.h"
#include "core/catalogue/sqlite_db.h"

namespace zunar::catalogue {
namespace {

constexpr std::size_t kMaxReportedPerCheck = 5;

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

void VerifyTag(const DbfTable& table, const MdxFile& mdx, int tagIndex, const std::string& file, VerifyReport& report) {
  const MdxTag& tag = mdx.Tags()[tagIndex];
  const std::string where = file + " tag " + tag.name;
  KeyExpression expr;
  try {
    expr = KeyExpression(tag.expression, table.Fields());
  } catch (const CatalogueError& e) {
    report.problems.push_back(where + ": " + e.what());
    return;
  }
  if (expr.KeyLength() != tag.keyLength) {
    report.problems.push_back(where + ": key length " + std::to_string(tag.keyLength) + ", the expression gives " +
                              std::to_string(expr.KeyLength()));
    return;
  }
  std::vector<bool> seen(table.RecordCount() + 1, false);
  std::size_t bad = 0;
  auto problem = [&](const std::string& text) {
    if (bad++ < kMaxReportedPerCheck) report.problems.push_back(where + ": " + text);
  };
  TagCursor cursor(mdx, tagIndex);
  std::string prevKey;
  std::uint32_t prevRecno = 0;
  std::uint64_t count = 0;
  std::string record(table.RecordLength(), ' ');
  for (bool ok = cursor.First(); ok; ok = cursor.Next()) {
    ++count;
    const std::string key(cursor.Key());
    const std::uint32_t recno = cursor.Recno();
    if (count > 1 && (key < prevKey || (key == prevKey && recno <= prevRecno))) problem("keys out of order at entry " + std::to_string(count));
    prevKey = key;
    prevRecno = recno;
    if (recno < 1 || recno > table.RecordCount()) {
      problem("entry " + std::to_string(count) + " points at record " + std::to_string(recno));
      continue;
    }
    if (seen[recno]) problem("record " + std::to_string(recno) + " appears twice");
    seen[recno] = true;
    table.ReadRecord(recno, record.data());
    if (expr.Evaluate(record) != key) problem("the key of record " + std::to_string(recno) + " does not match the record");
  }
  if (count != table.RecordCount()) {
    problem(std::to_string(count) + " keys for " + std::to_string(table.RecordCount()) + " records");
  }
  if (bad > kMaxReportedPerCheck) report.problems.push_back(where + ": " + std::to_string(bad - kMaxReportedPerCheck) + " more problems");
}

void VerifyTable(const std::filesystem::path& dbdir, const CatalogueTable& layout, const std::string& key, VerifyReport& report) {
  const std::filesystem::path path = dbdir / layout.file;
  if (!std::filesystem::exists(path)) {
    report.problems.push_back(layout.file + ": missing");
    return;
  }
  try {
    DbfTable table(path, key);
    for (std::string& problem : LayoutProblems(table, layout)) report.problems.push_back(std::move(problem));
    const std::filesystem::path indexPath = IndexPathOf(path);
    if (!std::filesystem::exists(indexPath)) {
      report.problems.push_back(layout.file + ": the index file " + indexPath.filename().string() + " is missing");
    } else {
      if (!table.HasProductionIndex()) report.problems.push_back(layout.file + ": the header does not mark the index file");
      MdxFile mdx(indexPath, false);
      for (const TagDefinition& t : layout.tags) {
        const int i = mdx.FindTag(t.name);
        if (i < 0) {
          report.problems.push_back(layout.file + ": no tag " + t.name);
          continue;
        }
        if (Lower(mdx.Tags()[i].expression) != Lower(t.expression)) {
          report.problems.push_back(layout.file + " tag " + t.name + ": expression " + mdx.Tags()[i].expression + ", expected " + t.expression);
        }
        VerifyTag(table, mdx, i, layout.file, report);
      }
    }
    if (layout.file == kOfferTable && table.FieldIndex("CKAT") >= 0) {
      const DbfField& ckat = table.Field("CKAT");
      const std::string priceKey = PriceKey();
      std::size_t bad = 0;
      std::string field(ckat.width, ' ');
      for (std::uint32_t r = 1; r <= table.RecordCount(); ++r) {
        table.ReadField(r, ckat, field.data());
        if (!TryDecipherPrice(field, priceKey) && bad++ < kMaxReportedPerCheck) {
          report.problems.push_back(layout.file + ": the price of record " + std::to_string(r) + " does not decipher");
        }
      }
      if (bad > kMaxReportedPerCheck) report.problems.push_back(layout.file + ": " + std::to_string(bad) + " prices do not decipher");
    }
    report.facts.push_back(layout.file + ": " + std::to_string(table.RecordCount()) + " records, " +
                           std::to_string(layout.tags.size()) + " tags checked");
  } catch (const CatalogueError& e) {
    report.problems.push_back(e.what());
  }
}

void VerifyDatabase(const std::filesystem::path& path, VerifyReport& report) {
  if (!std::filesystem::exists(path)) {
    report.problems.push_back(std::string(kCatalogueDatabase) + ": missing");
    return;
  }
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"towary", {"numer", "nazwa_", "symbol_", "symbol2_"}},
      {"soryg", {"numer", "symbol_"}},
      {"ngrt", {"id", "nazwa"}},
      {"ngrt2", {"id", "symbol"}},
      {"grtow", {"symbol", "nazwa"}},
      {"towmod", {"towar", "m1", "m2", "m3"}},
      {"mmt", {"numer", "numerp", "poziom", "nazwa", "cyl", "zaw", "kw", "km", "ccm", "kod"}},
      {"OPONY", {"towar", "szerokosc", "profil", "srednica", "typ", "nosnosc", "predkosc", "sezon", "nazwa", "kep", "kpnmn", "kzht"}},
      {"DIC", {"dicid", "value"}},
      {"updatetime", {"date_added"}}};
  try {
    SqliteDatabase db(path, SqliteDatabase::Mode::kReadOnly);
    for (const auto& [table, columns] : wanted) {
      if (!db.TableExists(table)) {
        report.problems.push_back(std::string(kCatalogueDatabase) + ": no table " + table);
        continue;
      }
      SqliteStatement info = db.Prepare("PRAGMA table_info(" + SqlQuote(table) + ")");
      std::vector<std::string> have;
      while (info.Step()) have.push_back(Lower(info.Text(1)));
      for (const std::string& c : columns) {
        if (std::find(have.begin(), have.end(), Lower(c)) == have.end()) {
          report.problems.push_back(std::string(kCatalogueDatabase) + ": table " + table + " has no column " + c);
        }
      }
    }
    if (db.TableExists("updatetime") && !db.QueryText("SELECT strftime('%s',date_added) FROM updatetime")) {
      report.problems.push_back(std::string(kCatalogueDatabase) + ": updatetime holds no date");
    }
    if (db.TableExists("towary")) {
      report.facts.push_back(std::string(kCatalogueDatabase) + ": " + std::to_string(db.QueryInt("SELECT count(*) FROM towary")) +
                             " products");
    }
  } catch (const CatalogueError& e) {
    report.problems.push_back(e.what());
  }
}

}  // namespace

std::vector<std::string> LayoutProblems(const DbfTable& table, const CatalogueTable& layout) {
  std::vector<std::string> problems;
  for (const DbfField& want : layout.fields) {
    const int i = table.FieldIndex(want.name);
    if (i < 0) {
      problems.push_back(layout.file + ": no field " + want.name);
    } else if (table.Fields()[i].type != want.type || table.Fields()[i].width != want.width) {
      problems.push_back(layout.file + ": field " + want.name + " is " + table.Fields()[i].type +
                         std::to_string(table.Fields()[i].width) + ", expected " + want.type + std::to_string(want.width));
    }
  }
  if (table.Fields().size() != layout.fields.size()) {
    problems.push_back(layout.file + ": " + std::to_string(table.Fields().size()) + " fields, expected " +
                       std::to_string(layout.fields.size()));
  }
  return problems;
}

VerifyReport VerifyCatalogue(const std::filesystem::path& dbdir, const std::string& key) {
  VerifyReport report;
  for (const CatalogueTable* table : IndexedTables()) VerifyTable(dbdir, *table, key, report);
  VerifyDatabase(dbdir / kCatalogueDatabase, report);
  return report;
}

}  // namespace zunar::catalogue
