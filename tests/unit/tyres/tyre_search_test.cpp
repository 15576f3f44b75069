// The tyre search: when "Szukaj" may run, the statement and its bound values, the offer matching,
// the availability order, the label classes and the details page.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "../product/product_test_support.h"
#include "core/catalogue/sqlite_db.h"
#include "core/tyres/tyre_availability.h"
#include "core/tyres/tyre_pages.h"
#include "core/tyres/tyre_search.h"
#include "support/temp_dir.h"

namespace zunar::tyres {
namespace {

// Joins each body line of the page with a trailing newline, so a test can search the whole page
// with one find, and a check such as "\nZima\n" matches only a line holding exactly that text.
std::string Joined(const views::THTmlPage& page) {
  std::string text;
  for (const std::string& line : page.fbody) text += line + "\n";
  return text;
}

// In these cases no list, or any two lists, leave the search disabled, while three lists enable it
// whichever three they are. Every value is the placeholder "x", so only which lists are set varies
// between cases.
TEST(TyreSearch, SearchNeedsMoreThanTwoLists) {
  struct Case {
    std::vector<TyreList> chosen;
    bool enabled;
  } cases[] = {
      {{}, false},
      {{OPSZE, OPPRO}, false},
      {{OPSZE, SEZON}, false},
      {{OPSZE, OPPRO, OPSRE}, true},
      {{OPTYP, OPIPO, SEZON}, true},
  };
  for (const Case& c : cases) {
    TTyreCriteria criteria;
    for (TyreList l : c.chosen) criteria[l] = "x";
    EXPECT_EQ(SearchEnabled(criteria), c.enabled) << c.chosen.size();
  }
}

// The lists are set in the order season, width, diameter, yet the statement tests width, diameter,
// season, so the conditions follow the list order and not the order of assignment. The width " 205
// " is bound trimmed as "205", and "Całoroczne" is bound as "C". The shown text is the same
// statement with each ? replaced by its quoted value.
TEST(TyreSearch, ConditionInListOrderWithBoundValues) {
  TTyreCriteria criteria;
  criteria[SEZON] = "Całoroczne";
  criteria[OPSZE] = " 205 ";
  criteria[OPSRE] = "R16";
  const TTyreQuery q = BuildTyreQuery(criteria);
  EXPECT_EQ(q.sql, "SELECT * FROM OPONY WHERE  trim(szerokosc) =? AND trim(srednica) =? AND trim(sezon) =?;");
  EXPECT_EQ(q.values, (std::vector<std::string>{"205", "R16", "C"}));
  EXPECT_EQ(q.shown, "SELECT * FROM OPONY WHERE  trim(szerokosc) ='205' AND trim(srednica) ='R16' AND trim(sezon) ='C';");
}

// Each test gets a fresh database in its own temporary folder. 000001 and 000009 are summer tyres,
// 000002 has the width "205 " with a trailing blank and a blank name, and 000003 is a winter tyre.
class TyreDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The connection ends with SetUp's scope, so the tests reach the data only through path().
    catalogue::SqliteDatabase db(path(), catalogue::SqliteDatabase::Mode::kCreate);
    db.Exec(
        "CREATE TABLE OPONY (towar TEXT, szerokosc TEXT, profil TEXT, srednica TEXT, typ TEXT, nosnosc TEXT,"
        " predkosc TEXT, sezon TEXT, nazwa TEXT, kep TEXT, kpnmn TEXT, kzht TEXT);"
        "CREATE TABLE DIC (dicid TEXT, value TEXT);"
        "INSERT INTO OPONY VALUES ('000001','205','55','R16','osobowe','91','V','L','KORVAN Sport 1','C','B','71');"
        "INSERT INTO OPONY VALUES ('000002','205 ','55','R16','osobowe','91','H','L','  ','A','','68');"
        "INSERT INTO OPONY VALUES ('000003','205','55','R16','osobowe','94','V','Z','Zimowa','E','C','72');"
        "INSERT INTO OPONY VALUES ('000009','205','55','R16','osobowe','91','V','L','Bez oferty','B','B','70');"
        "INSERT INTO DIC VALUES ('OPSZE','195');"
        "INSERT INTO DIC VALUES ('OPSZE','205');"
        "INSERT INTO DIC VALUES ('OPIPO','V');");
  }
  std::filesystem::path path() const { return dir.File("tervin.db3"); }
  testing::TempDir dir;
};

