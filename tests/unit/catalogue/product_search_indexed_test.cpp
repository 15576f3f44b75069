// The search over the trigram postings against the search window's statements as they have always
// been written (a temporary table "xxx" filled by "like" conditions with the words quoted in), on a
// generated catalogue: the same product numbers in the same order, for every kind of search.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/product_search.h"
#include "core/catalogue/source_data.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/text_search_form.h"
#include "core/catalogue/trigram_index.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

using Numbers = std::vector<std::string>;

// The statements of the window written the plain way: words quoted into the text, "like" with "%"
// around each word (or "=" and "or" for "Dokładna wartość"), the hits read back from the table xxx.
// An exact word with a Polish letter compares with "like" and no "%", so that its "_" still stands
// for that letter.
Numbers WindowStatements(const std::string& database, const std::string& text, bool byName, bool exact) {
  ProductSearchOptions options;
  options.byName = byName;
  options.exact = exact;
  const ProductSearchQuery q = BuildProductSearch(text, options);
  const std::string op = exact ? " = " : " like ";
  const std::string wildcard = exact ? "" : "%";
  auto conditions = [&](const std::string& column) {
    std::string sql;
    for (std::size_t i = 0; i < q.words.size(); ++i) {
      if (i > 0 && q.words[i].empty()) continue;
      if (i > 0) sql += exact ? " or " : " and ";
      const bool polish = q.words[i].find('_') != std::string::npos;
      sql += column + (exact && polish ? " like " : op) + SqlQuote(wildcard + q.words[i] + wildcard);
    }
    return sql;
  };
  const std::string statement =
      byName ? "select distinct numer from towary where " + conditions("nazwa_")
             : "select distinct numer from( select distinct numer from towary where " + conditions("symbol_") +
                   " union select distinct numer from towary where " + conditions(" symbol2_") +
                   " union select distinct numer from soryg where " + conditions(" symbol_") + ");";
  SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
  db.Exec("Create temp table xxx as " + statement);
  Numbers hits;
  SqliteStatement st = db.Prepare(byName ? "select * from xxx" : "select distinct numer from xxx ;");
  while (st.Step()) hits.push_back(st.Text(0));
  return hits;
}

class IndexedSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<testing::TempDir>();
    source_ = std::make_unique<CatalogueSource>(GenerateCatalogueSource(20000, 7));
    BuildCatalogue(*source_, dir_->path(), "");
    {
      // Rows whose numbers are out of rowid order, and numbers that two rows share, as a catalogue
      // may have them.
      SqliteDatabase db(Plain(), SqliteDatabase::Mode::kReadWrite);
      db.Exec(
          "INSERT INTO towary SELECT printf('%06d', 30000 - rowid), symbol, nazwa, symbol_, symbol2_, nazwa_ "
          "FROM towary WHERE rowid % 13 = 0;"
          "INSERT INTO towary SELECT numer, symbol, nazwa, symbol_ || 'X', symbol2_, nazwa_ || 'X' "
          "FROM towary WHERE rowid % 17 = 0;"
          "INSERT INTO soryg SELECT printf('%06d', 40000 - rowid), id, symbol, symbol_ FROM soryg WHERE rowid % 11 = 0;");
    }
    std::filesystem::copy_file(Plain(), Indexed());
    AddCatalogueSqlIndexes(Indexed());
  }
  static void TearDownTestSuite() {
    source_.reset();
    dir_.reset();
  }

  static std::string Plain() { return dir_->File(kCatalogueDatabase); }
  static std::string Indexed() { return dir_->File("indexed.db3"); }

  // Checks one search on the indexed and on the plain database against the window's statements.
  static void Expect(const std::string& text, bool byName, bool exact, std::size_t* hits = nullptr) {
    ProductSearchOptions options;
    options.byName = byName;
    options.exact = exact;
    const Numbers expected = WindowStatements(Plain(), text, byName, exact);
    EXPECT_EQ(RunProductSearch(Indexed(), BuildProductSearch(text, options)), expected)
        << text << (byName ? " by name" : " by symbol") << (exact ? ", exact" : "");
    EXPECT_EQ(RunProductSearch(Plain(), BuildProductSearch(text, options)), expected) << text << " without indexes";
    if (hits) *hits = expected.size();
  }

  static std::unique_ptr<testing::TempDir> dir_;
  static std::unique_ptr<CatalogueSource> source_;
};

