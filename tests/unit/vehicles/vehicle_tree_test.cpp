// The vehicle and group trees: the mmt lists and the applicability list over a small database, the
// level pages and the node tree from "/TREE/" answers, and the products page.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/catalogue/sqlite_db.h"
#include "core/vehicles/group_tree_calls.h"
#include "core/vehicles/group_tree_page.h"
#include "core/vehicles/vehicle_tree_queries.h"
#include "support/temp_dir.h"

namespace zunar::vehicles {
namespace {

std::string Joined(const views::THTmlPage& page) {
  std::string text;
  for (const std::string& line : page.fbody) text += line + "\n";
  return text;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class MmtDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue::SqliteDatabase db(path(), catalogue::SqliteDatabase::Mode::kCreate);
    db.Exec(
        "CREATE TABLE mmt (numer TEXT, numerp TEXT, poziom TEXT, nazwa TEXT, cyl TEXT, zaw TEXT, kw TEXT, km TEXT,"
        " ccm TEXT, kod TEXT);"
        "CREATE TABLE towmod (towar TEXT, m1 TEXT, m2 TEXT, m3 TEXT);"
        "INSERT INTO mmt VALUES ('2','0','0','VOLVO','','','','','','');"
        "INSERT INTO mmt VALUES ('1','0','0','AUDI','','','','','','');"
        "INSERT INTO mmt VALUES ('11','1','1','A4 B6 2000.11-2004.12','','','','','','');"
        "INSERT INTO mmt VALUES ('12','1','1','A3 8L 1996.09-2003.05','','','','','','');"
        "INSERT INTO mmt VALUES ('21','2','1','V40 1995.07-2004.06','','','','','','');"
        "INSERT INTO mmt VALUES ('111','11','2','1.9 TDI 130KM 2000.11-2004.12','4','8','96','130','1896','AWX');"
        "INSERT INTO mmt VALUES ('112','11','2','1.8 T 150KM 2000.11-2004.12','4','20','110','150','1781','AVJ');"
        "INSERT INTO towmod VALUES ('000001','1','11','');"
        "INSERT INTO towmod VALUES ('000001','1','11','111');"
        "INSERT INTO towmod VALUES ('000002','2','21','');");
  }
  std::filesystem::path path() const { return dir.File("tervin.db3"); }
  testing::TempDir dir;
};

TEST_F(MmtDatabase, ListsComeByParentInNameOrder) {
  const auto makes = ReadMakes(path());
  ASSERT_EQ(makes.size(), 2u);
  EXPECT_EQ(makes[0].nazwa, "AUDI");
  EXPECT_EQ(makes[1].numer, "2");
  const auto models = ReadModels(path(), "1");
  ASSERT_EQ(models.size(), 2u);
  EXPECT_EQ(models[0].nazwa, "A3 8L 1996.09-2003.05");
  const auto types = ReadTypes(path(), "11");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(TypeEntryText(types[1]), "1.9 TDI 130KM 2000.11-2004.12//4//8//96//130//1896//AWX");
  // A key is a bound value: quotes in it find nothing and change nothing.
  EXPECT_TRUE(ReadModels(path(), "1' OR '1'='1").empty());
  EXPECT_TRUE(ReadMakes(dir.File("missing.db3")).empty());
}

TEST_F(MmtDatabase, ApplicabilityListsModelLinksThenTypeLinks) {
  std::vector<std::string> log;
  const auto lines = ReadApplicability(path(), "000001", &log);
  EXPECT_EQ(lines, (std::vector<std::string>{"AUDI  A4 B6 2000.11-2004.12 ",
                                             "AUDI  A4 B6 2000.11-2004.12 1.9 TDI 130KM 2000.11-2004.12"}));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("pow_wl_model:select", 0), 0u);
  EXPECT_NE(log[1].find("towmod.towar = '000001'"), std::string::npos);
  EXPECT_TRUE(ReadApplicability(path(), "x' OR 'a'='a").empty());
}

TEST(VehicleCode, AllTypesEndsInPercentSigns) {
  EXPECT_EQ(VehicleCode("10001", "20001", kAllTypesKey), "1000120001%%%%%");
  EXPECT_EQ(VehicleCode("10001", "20001", "30002"), "100012000130002");
}

TEST(QuotedWarehouseList, EachCodeQuotedInnerQuotesDoubled) {
  EXPECT_EQ(QuotedWarehouseList("KR,WA,PO"), "'KR','WA','PO'");
  EXPECT_EQ(QuotedWarehouseList("KR"), "'KR'");
  EXPECT_EQ(QuotedWarehouseList("O'K,WA"), "'O''K','WA'");
}

app::Json Tree(std::initializer_list<std::array<const char*, 3>> elements) {
  app::Json wynik = app::Json::array();
  for (const auto& e : elements) wynik.push_back({{"katid", e[0]}, {"parid", e[1]}, {"nazwa", e[2]}});
  return {{"TREE", true}, {"wynik", wynik}};
}

