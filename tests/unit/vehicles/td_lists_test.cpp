// The vehicle window's, parts list's and number search's logic on small tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/vehicles/td_criteria.h"
#include "core/vehicles/td_history.h"
#include "core/vehicles/td_item_pages.h"
#include "core/vehicles/td_number_search.h"
#include "core/vehicles/td_parts.h"
#include "core/vehicles/td_suppliers.h"
#include "core/vehicles/td_text.h"
#include "core/vehicles/td_vehicle.h"
#include "support/temp_dir.h"

namespace zunar::vehicles {
namespace {

// Renders the page to its HTML text so the tests can search it.
std::string Html(views::THTmlPage& page) { return page.HtmlText(); }

// Counts the occurrences of what in text. Searching resumes one character past each hit, so
// overlapping hits are counted too.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The key is the supplier number, "/%22", the article number and "%22". Each "/" inside the number
// becomes two backslashes.
TEST(TdText, ArticleKeysAndAddressPieces) {
  // The "/" of an article number travels as two backslashes inside "%22"; the rest as it is (the
  // request escapes the blanks), Windows-1250 bytes included.
  EXPECT_EQ(TdArticleKey("30", "0 986/AB.1"), "30/%220 986\\\\AB.1%22");
  EXPECT_EQ(TdArticleKey("30", "\xA3\xA5"), "30/%22\xA3\xA5%22");
  // A file name or a password stays one piece of the address.
  EXPECT_EQ(PercentEncodedPiece("../A B/c"), "%2E%2E%2FA%20B%2Fc");
  EXPECT_EQ(PercentEncodedPiece("u:p@h"), "u%3Ap%40h");
  EXPECT_EQ(PercentEncodedPiece("0986-AB_1~"), "0986-AB_1~");
}

// A YYYYMM value becomes YYYY/MM, and an empty end or "0" leaves the period open.
TEST(TdVehicle, EntriesShowPeriods) {
  EXPECT_EQ(TdPeriod("200405", ""), "[2004/05 - ]");
  EXPECT_EQ(TdPeriod("200405", "0"), "[2004/05 - ]");
  EXPECT_EQ(TdPeriod("199709", "200305"), "[1997/09 - 2003/05]");
  // The first column (7) is dropped. The two date columns merge into one period, and every piece
  // ends with "//".
  TTDOnLineTable types = TTDOnLineTable::CreateFromRaw("|", "7|1.9 TDI|199709|200305|1896|66|90|AGR|");
  EXPECT_EQ(TdTypeEntry(types), "1.9 TDI//[1997/09 - 2003/05]//1896//66//90//AGR//");
}

// The entry's third piece gets " [ccm]" and its fifth " [kM]". The attributes come from the
// name|value rows of the info table.
TEST(TdVehicle, TypeInformationPageTakesAttributesFromTheTable) {
  TTDOnLineTable info = TTDOnLineTable::CreateFromRaw("|", "RPaliwa|Benzyna|\nRNadwozia|Kombi|");
  views::THTmlPage page = BuildTypeInfoPage("1.9 TDI//[..]//1896//66//90//AGR//", info, {});
  const std::string html = Html(page);
  EXPECT_NE(html.find("1896 [ccm]"), std::string::npos);
  EXPECT_NE(html.find("90 [kM]"), std::string::npos);
  EXPECT_NE(html.find("Kombi"), std::string::npos);
  // A label whose attribute the table lacks is still drawn, with an empty value.
  EXPECT_NE(html.find("Rodzaj napędu :"), std::string::npos);  // absent attribute: empty value
  // With a failed answer in place of the info table, the attribute labels are left out altogether.
  TTDOnLineTable none = TTDOnLineTable::FromAnswer("|", false, "");
  views::THTmlPage bare = BuildTypeInfoPage("a//b//1//2//3//X//", none, {});
  EXPECT_EQ(Html(bare).find("Rodzaj paliwa"), std::string::npos);
}

// Rows are parent|key|text, and parent 0 marks a top node. The row under the unknown parent 99 is
// dropped from both the tree and the item list.
TEST(TdVehicle, TreeDropsOrphansAndListsItemsDepthFirst) {
  TTDOnLineTable table = TTDOnLineTable::CreateFromRaw(
      "|", "0|1|Silnik|\n1|11|Filtry|\n11|111|Filtr oleju|\n99|5|Sierota|\n0|2|Hamulce|\n1|12|Paski|");
  std::vector<TdTreeItem> items;
  std::vector<TdTreeNode> tops = BuildTdTree(table, items);
  ASSERT_EQ(tops.size(), 2u);
  ASSERT_EQ(tops[0].children.size(), 2u);
  EXPECT_EQ(tops[0].children[0].children[0].text, "Filtr oleju");
  std::vector<std::string> keys;
  for (const auto& item : items) keys.push_back(item.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"11", "111", "12", "1", "2"}));