std::unique_ptr<testing::TempDir> IndexedSearchTest::dir_;
std::unique_ptr<CatalogueSource> IndexedSearchTest::source_;

TEST_F(IndexedSearchTest, TheDatabaseIsMarkedIndexed) {
  EXPECT_TRUE(HasCatalogueSqlIndexes(Indexed()));
  EXPECT_FALSE(HasCatalogueSqlIndexes(Plain()));
  SqliteDatabase db(Indexed(), SqliteDatabase::Mode::kReadOnly);
  EXPECT_TRUE(db.IndexExists("mmt_numerp"));
}

TEST_F(IndexedSearchTest, NameWordsGiveTheSameHitsInTheSameOrder) {
  std::set<std::string> seen;
  std::size_t many = 0, some = 0, most = 0;
  for (std::size_t i = 0; i < source_->products.size(); i += 997) {
    const std::string name = UpperCatalogueText(source_->products[i].nazwa);
    const std::string form = SearchForm(source_->products[i].nazwa);
    const std::string first = name.substr(0, name.find(' '));
    for (const std::string& text : {first, form.substr(form.size() / 3, 5), name, first + " " + form.substr(form.size() - 4)}) {
      if (!SearchTextLongEnough(text) || !seen.insert(text).second) continue;
      std::size_t hits = 0;
      Expect(text, true, false, &hits);
      most = std::max(most, hits);
      (hits > kSearchHitLimit ? many : some) += 1;
    }
    Expect(form, true, true);                    // the whole column
    Expect(form + " " + first, true, true);      // either word, whole
  }
  EXPECT_GT(many, 0u) << "no search had more hits than the window lists";
  EXPECT_GT(some, 0u);
  EXPECT_GT(most, 1000u);
}

TEST_F(IndexedSearchTest, SymbolsGiveTheSameHitsInTheSameOrder) {
  for (std::size_t i = 0; i < source_->products.size(); i += 1499) {
    const SourceProduct& p = source_->products[i];
    Expect(p.symbol, false, false);
    Expect(p.symbol, false, true);
    Expect(p.symbol.substr(p.symbol.size() / 2), false, false);
    if (p.s2.size() > 4) Expect(p.s2.substr(2, 5), false, false);
  }
  for (std::size_t i = 0; i < source_->symbols.size(); i += 2999) {
    const std::string& s = source_->symbols[i].symbol;
    Expect(s, false, false);
    Expect(s, false, true);
    Expect(s.substr(0, 4), false, false);
  }
}

TEST_F(IndexedSearchTest, WildcardsShortWordsAndEdgeCases) {
  const char* const texts[] = {
      "ŁOŻYSKO",           // Polish letters match any single character
      "USZCZELKĄ",         // a Polish letter at the end
      "ŁĄŻ",               // no literal stretch at all: every row is read
      "POMPA WODY",        // two words, both needed
      "A4 OLEJU",          // a word too short for a trigram beside one that has them
      " FILTR",            // an empty first word
      "FILTR  OLEJU",      // an empty word between two blanks
      "OLE",               // a single trigram with thousands of hits
      "QQQZZZ",            // nothing
      "\"FILTR,OLEJU\"",   // a quoted item that keeps its comma, then loses it
      "filtr",             // typed in small letters
      "O'BRIEN",           // a quote in the word
  };
  for (const char* text : texts) {
    for (bool byName : {true, false}) {
      for (bool exact : {false, true}) Expect(text, byName, exact);
    }
  }
}

