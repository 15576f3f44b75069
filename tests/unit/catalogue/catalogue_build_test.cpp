#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/index_rebuild.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/text_search_form.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

bool SameSource(const CatalogueSource& a, const CatalogueSource& b) {
  if (a.products.size() != b.products.size()) return false;
  for (std::size_t i = 0; i < a.products.size(); ++i) {
    const auto& x = a.products[i];
    const auto& y = b.products[i];
    if (x.numer != y.numer || x.symbol != y.symbol || x.s2 != y.s2 || x.nazwa != y.nazwa || x.grupa != y.grupa ||
        x.vat != y.vat || x.tecidd != y.tecidd || x.tecnum != y.tecnum || x.zam != y.zam || x.photo != y.photo ||
        std::abs(x.cena - y.cena) > 0.001) {
      return false;
    }
  }
  return a.symbols.size() == b.symbols.size() && a.vehicles.size() == b.vehicles.size() &&
         a.vehicleLinks.size() == b.vehicleLinks.size() && a.tyres.size() == b.tyres.size() &&
         a.dictionary.size() == b.dictionary.size() && a.groups.size() == b.groups.size() &&
         a.replacements.size() == b.replacements.size() && a.updatetime == b.updatetime &&
         (a.tyres.empty() || a.tyres.back().nazwa == b.tyres.back().nazwa) &&
         (a.vehicles.empty() || a.vehicles.back().nazwa == b.vehicles.back().nazwa);
}

TEST(Generator, IsDeterministicAndBelievable) {
  const CatalogueSource a = GenerateCatalogueSource(2000, 3);
  const CatalogueSource b = GenerateCatalogueSource(2000, 3);
  EXPECT_TRUE(SameSource(a, b));
  EXPECT_FALSE(SameSource(a, GenerateCatalogueSource(2000, 4)));
  std::set<std::string> numbers;
  std::size_t firstGroup = 0;
  for (const auto& p : a.products) {
    EXPECT_EQ(p.numer.size(), 6u);
    EXPECT_LE(p.symbol.size(), 25u);
    numbers.insert(p.numer);
    firstGroup += p.grupa == "FO";
  }
  EXPECT_EQ(numbers.size(), 2000u);
  EXPECT_GE(firstGroup, 100u);  // every 20th product at least
  EXPECT_FALSE(a.tyres.empty());
  EXPECT_FALSE(a.vehicleLinks.empty());
  EXPECT_FALSE(a.replacements.empty());
  EXPECT_FALSE(a.parentGroups.empty());
  EXPECT_EQ(a.warehouses.front().sym.size(), 2u);
}

// A tyre's model name fits its season, and so does the offer product behind it: a summer search
// lists no "Winter" model.
TEST(Generator, TyreModelNamesFitTheirSeason) {
  const CatalogueSource source = GenerateCatalogueSource(4000, 3);
  std::map<std::string, std::string> productNames;
  for (const auto& p : source.products) productNames[p.numer] = p.nazwa;
  const std::map<std::string, std::pair<std::vector<std::string>, std::string>> seasons = {
      {"L", {{"Winter", "Snow", "Ice", "Alpine", "Nordic", "Frost", "AllSeason", "4Seasons", "AllWeather"}, "letnia"}},
      {"Z", {{"Summer", "Sport", "Aqua", "AllSeason", "4Seasons", "AllWeather"}, "zimowa"}},
      {"C", {{"Summer", "Winter", "Snow", "Ice", "Alpine", "Nordic", "Frost"}, "całoroczna"}}};
  std::map<std::string, std::size_t> named;
  for (const auto& t : source.tyres) {
    ASSERT_EQ(seasons.count(t.sezon), 1u) << t.sezon;
    const auto& [wrong, productWord] = seasons.at(t.sezon);
    EXPECT_NE(productNames[t.towar].find(productWord), std::string::npos) << productNames[t.towar];
    if (t.nazwa.empty()) continue;
    ++named[t.sezon];
    for (const std::string& word : wrong) EXPECT_EQ(t.nazwa.find(" " + word + " "), std::string::npos) << t.sezon << ": " << t.nazwa;
  }
  for (const char* season : {"L", "Z", "C"}) EXPECT_GT(named[season], 0u) << season;
}

TEST(SourceFiles, CsvAndJsonRoundTrip) {
  testing::TempDir dir;
  CatalogueSource s = GenerateCatalogueSource(300, 11);
  s.products[0].nazwa = "Nazwa, z \"cudzysłowem\"\ni nową linią";
  for (const std::string name : {"csv", "src.json"}) {
    WriteCatalogueSource(s, dir.File(name));
    const CatalogueSource back = ReadCatalogueSource(dir.File(name));
    EXPECT_TRUE(SameSource(s, back)) << name;
    EXPECT_EQ(back.products[0].nazwa, s.products[0].nazwa);
  }
}