  // A two-letter text finds nothing, even though "Filtry" contains it. Three letters match without
  // regard to case.
  EXPECT_TRUE(SearchTreeItems(items, "fi").empty());
  EXPECT_EQ(SearchTreeItems(items, "FIL").size(), 2u);
  EXPECT_EQ(SearchTreeItems(items, "oLe").size(), 1u);
}

// The rows where key 1 names itself as parent add nothing: the tree still has one top node and one
// item.
TEST(TdVehicle, TreeSurvivesANodeThatIsItsOwnParent) {
  TTDOnLineTable table = TTDOnLineTable::CreateFromRaw("|", "0|1|A|\n1|1|A again|\n1|1|A again|");
  std::vector<TdTreeItem> items;
  EXPECT_EQ(BuildTdTree(table, items).size(), 1u);
  EXPECT_EQ(items.size(), 1u);
  // Repeated rows on every level of a chain would double the branch at each level.
  std::string chain = "0|k0|top|\n";
  // Forty levels, each row given twice. Without de-duplication the branch would double at each
  // level.
  for (int i = 0; i < 40; ++i) {
    const std::string row = "k" + std::to_string(i) + "|k" + std::to_string(i + 1) + "|x|\n";
    chain += row + row;
  }
  TTDOnLineTable chained = TTDOnLineTable::CreateFromRaw("|", chain);
  BuildTdTree(chained, items);
  // The chain has 81 rows, so the limit is 341 items, far below the 2^40 that doubling would
  // reach.
  EXPECT_LE(items.size(), 4 * chained.RowCount() + 17);
}

// The db folder does not exist yet. Exists reports false and Load gives an empty list without
// failing.
TEST(TdHistory, AVehicleIsStoredOnce) {
  testing::TempDir dir;
  TdHistoryFile file(std::filesystem::path(dir.path()) / "db" / "history.db3");
  EXPECT_FALSE(file.Exists());
  EXPECT_TRUE(file.Load().empty());
  TdVehicleRecord record{0, "5", "1001", "10001", "VW//Golf//[1997/09 - ]//1.9 TDI//[..]//1896//66//90//AGR"};
  // The Id joins CarTypeIndex with the three keys, using dots.
  EXPECT_EQ(record.Id(), "0.5.1001.10001");
  ASSERT_TRUE(file.Store(record));
  // Storing the same Id again keeps one entry. A new CarTypeIndex gives a new Id, so the third
  // store adds a second entry.
  ASSERT_TRUE(file.Store(record));
  record.CarTypeIndex = 1;
  ASSERT_TRUE(file.Store(record));
  auto entries = file.Load();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].opis, record.opis);
  const TdVehicleRecord back = TdVehicleRecord::FromJson(app::ParseJsonObject(entries[1].json));
  EXPECT_EQ(back.CarTypeIndex, 1);
  EXPECT_EQ(back.typ, "10001");
  // HistoryParts splits on "//" and pads a short text, so index 5 of "a//b" gives an empty string
  // instead of failing.
  EXPECT_EQ(HistoryParts(record.opis)[8], "AGR");
  EXPECT_EQ(HistoryParts("a//b")[5], "");
}