// The dictionaries group DIC values by dicid in the order of their rows. A list with no rows, and
// every list of a database file that does not exist, comes back empty rather than failing.
TEST_F(TyreDatabase, DictionariesAndSearch) {
  const TTyreDictionaries dic = LoadTyreDictionaries(path());
  EXPECT_EQ(dic[OPSZE], (std::vector<std::string>{"195", "205"}));
  EXPECT_EQ(dic[OPIPO], (std::vector<std::string>{"V"}));
  EXPECT_TRUE(dic[OPPRO].empty());
  EXPECT_TRUE(LoadTyreDictionaries(dir.File("none.db3"))[OPSZE].empty());

  TTyreCriteria criteria;
  criteria[OPSZE] = "205";
  criteria[OPPRO] = "55";
  criteria[OPSRE] = "R16";
  // The season is given here by its name "Lato" and in the next test as "L". Both select the same
  // three summer rows.
  criteria[SEZON] = "Lato";
  const auto rows = RunTyreQuery(path(), BuildTyreQuery(criteria));
  ASSERT_EQ(rows.size(), 3u);  // the trimmed width "205 " matches, the winter tyre does not
  // Rows come back in table order, so the row with the trimmed width is second.
  EXPECT_EQ(rows[1].towar, "000002");

  // A value is never part of the statement.
  criteria[OPPRO] = "55' OR '1'='1";
  // The quote stays inside the bound value, so no profile equals it and nothing matches. The
  // details read afterwards show that the OPONY table still exists.
  EXPECT_TRUE(RunTyreQuery(path(), BuildTyreQuery(criteria)).empty());
  criteria[OPPRO] = "55'; DROP TABLE OPONY; --";
  EXPECT_TRUE(RunTyreQuery(path(), BuildTyreQuery(criteria)).empty());
  EXPECT_TRUE(ReadTyreDetails(path(), "000001"));
}

// Only rows whose towar the lookup resolves are kept, so 000009 is dropped. The gross price is net
// plus VAT percent: 100 at 23 gives 123, and 100 at 0 gives 100. A tyre name of blanks only falls
// back to the offer's NAZWAUTF.
TEST_F(TyreDatabase, MatchingKeepsOfferTyresWithTheirNames) {
  TTyreCriteria criteria;
  criteria[OPSZE] = "205";
  criteria[OPPRO] = "55";
  criteria[SEZON] = "L";
  const auto rows = RunTyreQuery(path(), BuildTyreQuery(criteria));
  std::map<std::string, catalogue::OfferRow> offer;
  for (const char* n : {"000001", "000002"}) {
    catalogue::OfferRow r;
    r.NUMER = n;
    r.SYMBOLUTF = std::string("S") + n;
    r.NAZWAUTF = std::string("Opona letnia ") + n;
    r.k_netto = 100;
    r.VAT = std::string(n) == "000001" ? 23 : 0;
    offer[n] = r;
  }
  const auto hits = MatchOffer(rows, [&](const std::string& n) -> std::shared_ptr<const catalogue::OfferRow> {
    auto it = offer.find(n);
    return it == offer.end() ? nullptr : std::make_shared<catalogue::OfferRow>(it->second);
  });
  ASSERT_EQ(hits.size(), 2u);  // 000009 is not in the offer
  EXPECT_EQ(hits[0].name, "KORVAN Sport 1");
  EXPECT_DOUBLE_EQ(hits[0].gross, 123);
  EXPECT_EQ(hits[1].name, "Opona letnia 000002");  // blank tyre name: the offer's
  EXPECT_DOUBLE_EQ(hits[1].gross, 100);
}

// Net 200 and gross 246 are the same in every hit, so the price line can be checked whichever hit
// comes first. Only numer and available vary.
TTyreHit Hit(const std::string& numer, bool available) {
  TTyreHit h;
  h.numer = numer;
  h.symbol = "S" + numer;
  h.name = "Opona " + numer;
  h.net = 200;
  h.gross = 246;
  h.available = available;
  return h;
}

// The order within each group is kept: available 2 and 4 first, then 1 and 3.
TEST(TyreResults, AvailableFirstOnTheGreenRows) {
  std::vector<TTyreHit> hits = {Hit("1", false), Hit("2", true), Hit("3", false), Hit("4", true)};
  SortAvailableFirst(hits);
  std::string order;
  for (const auto& h : hits) order += h.numer;
  EXPECT_EQ(order, "2413");
  const std::string text = Joined(TyreResultsPage(hits, true, "PLN", {}));
  // The last "<TR" before the first class='yes' is the page's first "<TR", so the first row is the
  // one marked available. With the second argument false the catalogue price is left out, and an
  // empty list gives a page without rows.
  EXPECT_EQ(text.rfind("<TR", text.find("class='yes'")), text.find("<TR"));  // the first row is green
  EXPECT_NE(text.find("name='uninum' value='2'"), std::string::npos);
  EXPECT_NE(text.find("name='DO_z'"), std::string::npos);
  EXPECT_NE(text.find("Cena katalogowa : 200.00 / 246.00 PLN"), std::string::npos);
  EXPECT_EQ(Joined(TyreResultsPage(hits, false, "PLN", {})).find("Cena katalogowa"), std::string::npos);
  EXPECT_EQ(Joined(TyreResultsPage({}, true, "PLN", {})).find("<TR"), std::string::npos);
}