TEST(SourceFiles, BadInputNamesTheProblem) {
  testing::TempDir dir;
  WriteCatalogueSource(GenerateCatalogueSource(10, 1), dir.File("src"));
  dir.Write("src/products.csv", "numer,symbol\n000001,X\n");
  try {
    ReadCatalogueSource(dir.File("src"));
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing column s2"), std::string::npos) << e.what();
  }
  dir.Write("bad.json", "{\"products\": 5}");
  EXPECT_THROW(ReadCatalogueSource(dir.File("bad.json")), std::runtime_error);
  dir.Write("bad2.json", "{\"products\": [{\"numer\": \"1\", \"vat\": \"x\"}]}");
  EXPECT_THROW(ReadCatalogueSource(dir.File("bad2.json")), std::runtime_error);
  EXPECT_THROW(ReadCatalogueSource(dir.File("nothing")), std::runtime_error);
}

TEST(Build, WritesACatalogueThatVerifiesAndHoldsTheDatabase) {
  testing::TempDir dir;
  const CatalogueSource s = testing::BuildTestCatalogue(dir.File("db"), 1500, "klucz");
  const VerifyReport report = VerifyCatalogue(dir.File("db"), "klucz");
  EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
  EXPECT_FALSE(VerifyCatalogue(dir.File("db"), "").Ok());

  SqliteDatabase db(dir.File("db/tervin.db3"), SqliteDatabase::Mode::kReadOnly);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM towary"), 1500);
  // Search columns are stored stripped, as the search window's words are.
  SqliteStatement st = db.Prepare("SELECT symbol_, nazwa_ FROM towary WHERE numer = ?");
  st.Bind(1, s.products[3].numer);
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Text(0), SearchForm(s.products[3].symbol));
  EXPECT_EQ(st.Text(0).find_first_of("-. ,\\"), std::string::npos);
  EXPECT_EQ(st.Text(1), SearchForm(s.products[3].nazwa));
  EXPECT_GT(db.QueryInt("SELECT strftime('%s', date_added) FROM updatetime"), 0);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM mmt WHERE numerp=0 AND poziom=\"0\""), 8);
  EXPECT_GT(db.QueryInt("SELECT count(*) FROM OPONY WHERE trim(sezon) = 'Z'"), 0);
  EXPECT_GT(db.QueryInt("SELECT count(*) FROM DIC WHERE dicid='OPSZE'"), 0);
  EXPECT_GT(db.QueryInt("SELECT count(*) FROM ngrt2 WHERE id = '1'"), 0);
  // The OPONY columns are in the order the tyre window reads them by position.
  SqliteStatement tyre = db.Prepare("SELECT * FROM OPONY LIMIT 1");
  ASSERT_TRUE(tyre.Step());
  EXPECT_EQ(tyre.ColumnName(0), "towar");
  EXPECT_EQ(tyre.ColumnName(8), "nazwa");
}

TEST(Build, SqlValuesAreBoundNotSpliced) {
  testing::TempDir dir;
  CatalogueSource s = GenerateCatalogueSource(20, 1);
  s.products[0].nazwa = "O'Reilly'); DROP TABLE towary; --";
  BuildCatalogue(s, dir.File("db"), "");
  SqliteDatabase db(dir.File("db/tervin.db3"), SqliteDatabase::Mode::kReadOnly);
  EXPECT_EQ(db.QueryInt("SELECT count(*) FROM towary"), 20);
  EXPECT_EQ(db.QueryText("SELECT nazwa FROM towary WHERE numer = " + SqlQuote(s.products[0].numer)).value_or(""), s.products[0].nazwa);
}