TEST(TdSuppliers, StockedSuppliersComeFirstAndEmptyKindsHaveNoHeading) {
  TTDOnLineTable none = TTDOnLineTable::CreateFromRaw("|", "");
  // With no suppliers, even the kind's heading line is left out.
  EXPECT_TRUE(SupplierLinesOfKind("7", "Klocki", none, nullptr).empty());

  TTDOnLineTable suppliers =
      TTDOnLineTable::CreateFromRaw("|", "30|BOSCH|2|A1$A2$|\n10|ATE|1|B1$|\n20|CHAMPION|1|C1$|");
  // Only supplier 20 has stock; it counts one hit per article number.
  auto hits = [](const std::string& dlnr, const std::vector<std::string>& artnrs) {
    return dlnr == "20" ? static_cast<int>(artnrs.size()) : 0;
  };
  // After the heading, the stocked supplier comes first. Suppliers 10 and 30 follow, even though
  // 30 was first in the table.
  std::vector<std::string> lines = RegroupSupplierLines(SupplierLinesOfKind("7", "Klocki", suppliers, hits));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "#//7//Klocki//");
  EXPECT_EQ(lines[1], "@//20//CHAMPION//1//0CHAMPION//");
  EXPECT_EQ(lines[2].substr(0, 6), "@//10/");
  EXPECT_EQ(lines[3].substr(0, 6), "@//30/");
  views::THTmlPage page = BuildSuppliersPage(lines, {});
  const std::string html = Html(page);
  // Only the one stocked supplier is marked 'yes'.
  EXPECT_EQ(Count(html, "class='yes'"), 1);
  EXPECT_NE(html.find("ACT:GET_PARTS_PER_DLNR//7//30//Klocki//2//"), std::string::npos);
  EXPECT_NE(html.find("ACT:GET_PARTS//7//Klocki//"), std::string::npos);
  // The trailing "$" yields no empty article.
  EXPECT_EQ(SplitArticleList("A$B$"), (std::vector<std::string>{"A", "B"}));
}

// Each line is article//name//value//type.
TEST(TdCriteria, SingleValueCriteriaArePrunedAndBoxesCombine) {
  // A: 1 for X and Y, 2 for Z; B: x for X, y for Y and Z; C the same for all.
  std::vector<std::string> lines = {"X//A//1//N//", "Y//A//1//N//", "Z//A//2//N//", "X//B//x//X//",
                                    "Y//b//Y//X//", "Z//B//y//X//", "X//C//c//X//", "Y//C//c//X//"};
  // Four keys remain: A=1, A=2, B=x and B=y. C is dropped because every article has the same
  // value.
  std::vector<TdCriterionKey> keys = GroupCriteria(lines);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].name + "=" + keys[0].value + ":" + keys[0].articles, "A=1:\"X\",\"Y\"");
  EXPECT_EQ(keys[3].articles, "\"Y\",\"Z\"");  // "b//Y" and "B//y" are one key

  // Values of different criteria intersect: A=1 and B=x leave only X. Values of one criterion
  // unite: A=1 or A=2 gives Z, X and Y.
  EXPECT_EQ(ApplyCriteriaFilter({{"A;-;1", "\"X\",\"Y\""}, {"B;-;x", "\"X\""}}), (std::vector<std::string>{"X"}));
  EXPECT_EQ(ApplyCriteriaFilter({{"A;-;1", "\"X\",\"Y\""}, {"A;-;2", "\"Z\""}}),
            (std::vector<std::string>{"Z", "X", "Y"}));
  EXPECT_TRUE(ApplyCriteriaFilter({}).empty());

  // Each box is named name;-;value, and the dropped criterion C gets none.
  views::THTmlPage page = BuildCriteriaPage(keys, "Klocki", {});
  const std::string html = Html(page);
  EXPECT_EQ(html.find("C;-;"), std::string::npos);
  EXPECT_NE(html.find("name='A;-;1'"), std::string::npos);
  EXPECT_NE(html.find("action='ALL'"), std::string::npos);
}

// Each row is name|value|text|number|type.
TEST(TdCriteria, CriterionLinesTakeTheValueByType) {
  TTDOnLineTable t = TTDOnLineTable::CreateFromRaw("|", "Średnica|280|280 mm|1|A|\nStrona|L|lewa|2|K|");
  EXPECT_EQ(CriterionLine("X1", t).substr(0, 4), "X1//");
  // For type A the line carries the text column "280 mm" and keeps A as its type.
  EXPECT_NE(CriterionLine("X1", t).find("280 mm//A//"), std::string::npos);
  // CriterionLine reads the table's current row, so Next moves it to the second one.
  t.Next();
  // For type K the line carries the raw value L and writes X as its type.
  EXPECT_EQ(CriterionLine("X1", t), "X1//Strona//L//X//");
}