// Classes A to G map to tops 124 to 260, growing by 22 or 23 per class. The value is trimmed, so "
// C " gives 170. Empty, lowercase, two-letter values and letters past G give no arrow.
TEST(TyreLabel, ArrowTopsByClass) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"A", 124}, {"B", 147}, {"C", 170}, {"D", 192}, {"E", 215}, {"F", 237},
      {"G", 260}, {" C ", 170}, {"", std::nullopt}, {"H", std::nullopt}, {"c", std::nullopt}, {"AB", std::nullopt}};
  for (const auto& [value, top] : cases) EXPECT_EQ(LabelArrowTop(value), top) << value;
}

// krotnosc is written back by the page: it is reset to 0 before the call with the answer and must
// come back as 1.
TEST(TyreDetails, PricesAndStockFromTheAnswer) {
  TTyreDetails tyre{"000001", "KORVAN Sport 1", "205", "55", "R16", "osobowe", "91", "V", "Z", "C", "B", "71"};
  product::MapLookups lookups;
  lookups.warehouses["KR"] = "Magazyn Centralny";
  product::TPanelAccount account;
  account.czykatalogowe = true;
  account.czyceny = true;
  account.defwaluta = "PLN";
  int krotnosc = 1;

  // Without an answer: names, the price header and the stock caption only.
  const std::string bare = Joined(TyreDetailsPage(tyre, "KRV-1", nullptr, account, lookups, krotnosc, {}));
  EXPECT_NE(bare.find("205/55/R16/osobowe"), std::string::npos);
  EXPECT_NE(bare.find("91/V"), std::string::npos);
  // The season code "Z" is shown as "Zima" on a line of its own.
  EXPECT_NE(bare.find("\nZima\n"), std::string::npos);
  EXPECT_NE(bare.find("Stany magazynowe"), std::string::npos);
  EXPECT_EQ(bare.find("Katalogowa"), std::string::npos);

  // The answer's currency is empty, so the prices show the account's default currency. The
  // four-decimal prices print with two places, so "184.5000" appears as "184.50 PLN". The
  // warehouse id KR is shown through the lookups as "Magazyn Centralny  [KR]", and ">10" is
  // HTML-escaped and followed by the unit.
  const app::Json answer = {{"id", "000001"},
                            {"currency", ""},
                            {"priceCatExclTax", "200.0000"},
                            {"priceCatInclTax", "246.0000"},
                            {"unit", "szt"},
                            {"stockInfoList",
                             {{"stockInfo",
                               {{"warehouseId", "KR"},
                                {"quantityShow", ">10"},
                                {"priceExclTax", "150.0000"},
                                {"priceInclTax", "184.5000"},
                                {"externalStockInfo",
                                 {{"warehouseShow", "{}"}, {"deliveryTimeShow", "48h"}, {"quantityShow", "4"}}}}}}}};
  const product::TProductInfo info = product::ParseProductInfo(answer);
  krotnosc = 0;
  const std::string full = Joined(TyreDetailsPage(tyre, "KRV-1", &info, account, lookups, krotnosc, {}));
  EXPECT_EQ(krotnosc, 1);
  EXPECT_NE(full.find("246.00 PLN"), std::string::npos);
  EXPECT_NE(full.find("184.50 PLN"), std::string::npos);
  EXPECT_NE(full.find("Magazyn Centralny  [KR]"), std::string::npos);
  EXPECT_NE(full.find("&gt;10 szt"), std::string::npos);
  // The external stock without a warehouse text: the blank and the delivery time.
  EXPECT_NE(full.find("\n 48h\n"), std::string::npos);
}

// Each number is checked once, and Results keeps the order of the input numbers however the checks
// finish: only "2" and "5" come back true. Finished is polled before the results are read.
TEST(TyreAvailability, ResultsInOrderAndCancelOnDestruction) {
  TTyreAvailability checks({"1", "2", "3", "4", "5"}, [](const std::string& n) { return n == "2" || n == "5"; }, 3);
  while (!checks.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(checks.Results(), (std::vector<bool>{false, true, false, false, true}));

  // The counter is atomic because the checks may run beside the test's thread. Leaving the scope
  // early destroys the object and cancels the remaining checks, so at 5 ms each fewer than 200
  // run.
  std::atomic<int> made{0};
  {
    TTyreAvailability slow(std::vector<std::string>(200, "x"), [&](const std::string&) {
      ++made;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return true;
    }, 2);
  }
  EXPECT_LT(made.load(), 200);
  // An empty list finishes with empty results.
  TTyreAvailability none({}, [](const std::string&) { return true; });
  while (!none.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(none.Results().empty());
}

}  // namespace
}  // namespace zunar::tyres