TEST(TreeLevelPage, PicturesUpButtonAndLeaves) {
  const auto elements = TreeElements(Tree({{"N-1", "", "Filtry"},
                                           {"N-2", "", "Hamulce"},
                                           {"FO", "N-1", "Filtry oleju"},
                                           {"FP", "N-1", "Filtry powietrza"},
                                           {"KH", "N-2", " Klocki "}}));
  // Top level: one row per top node, no pictures, no up button.
  const auto top = TreeLevelPage(elements, "");
  ASSERT_TRUE(top);
  const std::string topText = Joined(*top);
  EXPECT_EQ(Count(topText, "ACT:ChildView//"), 2);
  EXPECT_EQ(Count(topText, "<IMG"), 0);

  // A sub-level: the up button goes to the parent (""), a child followed by a sibling shows T,
  // the last child L.
  const auto filters = TreeLevelPage(elements, " N-1 ");
  ASSERT_TRUE(filters);
  const std::string text = Joined(*filters);
  EXPECT_NE(text.find("action='ACT:ChildView////'"), std::string::npos);
  const auto t = text.find("T.png"), l = text.find("L.png");
  ASSERT_NE(t, std::string::npos);
  ASSERT_NE(l, std::string::npos);
  EXPECT_LT(t, text.find("ACT:ChildView//FO//"));
  EXPECT_LT(text.find("ACT:ChildView//FO//"), l);
  EXPECT_GT(text.find("ACT:ChildView//FP//"), l);
  // The last element of the array is a last child too.
  EXPECT_NE(Joined(*TreeLevelPage(elements, "N-2")).find("L.png"), std::string::npos);
  EXPECT_NE(Joined(*TreeLevelPage(elements, "N-2")).find("value='Klocki'"), std::string::npos);
  // A leaf has no level: the caller fetches its products.
  EXPECT_FALSE(TreeLevelPage(elements, "FO"));
  // Answers of another shape read as no elements.
  EXPECT_TRUE(TreeElements(app::Json::object()).empty());
  EXPECT_TRUE(TreeElements(app::Json{{"wynik", "x"}}).empty());
}

TEST(BuildGroupTree, DepthFirstWithoutOrphansAndCycles) {
  const auto nodes = BuildGroupTree(TreeElements(Tree({{"A", "", "Top A"},
                                                       {"A1", "A", "Child 1"},
                                                       {"X", "missing", "Orphan"},
                                                       {"A11", "A1", "Grandchild"},
                                                       {"B", "", "Top B"},
                                                       {"C", "C", "Self parent"},
                                                       {"B", "B", "Loop"}})));
  ASSERT_EQ(nodes.size(), 2u);
  EXPECT_EQ(nodes[0].nazwa, "Top A");
  ASSERT_EQ(nodes[0].children.size(), 1u);
  ASSERT_EQ(nodes[0].children[0].children.size(), 1u);
  EXPECT_EQ(nodes[0].children[0].children[0].katid, "A11");
  // "B" names itself as its parent once: shown once below it, not descended into again.
  ASSERT_EQ(nodes[1].children.size(), 1u);
  EXPECT_TRUE(nodes[1].children[0].children.empty());
}

catalogue::OfferRow Product(const std::string& numer, double net, double vat, int ildec = 0) {
  catalogue::OfferRow row;
  row.NUMER = numer;
  row.SYMBOLUTF = "SYM-" + numer;
  row.NAZWAUTF = "Nazwa " + numer;
  row.JM = "szt";
  row.k_netto = net;
  row.VAT = vat;
  row.ILDEC = ildec;
  return row;
}

TEST(TreePartsPage, OfferProductsWithStockAndPrices) {
  const app::Json parts = {{"TREEPARTS", true},
                           {"wynik",
                            {{{"numer", "000001"}, {"sum", 12}},
                             {{"numer", "999999"}, {"sum", 3}},
                             {{"numer", "000002"}, {"sum", 0}}}}};
  const std::map<std::string, catalogue::OfferRow> offer = {{"000001", Product("000001", 10, 23)},
                                                            {"000002", Product("000002", 7.5, 0)}};
  const OfferLookup lookup = [&](const std::string& n) -> std::shared_ptr<const catalogue::OfferRow> {
    auto it = offer.find(n);
    return it == offer.end() ? nullptr : std::make_shared<catalogue::OfferRow>(it->second);
  };
  const std::string text = Joined(TreePartsPage(parts, lookup, {7, true, "PLN"}, {}));
  EXPECT_EQ(Count(text, "ACT:DO_SEL//"), 2);  // 999999 is not in the offer
  EXPECT_EQ(text.find("999999"), std::string::npos);
  EXPECT_NE(text.find("action='ACT:DO_SEL//000001//'"), std::string::npos);
  EXPECT_NE(text.find("&gt;10 szt"), std::string::npos);
  EXPECT_NE(text.find("\n -  szt\n"), std::string::npos);
  EXPECT_NE(text.find("10.00 PLN"), std::string::npos);
  EXPECT_NE(text.find("12.30 PLN"), std::string::npos);
  EXPECT_EQ(Count(text, "7.50 PLN"), 2);  // VAT 0: net and gross equal
  // Without prices the cells stay blank.
  const std::string hidden = Joined(TreePartsPage(parts, lookup, {7, false, "PLN"}, {}));
  EXPECT_EQ(hidden.find("PLN"), std::string::npos);
}

}  // namespace
}  // namespace zunar::vehicles