TEST(TdParts, OfferArticlesComeFirstWithPricesAndButtons) {
  TTDOnLineTable table =
      TTDOnLineTable::CreateFromRaw("|", "A1|30|BOSCH|1|2|Opis A|\nB2|30|BOSCH|1|2|Opis B|\nC3|30|BOSCH|1|2|Opis C|");
  // A1 is not in the offer. B2 and C3 are, and only C3 has ZAM set.
  auto find = [](const std::string& dlnr, const std::string& artnr) -> std::optional<catalogue::OfferRow> {
    if (dlnr != "30" || artnr == "A1") return std::nullopt;
    catalogue::OfferRow row;
    row.NUMER = artnr == "B2" ? "000002" : "000003";
    row.NAZWA = "Klocki";
    row.k_netto = 100;
    row.VAT = 23;
    row.ZAM = artnr == "C3";
    return row;
  };
  auto stock = [](const std::string& numer) { return numer == "000003"; };
  // Each matched row gains the offer number, name, net price, gross price and two flags, the
  // second from stock. 100 net at 23% VAT gives 123.00. Rows in stock come first, then the other
  // matched rows, and unmatched rows last and unchanged.
  std::vector<std::string> rows = MatchPartsWithOffer(table, kVehiclePartsFields, find, stock);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "C3|30|BOSCH|1|2|Opis C|000003|Klocki|100.00|123.00|1|1|");
  EXPECT_EQ(rows[2], "A1|30|BOSCH|1|2|Opis A|");
  // The page is then drawn from the matched rows instead of the raw answer.
  table.Results() = rows;

  TdPartsPageOptions options;
  options.nazwa = "Klocki hamulcowe";
  options.currency = "PLN";
  options.carTypeIndex = 0;
  options.typeKey = "10001";
  views::THTmlPage page = BuildPartsPage(table, options, {});
  const std::string html = Html(page);
  // Every row gets DO_i, only the two offer rows get DO_z, and only C3 gets DO_zam.
  EXPECT_EQ(Count(html, "name='DO_i'"), 3);
  EXPECT_EQ(Count(html, "name='DO_z'"), 2);
  EXPECT_EQ(Count(html, "name='DO_zam'"), 1);
  EXPECT_EQ(Count(html, "Cena katalogowa : 100.00 / 123.00 PLN"), 2);
  EXPECT_LT(html.find("C3"), html.find("B2"));  // in stock first
  EXPECT_LT(html.find("B2"), html.find("A1"));

  // Once outs is set, only the numbers listed are drawn, matched regardless of case. An empty list
  // draws none.
  options.outs = std::vector<std::string>{"a1"};
  views::THTmlPage filtered = BuildPartsPage(table, options, {});
  EXPECT_EQ(Count(Html(filtered), "name='DO_i'"), 1);
  options.outs = std::vector<std::string>{};
  views::THTmlPage empty = BuildPartsPage(table, options, {});
  EXPECT_EQ(Count(Html(empty), "name='DO_i'"), 0);
}

TEST(TdNumberSearch, TextPathsAndMerging) {
  // Blanks, '-', '.', '_' and ',' are removed.
  EXPECT_EQ(TdSearchText("0 986-4B.2_7,X"), "09864B27X");
  EXPECT_EQ(TdSearchPath(TdNumberKind::Ean, false, "590"), "/TD/szukaj/NumerEAN/=/590");
  // The text as typed: the request escapes only its blanks and what would end the path.
  EXPECT_EQ(TdSearchPath(TdNumberKind::Oe, true, "1K0/A"), "/TD/szukaj/NumerOEW/LIKE/1K0/A");

  TTDOnLineTable a = TTDOnLineTable::CreateFromRaw("|", "B1|30|BOSCH|x|1||y|\nA1|30|BOSCH|x|1||y|");
  TTDOnLineTable ean = TTDOnLineTable::CreateFromRaw("|", "a1|30|bosch|X|1||Y|");
  // Null tables are skipped. Rows that differ only in case count as one, so the lowercase copy of
  // A1 adds nothing. The merged rows come out with A1 before B1.
  std::vector<std::string> merged = MergeSearchRows({&a, nullptr, nullptr, &ean});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].substr(0, 2), "A1");

  views::THTmlPage page = BuildTooManyPage(100);
  EXPECT_NE(Html(page).find("Zbyt wiele wyników zapytania 99"), std::string::npos);
}