TEST(IndexRebuild, RebuildsPresentTablesInOrderAndSkipsMissingOnes) {
  testing::TempDir dir;
  testing::BuildTestCatalogue(dir.File("db"), 200, "k");
  std::filesystem::remove(dir.File("db/nsoryg.dbf"));
  std::filesystem::remove(dir.File("db/noferta.mdx"));
  std::vector<std::string> steps;
  RebuildCatalogueIndexes(dir.File("db"), "k", [&](const std::string& table, const std::string& tag) {
    steps.push_back(table + ":" + tag);
  });
  const std::vector<std::string> expected = {"noferta.dbf:",       "noferta.dbf:NUMER", "noferta.dbf:SYMBOL", "noferta.dbf:NAZWA",
                                             "noferta.dbf:GRUPA",  "noferta.dbf:TECDOC", "nzamie.dbf:",       "nzamie.dbf:ID1_",
                                             "ngrtow.dbf:",        "ngrtow.dbf:SYMBOL", "ngrtow.dbf:NAZWA",  "nmg.dbf:",
                                             "nmg.dbf:SYM"};
  EXPECT_EQ(steps, expected);
  EXPECT_TRUE(std::filesystem::exists(dir.File("db/noferta.mdx")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("db/nsoryg.mdx")));  // a skipped table is left alone
  EXPECT_EQ(RebuildCatalogueIndexes(dir.File("db"), "wrong").size(), 4u);  // every table tried
}

TEST(IndexRebuild, ABrokenTableDoesNotStopTheOthers) {
  testing::TempDir dir;
  testing::BuildTestCatalogue(dir.File("db"), 200, "k");
  std::filesystem::resize_file(dir.File("db/nsoryg.dbf"), std::filesystem::file_size(dir.File("db/nsoryg.dbf")) / 2);
  for (const char* index : {"noferta.mdx", "nzamie.mdx", "nsoryg.mdx", "ngrtow.mdx", "nmg.mdx"}) {
    std::filesystem::remove(dir.File(std::string("db/") + index));
  }
  const std::vector<std::string> problems = RebuildCatalogueIndexes(dir.File("db"), "k");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("nsoryg.dbf"), std::string::npos) << problems[0];
  for (const char* index : {"noferta.mdx", "nzamie.mdx", "ngrtow.mdx", "nmg.mdx"}) {
    EXPECT_TRUE(dir.Exists(std::string("db/") + index)) << index;
  }
  EXPECT_FALSE(dir.Exists("db/nsoryg.mdx"));
}

// The command lines of zunar-catalog, run as a user would.
TEST(Tool, CommandLinesAndExitCodes) {
  const std::string tool = testing::BinaryPath("zunar-catalog");
  if (tool.empty()) GTEST_SKIP() << "zunar-catalog is not built";
  testing::TempDir dir;
  const std::string d = dir.path();
  std::string out;
  EXPECT_EQ(testing::RunCommand(tool + " generate " + d + "src --products 300 --seed 5"), 0);
  EXPECT_EQ(testing::RunCommand(tool + " build " + d + "src " + d + "db --key 'a key'"), 0);
  EXPECT_EQ(testing::RunCommand(tool + " verify " + d + "db --key 'a key'", &out), 0);
  EXPECT_NE(out.find("OK"), std::string::npos);
  out.clear();
  EXPECT_EQ(testing::RunCommand(tool + " dump " + d + "db nmg --tag SYM --key 'a key'", &out), 0);
  EXPECT_EQ(out.substr(0, out.find('\n')), "RECNO|SYM|NAZWA|CENTRALA|CZAS|TEL|MAIL");
  EXPECT_NE(out.find("|GD|Oddział Gdańsk|"), std::string::npos);
  EXPECT_EQ(testing::RunCommand(tool + " reindex " + d + "db --key 'a key'"), 0);
  EXPECT_EQ(testing::RunCommand(tool + " verify " + d + "db --key 'a key'"), 0);
  // Plain files without a key.
  EXPECT_EQ(testing::RunCommand(tool + " build " + d + "src " + d + "plain"), 0);
  EXPECT_EQ(testing::RunCommand(tool + " verify " + d + "plain --key ''"), 0);

  out.clear();
  EXPECT_EQ(testing::RunCommand(tool + " verify " + d + "db 2>&1", &out), 1);  // wrong (no) key
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n') >= 1, true);
  EXPECT_NE(out.find("zunar-catalog: "), std::string::npos);
  EXPECT_EQ(testing::RunCommand(tool + " dump " + d + "db nothing 2>/dev/null"), 1);
  EXPECT_EQ(testing::RunCommand(tool + " dump " + d + "plain noferta --tag NIEMA 2>/dev/null"), 1);
  EXPECT_EQ(testing::RunCommand(tool + " frobnicate 2>/dev/null"), 2);
  EXPECT_EQ(testing::RunCommand(tool + " generate 2>/dev/null"), 2);
  EXPECT_EQ(testing::RunCommand(tool + " generate x --products many 2>/dev/null"), 2);
  EXPECT_EQ(testing::RunCommand(tool + " build " + d + "nosource " + d + "db2 2>/dev/null"), 1);
}

}  // namespace
}  // namespace zunar::catalogue