TEST_F(IndexedSearchTest, AddingTwiceChangesNothingAndTheCopyBesideReplacesTheFile) {
  testing::TempDir dir;
  const std::filesystem::path file = dir.File(kCatalogueDatabase);
  std::filesystem::copy_file(Plain(), file);
  {
    // A reader that has the old file open keeps reading it.
    SqliteDatabase reader(file, SqliteDatabase::Mode::kReadOnly);
    EXPECT_TRUE(AddCatalogueSqlIndexesBeside(file));
    EXPECT_GT(reader.QueryInt("select count(*) from towary"), 0);
  }
  EXPECT_TRUE(HasCatalogueSqlIndexes(file));
  EXPECT_FALSE(AddCatalogueSqlIndexesBeside(file));
  EXPECT_FALSE(std::filesystem::exists(dir.File("tervin.db3.indexing")));
  const auto size = std::filesystem::file_size(file);
  AddCatalogueSqlIndexes(file);
  EXPECT_EQ(std::filesystem::file_size(file), size);
  // A missing database is left alone.
  AddCatalogueSqlIndexes(dir.File("brak.db3"));
  EXPECT_FALSE(AddCatalogueSqlIndexesBeside(dir.File("brak.db3")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("brak.db3")));
}

// A catalogue installed (or removed) while the copy beside it was indexed stays: putting the copy
// in place would bring the old catalogue back.
TEST_F(IndexedSearchTest, TheCopyBesideNeverReplacesAFileThatChangedMeanwhile) {
  for (bool replaced : {true, false}) {
    SCOPED_TRACE(replaced ? "replaced" : "removed");
    testing::TempDir dir;
    const std::filesystem::path file = dir.File(kCatalogueDatabase);
    std::filesystem::copy_file(Plain(), file);
    std::unique_lock installing(CatalogueReplacementLock());
    std::future<bool> indexed = std::async(std::launch::async, [&] { return AddCatalogueSqlIndexesBeside(file); });
    const std::filesystem::path copy = dir.File("tervin.db3.indexing");
    for (int i = 0; i < 6000 && !std::filesystem::exists(copy); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(copy));
    if (replaced) {
      const std::filesystem::path installed = dir.File("installed.db3");
      std::filesystem::copy_file(Plain(), installed);
      SqliteDatabase(installed, SqliteDatabase::Mode::kReadWrite).Exec("create table installed_now (x)");
      std::filesystem::rename(installed, file);
    } else {
      std::filesystem::remove(file);
    }
    installing.unlock();
    EXPECT_FALSE(indexed.get());
    EXPECT_FALSE(std::filesystem::exists(copy));
    EXPECT_EQ(std::filesystem::exists(file), replaced);
    if (replaced) {
      SqliteDatabase db(file, SqliteDatabase::Mode::kReadOnly);
      EXPECT_TRUE(db.TableExists("installed_now"));
      EXPECT_FALSE(HasCatalogueSqlIndexes(db));
    }
  }
}

TEST(TrigramIndexTest, PostingsRoundTripAndTrigramsFoldAsciiCase) {
  const std::vector<std::int64_t> rows = {-5, 0, 1, 2, 130, 20000, 1ll << 40, INT64_MAX};
  std::string blob;
  std::int64_t previous = 0;
  for (std::int64_t r : rows) {
    AppendPosting(blob, previous, r);
    previous = r;
  }
  EXPECT_EQ(DecodePostings(blob), rows);

  std::vector<std::uint32_t> a, b;
  AppendTrigrams("abcd", a);
  AppendTrigrams("ABCD", b);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, (std::vector<std::uint32_t>{0x414243, 0x424344}));
  a.clear();
  AppendTrigrams("AB", a);
  EXPECT_TRUE(a.empty());
  AppendTrigrams("ĄB", a);  // two bytes and one: one trigram of bytes
  EXPECT_EQ(a.size(), 1u);
}

}  // namespace
}  // namespace zunar::catalogue
