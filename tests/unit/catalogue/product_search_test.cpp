#include "core/catalogue/product_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/sqlite_db.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

// A small tervin.db3 with the search columns in their stripped, upper-case form.
class ProductSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SqliteDatabase db(Db(), SqliteDatabase::Mode::kCreate);
    db.Exec(
        "CREATE TABLE towary (numer TEXT, symbol TEXT, nazwa TEXT, symbol_ TEXT, symbol2_ TEXT, nazwa_ TEXT);"
        "CREATE TABLE soryg (numer TEXT, id TEXT, symbol TEXT, symbol_ TEXT);"
        "INSERT INTO towary VALUES ('000001','AB-12.3','Filtr oleju','AB123','X1','FILTROLEJU');"
        "INSERT INTO towary VALUES ('000002','CD45','Pompa wody','CD45','AB1234','POMPAWODY');"
        "INSERT INTO towary VALUES ('000003','EF6','Łożysko koła','EF6','','ŁOŻYSKOKOŁA');"
        "INSERT INTO towary VALUES ('000004','GH7','Filtr powietrza','GH7','','FILTRPOWIETRZA');"
        "INSERT INTO towary VALUES ('000005','O''B','Klucz O''BRIEN 50%','OB','','KLUCZO''BRIEN50%');"
        "INSERT INTO towary VALUES ('000006','ZZ','Pompa paliwa','ZZ_1','','POMPAPALIWA');"
        "INSERT INTO soryg VALUES ('000004','1','x','QQ999');"
        "INSERT INTO soryg VALUES ('000002','1','x','AB123');");
  }

  std::string Db() const { return dir.File("tervin.db3"); }

  std::vector<std::string> Find(const std::string& text, bool byName, bool exact = false, const std::string& lang = "PL") {
    ProductSearchOptions o;
    o.byName = byName;
    o.exact = exact;
    o.lang = lang;
    std::vector<std::string> hits = RunProductSearch(Db(), BuildProductSearch(text, o));
    std::sort(hits.begin(), hits.end());
    return hits;
  }

  testing::TempDir dir;
};

using Hits = std::vector<std::string>;

TEST_F(ProductSearchTest, FindsByNameWordsAndBySymbols) {
  struct Case {
    const char* text;
    bool byName, exact;
    Hits expected;
  };
  const Case cases[] = {
      {"FILTR", true, false, {"000001", "000004"}},
      {"FILTR  OLEJU", true, false, {"000001"}},              // the empty word between the blanks is skipped
      {"POMPA,WODY", true, false, {"000002"}},
      {"FILTROLEJU POMPAWODY", true, true, {"000001", "000002"}},  // exact words are joined with "or"
      {"FILTR", true, true, {}},                              // exact: the whole column
      {"AB-12.3", false, false, {"000001", "000002"}},        // AB123 in symbol_, symbol2_ and soryg
      {"AB123", false, true, {"000001", "000002"}},
      {"QQ9", false, false, {"000004"}},                      // further symbols of soryg
      {"\"AB,123\"", false, false, {"000001", "000002"}},     // a quoted item keeps its comma, then loses it
      {"NIEMA", true, false, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.text, c.byName, c.exact), c.expected) << c.text;
}

TEST_F(ProductSearchTest, PolishLettersMatchAnyCharacterOnlyInPolish) {
  EXPECT_EQ(Find("ŁOŻYSKO", true), Hits{"000003"});
  EXPECT_EQ(Find("XOŻYSKO", true), Hits{});
  EXPECT_EQ(Find("ĆOŻYSKO", true), Hits{"000003"});  // Ć stands for any single character
  EXPECT_EQ(Find("ĆOŻYSKO", true, false, "CZ"), Hits{});
  // An exact word with a Polish letter still finds the product.
  EXPECT_EQ(Find("ŁOŻYSKOKOŁA", true, true), Hits{"000003"});
}

TEST_F(ProductSearchTest, TypedQuotesAndWildcardsAreMatchedLiterally) {
  EXPECT_EQ(Find("O'BRIEN", true), Hits{"000005"});
  EXPECT_EQ(Find("' OR 1=1 --", true), Hits{});
  EXPECT_EQ(Find("'); DROP TABLE towary; --", false), Hits{});
  EXPECT_EQ(Find("%%%", true), Hits{});        // not "every product"
  EXPECT_EQ(Find("50%", true), Hits{"000005"});  // a real percent sign is found
  EXPECT_EQ(Find("ZZ_", false), Hits{"000006"});
  EXPECT_EQ(Find("P_MPA", true), Hits{});       // "_" typed is not a wildcard
  // The table is still there.
  EXPECT_EQ(Find("POMPA", true), (Hits{"000002", "000006"}));
}

TEST(ProductSearchQueryTest, WordsAndStatementShape) {
  ProductSearchOptions symbols;
  const ProductSearchQuery q = BuildProductSearch("AB-12.3", symbols);
  EXPECT_EQ(q.words, std::vector<std::string>{"AB123"});
  EXPECT_EQ(q.values, (std::vector<std::string>{"AB123", "AB123", "AB123"}));

  ProductSearchOptions name;
  name.byName = true;
  const ProductSearchQuery n = BuildProductSearch("FILTR  OLEJU", name);
  EXPECT_EQ(n.words, (std::vector<std::string>{"FILTR", "", "OLEJU"}));
  EXPECT_EQ(n.ForLog(),
            "select distinct numer from towary where (instr(nazwa_, upper('FILTR')) > 0 and instr(nazwa_, "
            "upper('OLEJU')) > 0)");
  // A Polish letter makes the word a pattern.
  EXPECT_EQ(BuildProductSearch("ŁĄKA", name).values, std::vector<std::string>{"%__KA%"});

  name.exact = true;
  EXPECT_EQ(BuildProductSearch("A B", name).sql, "select distinct numer from towary where (nazwa_ = ? or nazwa_ = ?)");
}

TEST(ProductSearchQueryTest, TextLengthAndSplitting) {
  EXPECT_FALSE(SearchTextLongEnough("AB"));
  EXPECT_FALSE(SearchTextLongEnough("ŁŻ"));
  EXPECT_TRUE(SearchTextLongEnough("ŁŻŚ"));
  EXPECT_EQ(SplitSearchText("A B,,C"), (std::vector<std::string>{"A", "B", "", "C"}));
  EXPECT_EQ(SplitSearchText("\"X,Y\" Z"), (std::vector<std::string>{"X,Y", "Z"}));
  EXPECT_EQ(SplitSearchText("\"A\"\"B\""), (std::vector<std::string>{"A\"B"}));
}

TEST(ProductSearchRunTest, MissingDatabaseIsAnError) {
  testing::TempDir dir;
  EXPECT_THROW(RunProductSearch(dir.File("brak.db3"), BuildProductSearch("ABC", {})), CatalogueError);
}

}  // namespace
}  // namespace zunar::catalogue