TEST(TdItemPages, DownloadedFilesStayInTheTempFolderAndAddressesAreEncoded) {
  const std::filesystem::path temp = "/tmp/x/temp";
  // Every '.' and '/' becomes '_', so "../../" turns into six underscores and the file cannot
  // leave temp. An empty name becomes "_". The flag chooses .jpg or .pdf.
  EXPECT_EQ(TdMediaLocalPath(temp, "../../etc/passwd", true), temp / "______etc_passwd.jpg");
  EXPECT_EQ(TdMediaLocalPath(temp, "", false), temp / "_.pdf");
  // The kind picks the folder: 1 gives bmp, 3 gives jpg and 5 gives pdf. The supplier number is
  // padded to four digits, and longer numbers are kept whole. Kind 1 still gets a .jpg file, and
  // the name is percent-encoded.
  EXPECT_EQ(TdMediaUrl("https://h/tdfoto/", "3", "30", "a b"), "https://h/tdfoto/jpg0030/a%20b.jpg");
  EXPECT_EQ(TdMediaUrl("b/", "1", "12345", "x"), "b/bmp12345/x.jpg");
  EXPECT_EQ(TdMediaUrl("b/", "5", "7", "../x"), "b/pdf0007/%2E%2E%2Fx.pdf");
  // A YYYYMM value becomes YYYY.MM, and a period with an end is joined with '-'.
  EXPECT_EQ(TdModelPeriod("200405", ""), "2004.05");
  EXPECT_EQ(TdModelPeriod("200405", "201012"), "2004.05-2010.12");
}

TEST(TdItemPages, SetElementsOutsideTheOfferHaveNoChooseButton) {
  TdItemInfoTables t{TTDOnLineTable::CreateFromRaw("|", "5901234567890|"), TTDOnLineTable::FromAnswer("|", false, ""),
                     TTDOnLineTable::CreateFromRaw("|", "1|OLD-1|"), TTDOnLineTable::CreateFromRaw("|", "P1|\nP2|"),
                     TTDOnLineTable::CreateFromRaw("|", ""), TTDOnLineTable::CreateFromRaw("|", ""), std::nullopt};
  // Of the set elements P1 and P2, only P2 is in the offer, so it alone gets a Wybierz button
  // carrying its offer number.
  auto find = [](const std::string& artnr) -> std::optional<std::string> {
    if (artnr == "P2") return std::string("000042");
    return std::nullopt;
  };
  views::THTmlPage page = BuildItemInfoPage(t, find, {});
  const std::string html = Html(page);
  EXPECT_EQ(Count(html, "Wybierz"), 1);
  EXPECT_NE(html.find("ACT:DO_SEL//000042//"), std::string::npos);
  EXPECT_NE(html.find("Został zastąpiony przez artykuł"), std::string::npos);
  // No packing unit is drawn here.
  EXPECT_EQ(html.find("Jednostka pakowania"), std::string::npos);
}

}  // namespace
}  // namespace zunar::vehicles

namespace zunar::vehicles {
namespace {

TEST(TdParts, SearchRowsKeepTheirOrderAndCarryNoVehicle) {
  // Number-search rows: stocked rows first as matched, the others after them, drawn unsorted.
  TTDOnLineTable table = TTDOnLineTable::CreateFromRaw(
      "|", "Z9|30|BOSCH|Filtr|1||oleju|\nA1|30|BOSCH|Filtr|1||powietrza|000001|Filtr|1.00|1.23|0|0|");
  TdPartsPageOptions options;
  // With these fields and no sorting, the rows are drawn in table order, so the unmatched Z9 stays
  // before the matched A1.
  options.baseFields = kSearchRowFields;
  options.sortByAvailability = false;
  options.carTypeIndex = 0;  // ignored for search rows
  views::THTmlPage page = BuildPartsPage(table, options, {});
  const std::string html = page.HtmlText();
  EXPECT_LT(html.find("Z9"), html.find("A1"));
  // Search rows belong to no vehicle, so the page carries no vehicle index.
  EXPECT_EQ(html.find("tdcarindex"), std::string::npos);
  EXPECT_NE(html.find("Filtr oleju"), std::string::npos);
  // The matched row's offer number and prices come from the columns after the search fields.
  EXPECT_NE(html.find("name='uninum' value='000001'"), std::string::npos);
  EXPECT_NE(html.find("Cena katalogowa : 1.00 / 1.23"), std::string::npos);
}

}  // namespace
}  // namespace zunar::vehicles
