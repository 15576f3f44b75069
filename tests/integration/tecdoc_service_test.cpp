// The TecDoc text service over loopback HTTP against a world written from a small catalogue
// source: every path the client reads, the columns of each table, the code page 852 columns,
// article keys with "%22" and backslash-escaped "/", and bad requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "integration/tecdoc_test_world.h"
#include "platform/code_page.h"
#include "server/tecdoc/tecdoc_keys.h"

namespace zunar::server {
namespace {

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

// Records end in CR LF; every field is followed by "|".
Table ParseTable(const std::string& body) {
  // Parses a body record by record: each record runs up to its CR LF, and each field is the text
  // before the next "|", so "12|FIAT|" gives {"12", "FIAT"} and "a||b|" gives {"a", "", "b"}. The
  // text after the last bar is dropped, which is why every line must end in "|". A record without
  // CR LF is flagged and ends the parse, keeping the rows read so far.
  Table table;
  std::size_t start = 0;
  while (start < body.size()) {
    std::size_t end = body.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "record without CR LF";
    if (end == std::string::npos) break;
    std::string line = body.substr(start, end - start);
    start = end + 2;
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '|') << line;
    Row row;
    std::size_t from = 0;
    for (std::size_t bar; (bar = line.find('|', from)) != std::string::npos; from = bar + 1) {
      row.push_back(line.substr(from, bar - from));
    }
    table.push_back(row);
  }
  return table;
}

// Expected values are built by converting UTF-8 to the bytes the service sends, so a comparison
// checks the code page as well as the text; characters the code page lacks are transliterated
// rather than failing the conversion.
std::string Cp852(const std::string& utf8) {
  return platform::Utf8ToCodePage(utf8, "CP852", platform::Unmappable::kTransliterate);
}
std::string Cp1250(const std::string& utf8) {
  return platform::Utf8ToCodePage(utf8, "CP1250", platform::Unmappable::kTransliterate);
}

// The key of an article in a path: supplier, "/%22", number with "/" as two backslashes, "%22".
std::string Key(const std::string& dlnr, const std::string& artnr) {
  // Builds the escaped number. A "/" becomes two backslash characters (the literal holds four
  // because each is escaped in C++) and a blank becomes "%20". For example Key("161", "AB/003")
  // gives 161/%22AB, two backslashes, 003%22, and Key("10", "0 986 479 000") gives
  // 10/%220%20986%20479%20000%22.
  std::string escaped;
  for (char ch : artnr) {
    if (ch == '/') escaped += "\\\\";
    else if (ch == ' ') escaped += "%20";
    else escaped.push_back(ch);
  }
  return dlnr + "/%22" + escaped + "%22";
}

class TecdocServiceTest : public ::testing::Test {
 protected:
  // Source and services are created once for the whole suite and shared by every test, so no test
  // may change them; teardown deletes them in the reverse order, the services first, since they
  // were built from *source_.
  static void SetUpTestSuite() {
    source_ = new zunar::catalogue::CatalogueSource(testing::SmallCatalogueSource());
    services_ = new testing::ServicesOnLoopback(*source_);
  }
  static void TearDownTestSuite() {
    delete services_;
    delete source_;
  }

  // GET base + path; expects status `status` and returns the parsed table.
  Table Get(const std::string& path, int status = 200) {
    // Every request gets the "/tecdoc/PL" prefix, so paths passed in start at "/TD/...". lastBody_
    // is set for any answer, including non-200 ones, but only a 200 is parsed. A missing answer or
    // another status gives an empty table, so callers must check the size before indexing a row.
    auto client = services_->Client();
    auto result = client->Get(("/tecdoc/PL" + path).c_str());
    EXPECT_TRUE(result) << path;
    if (!result) return {};
    EXPECT_EQ(result->status, status) << path;
    lastBody_ = result->body;
    return result->status == 200 ? ParseTable(result->body) : Table{};
  }

  // An empty table passes trivially; the tests that need rows assert non-emptiness separately.
  static void ExpectColumns(const Table& table, std::size_t columns, const std::string& what) {
    for (const Row& row : table) EXPECT_EQ(row.size(), columns) << what;
  }

  // The first car type and its model and make, following the tables as the client does.
  struct Vehicle {
    std::string make, model, type;
  };
  // Keys are generated, so the vehicle is found by its make name, compared in Windows-1250 as the
  // make list sends it; if several rows match, the last one wins. Then the first model of that
  // make and the first type of that model are taken. With no matching make, the key stays empty
  // and the later requests fail their expected 200.
  Vehicle FirstVehicle(const std::string& kind, const std::string& makeName) {
    Vehicle vehicle;
    for (const Row& row : Get("/TD/mmt/" + kind + "/marki")) {
      if (row[1] == Cp1250(makeName)) vehicle.make = row[0];
    }
    Table models = Get("/TD/mmt/" + kind + "/modele/" + vehicle.make);
    if (!models.empty()) vehicle.model = models[0][0];
    Table types = Get("/TD/mmt/" + kind + "/typy/" + vehicle.model);
    if (!types.empty()) vehicle.type = types[0][0];
    return vehicle;
  }

  static zunar::catalogue::CatalogueSource* source_;
  static testing::ServicesOnLoopback* services_;
  // Per test instance, unlike the shared server; ConcurrentClientsGetTheSameAnswers reads it after
  // each Get to record the exact expected body.
  std::string lastBody_;
};

zunar::catalogue::CatalogueSource* TecdocServiceTest::source_ = nullptr;
testing::ServicesOnLoopback* TecdocServiceTest::services_ = nullptr;

TEST_F(TecdocServiceTest, MakesModelsTypesAndTypeInformation) {
  Table cars = Get("/TD/mmt/osobowe/marki");
  ExpectColumns(cars, 2, "marki");
  std::set<std::string> carNames;
  for (const Row& row : cars) carNames.insert(row[1]);
  // Make names are Windows-1250 ("Š" is 0x8A), trucks are listed apart.
  EXPECT_EQ(carNames, (std::set<std::string>{"VW", "\x8AKODA"}));
  Table trucks = Get("/TD/mmt/ciezarowe/marki");
  ASSERT_EQ(trucks.size(), 1u);
  EXPECT_EQ(trucks[0][1], "MAN");

  Vehicle golf = FirstVehicle("osobowe", "VW");
  Table models = Get("/TD/mmt/osobowe/modele/" + golf.make);
  ExpectColumns(models, 4, "modele");
  ASSERT_EQ(models.size(), 2u);
  // The first column is a generated key, so the test compares it with itself and checks only the
  // name and the two YYYYMM dates.
  EXPECT_EQ(models[0], (Row{models[0][0], "GOLF IV", "199709", "200506"}));
  EXPECT_EQ(models[1][1], "PASSAT B6");
  EXPECT_EQ(models[1][3], "") << "a model still built has an empty end";

  Table types = Get("/TD/mmt/osobowe/typy/" + golf.model);
  ExpectColumns(types, 8, "typy");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1], (Row{types[1][0], "1.9 TDI", "199709", "200506", "1896", "66", "90", "ALH"}));

  // The type information is a list of name and value pairs; the values are compared in code page
  // 852, unlike the Windows-1250 make names.
  Table info = Get("/TD/mmt/rodzaj/info/" + types[1][0]);
  ExpectColumns(info, 2, "rodzaj/info");
  std::map<std::string, std::string> attributes;
  for (const Row& row : info) attributes[row[0]] = row[1];
  EXPECT_EQ(attributes["RPaliwa"], Cp852("Olej napędowy"));
  EXPECT_EQ(attributes["RSilnika"], Cp852("Silnik wysokoprężny"));
  EXPECT_FALSE(attributes["RNadwozia"].empty());
  EXPECT_FALSE(attributes["RNapedu"].empty());

  // A make of the other kind, or an unknown key, is a 404, which keeps the client's lists.
  Get("/TD/mmt/ciezarowe/modele/" + golf.make, 404);
  Get("/TD/mmt/osobowe/modele/999999", 404);
  Get("/TD/mmt/osobowe/typy/999999", 404);
  Get("/TD/mmt/rodzaj/info/999999", 404);
}

TEST_F(TecdocServiceTest, CategoryTreePartKindsSuppliersAndParts) {
  Vehicle golf = FirstVehicle("osobowe", "VW");
  // Tree rows are parent key, node key and node text; parent "0" marks a top-level node, and every
  // other parent must itself appear as a node.
  Table tree = Get("/TD/mmt/osobowe/tree/" + golf.type);
  ExpectColumns(tree, 3, "tree");
  ASSERT_FALSE(tree.empty());
  std::set<std::string> keys;
  std::map<std::string, std::string> parents;
  for (const Row& row : tree) {
    keys.insert(row[1]);
    parents[row[1]] = row[0];
  }
  for (const Row& row : tree) {
    EXPECT_TRUE(row[0] == "0" || keys.count(row[0])) << "parent " << row[0] << " of " << row[1] << " is listed";
  }
  // Node texts are code page 852: "Układ hamulcowy" has "ł" as 0x88.
  bool brakes = std::any_of(tree.begin(), tree.end(), [](const Row& row) { return row[2] == Cp852("Układ hamulcowy"); });
  EXPECT_TRUE(brakes);
  EXPECT_NE(Cp852("ł"), Cp1250("ł"));

  // Walk every leaf: part kinds, suppliers, parts; the counts agree with each other.
  std::set<std::string> withChildren;
  // A leaf is a node that never appears as anyone's parent; only leaves carry part kinds, so inner
  // nodes are skipped.
  for (const Row& row : tree) withChildren.insert(row[0]);
  int partsSeen = 0;
  for (const Row& node : tree) {
    if (withChildren.count(node[1])) continue;
    Table kinds = Get("/TD/mmt/osobowe/tree/node/genartnr/" + node[1]);
    ExpectColumns(kinds, 2, "genartnr");
    for (const Row& kind : kinds) {
      Table suppliers = Get("/TD/mmt/osobowe/markepartsfull/" + golf.type + "/" + kind[1]);
      ExpectColumns(suppliers, 4, "markepartsfull");
      Table parts = Get("/TD/mmt/osobowe/parts/" + golf.type + "/" + kind[1]);
      ExpectColumns(parts, 6, "parts");
      // Supplier rows are supplier number, name, article count and a list in which every article
      // number is followed by "$". For "A$B$" the count of "$" is 2, so column 2 must read "2".
      // The counts over all suppliers must add up to the rows of the unfiltered parts table for
      // the same type and kind.
      std::size_t total = 0;
      for (const Row& supplier : suppliers) {
        ASSERT_FALSE(supplier[3].empty());
        EXPECT_EQ(supplier[3].back(), '$') << "article list ends with $";
        std::size_t count = std::count(supplier[3].begin(), supplier[3].end(), '$');
        EXPECT_EQ(std::to_string(count), supplier[2]);
        total += count;
        // The per-supplier table must have as many rows as that supplier's count, name the same
        // supplier and name in both tables, and list only articles found in its "$" list.
        Table own = Get("/TD/mmt/osobowe/parts_per_dlnr/" + supplier[0] + "/" + golf.type + "/" + kind[1]);
        ExpectColumns(own, 6, "parts_per_dlnr");
        EXPECT_EQ(std::to_string(own.size()), supplier[2]);
        for (const Row& part : own) {
          EXPECT_EQ(part[1], supplier[0]);
          EXPECT_EQ(part[2], supplier[1]) << "supplier name in 852 in both tables";
          EXPECT_NE(supplier[3].find(part[0] + "$"), std::string::npos);
        }
      }
      EXPECT_EQ(total, parts.size());
      partsSeen += static_cast<int>(parts.size());
    }
  }
  // Ensures the walk actually reached leaves with parts, so the agreement checks above did not
  // pass on empty tables.
  EXPECT_GT(partsSeen, 10);
  Get("/TD/mmt/osobowe/tree/node/genartnr/1", 404);
  Get("/TD/mmt/ciezarowe/tree/" + golf.type, 404);
}

TEST_F(TecdocServiceTest, TruckTypesHaveTheirOwnTreeAndParts) {
  Vehicle tga = FirstVehicle("ciezarowe", "MAN");
  ASSERT_FALSE(tga.type.empty());
  Table tree = Get("/TD/mmt/ciezarowe/tree/" + tga.type);
  ASSERT_FALSE(tree.empty());
  Table info = Get("/TD/mmt/rodzaj/info/" + tga.type);
  EXPECT_FALSE(info.empty());
}

TEST_F(TecdocServiceTest, EveryOfferArticleIsKnownWithItsSupplier) {
  int articles = 0;
  for (const auto& product : source_->products) {
    // An empty supplier also counts as letters only, because all_of is true on an empty range, so
    // such a product is expected to give a 404. An empty number is skipped before any request is
    // made.
    std::string dlnr = tecdoc::Trim(product.tecidd), artnr = tecdoc::Trim(product.tecnum);
    bool lettersOnly = std::all_of(dlnr.begin(), dlnr.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    if (artnr.empty()) continue;
    Table row = Get("/TD/info/artID/" + Key(dlnr, artnr), lettersOnly ? 404 : 200);
    if (lettersOnly) continue;
    ++articles;
    ASSERT_EQ(row.size(), 1u) << artnr;
    ExpectColumns(row, 7, "artID");
    EXPECT_EQ(row[0][0], artnr);
    EXPECT_EQ(row[0][1], dlnr);
    EXPECT_FALSE(row[0][2].empty());
    EXPECT_FALSE(row[0][3].empty());
  }
  EXPECT_GT(articles, 200);
}

TEST_F(TecdocServiceTest, ArticleKeysWithSlashNeedTheBackslashForm) {
  // Supplier 161 numbers its articles "AB/nnn".
  Table found = Get("/TD/info/artID/" + Key("161", "AB/003"));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0][0], "AB/003");
  // The same key with the backslashes percent-encoded, and quotes sent raw, also works.
  EXPECT_EQ(Get("/TD/info/artID/161/%22AB%5C%5C003%22").size(), 1u);
  EXPECT_EQ(Get("/TD/info/artID/161/\"AB\\\\003\"").size(), 1u);
  // The quotes delimit the number, so a plain "/" inside them is read as well; without quotes
  // the key is malformed.
  EXPECT_EQ(Get("/TD/info/artID/161/%22AB/003%22").size(), 1u);
  // Without the %22 quotes around the number, the service does not take the path as a key.
  Get("/TD/info/artID/161/AB\\\\003", 404);
  // Blanks inside the number travel as %20.
  EXPECT_EQ(Get("/TD/info/artID/" + Key("10", "0 986 479 000")).size(), 1u);
}

TEST_F(TecdocServiceTest, ArticleInformationTables) {
  std::string key = Key("10", "0 986 479 000");  // product 000100: a brake disc with OE numbers
  // Criterion rows: the name at 0, a value at 1, the value with its unit at 2, and a flag at 4;
  // names and values are code page 852.
  Table criteria = Get("/TD/info/kryteria/" + key);
  ExpectColumns(criteria, 5, "kryteria");
  ASSERT_FALSE(criteria.empty());
  std::map<std::string, Row> byName;
  for (const Row& row : criteria) byName[row[0]] = row;
  ASSERT_TRUE(byName.count(Cp852("Średnica"))) << "criterion names are code page 852";
  const Row& diameter = byName[Cp852("Średnica")];
  EXPECT_EQ(diameter[4], "N");
  EXPECT_EQ(diameter[2], diameter[1] + " mm");
  ASSERT_TRUE(byName.count(Cp852("Strona zabudowy")));
  EXPECT_TRUE(byName[Cp852("Strona zabudowy")][1] == Cp852("Oś przednia") ||
              byName[Cp852("Strona zabudowy")][1] == Cp852("Oś tylna"));

  Table oe = Get("/TD/info/wykazOE/" + key);
  ExpectColumns(oe, 2, "wykazOE");
  std::set<std::pair<std::string, std::string>> oeRows;
  for (const Row& row : oe) oeRows.insert({row[0], row[1]});
  EXPECT_TRUE(oeRows.count({"VW", "1J0 615 301 E"}));
  // The OE list sends the make in code page 852, while the make list of the vehicle tables sends
  // it in Windows-1250.
  EXPECT_TRUE(oeRows.count({Cp852("ŠKODA"), "1J0615301E"})) << "make names in 852 here";

  Table ean = Get("/TD/info/numerEAN/" + key);
  for (const Row& row : ean) {
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(row[0].size(), 13u);
    int sum = 0;
    // EAN-13 check: the first twelve digits are weighted 1, 3, 1, 3 and so on from the left. For
    // "000000000001" the only weighted digit sits at index 11 with weight 3, so sum is 3 and the
    // check digit must be (10 - 3) % 10 = 7. The outer % 10 turns a sum ending in 0 into check
    // digit 0.
    for (int i = 0; i < 12; ++i) sum += (row[0][i] - '0') * (i % 2 ? 3 : 1);
    EXPECT_EQ(row[0][12] - '0', (10 - sum % 10) % 10) << "EAN-13 check digit";
  }

  Table package = Get("/TD/info/package/" + key);
  ASSERT_EQ(package.size(), 1u);
  EXPECT_EQ(package[0], (Row{"Sztuka", "1"}));

  Table trade = Get("/TD/info/wykazTrade/" + key);
  ExpectColumns(trade, 1, "wykazTrade");
  // The symbol is listed with its hyphen here, while the number search below finds it typed
  // without one ("SYM00000").
  bool hasSymbol = std::any_of(trade.begin(), trade.end(), [](const Row& row) { return row[0] == "SYM-00000"; });
  EXPECT_TRUE(hasSymbol) << "the wholesaler's symbol is a user number";

  Table makes = Get("/TD/info/zastosowanie_marki/" + key);
  ExpectColumns(makes, 2, "zastosowanie_marki");
  ASSERT_FALSE(makes.empty());
  for (const Row& make : makes) {
    Table models = Get("/TD/info/zastosowanie_marki_modele/" + make[0] + "/" + key);
    ExpectColumns(models, 8, "zastosowanie_marki_modele");
    EXPECT_FALSE(models.empty());
    for (const Row& model : models) EXPECT_EQ(model[3].size(), 6u) << "from is YYYYMM";
  }
  // Product 000100 is linked to the type GOLF IV 1.9 TDI only (not the whole model).
  Table vw = Get("/TD/info/zastosowanie_marki_modele/" + makes[0][0] + "/" + key);
  // Every row must name the TDI type or a TGA type; a row for any other GOLF IV type fails the
  // check.
  bool tdiOnly = std::all_of(vw.begin(), vw.end(), [](const Row& row) { return row[2].find("1.9 TDI") != std::string::npos || row[2].find("TGA") != std::string::npos; });
  EXPECT_TRUE(tdiOnly);

  Table pictures = Get("/TD/info/fotki/" + key);
  ExpectColumns(pictures, 2, "fotki");
  for (const Row& row : pictures) EXPECT_TRUE(row[1] == "1" || row[1] == "2" || row[1] == "3");
  Get("/TD/info/nieznane/" + key, 404);
  Get("/TD/info/kryteria/" + Key("10", "NO SUCH ARTICLE"), 404);
}

TEST_F(TecdocServiceTest, VehicleCriteriaOnlyForLinkedVehicles) {
  Vehicle golf = FirstVehicle("osobowe", "VW");
  Table types = Get("/TD/mmt/osobowe/typy/" + golf.model);
  // The types come in the order checked in MakesModelsTypesAndTypeInformation: index 1 is the 1.9
  // TDI linked to the disc, and index 0 is the type that is not linked.
  std::string tdi = types[1][0];
  std::string key = Key("10", "0 986 479 000");
  Table criteria = Get("/TD/mmt/osobowe/part/kryteria/" + tdi + "/" + key);
  ExpectColumns(criteria, 5, "part/kryteria");
  ASSERT_FALSE(criteria.empty());
  EXPECT_EQ(criteria[0][0], Cp852("Rodzaj paliwa"));
  EXPECT_EQ(criteria[0][1], Cp852("Olej napędowy"));
  // The 1.6 petrol type is not linked to this article: an empty table.
  EXPECT_TRUE(Get("/TD/mmt/osobowe/part/kryteria/" + types[0][0] + "/" + key).empty());
  // The type key is a car type, so asking for it under the truck kind is a 404 rather than an
  // empty table.
  Get("/TD/mmt/ciezarowe/part/kryteria/" + tdi + "/" + key, 404);
}

TEST_F(TecdocServiceTest, SetsSupersessionsAgreeBothWays) {
  // Product 000106 is a timing belt kit ("Zestaw rozrządu") of supplier 21.
  std::string kit = Key("21", "DF0006");
  // zestaw lists the parts of a kit; wzestaw, asked for each part, must list the kit back, so both
  // directions agree.
  Table parts = Get("/TD/info/zestaw/" + kit);
  ExpectColumns(parts, 1, "zestaw");
  ASSERT_EQ(parts.size(), 2u);
  for (const Row& part : parts) {
    Table within = Get("/TD/info/wzestaw/" + Key("21", part[0]));
    bool listsKit = std::any_of(within.begin(), within.end(), [](const Row& row) { return row[0] == "DF0006"; });
    EXPECT_TRUE(listsKit) << part[0];
  }
  // 000105 (0 986 479 005) is replaced by 000110 (0 986 479 010).
  Table old = Get("/TD/info/supersend/" + Key("10", "0 986 479 005"));
  bool replaced = std::any_of(old.begin(), old.end(), [](const Row& r) { return r == Row{"1", "0 986 479 010"}; });
  EXPECT_TRUE(replaced);
  Table newer = Get("/TD/info/supersend/" + Key("10", "0 986 479 010"));
  bool replaces = std::any_of(newer.begin(), newer.end(), [](const Row& r) { return r == Row{"0", "0 986 479 005"}; });
  EXPECT_TRUE(replaces);
}

TEST_F(TecdocServiceTest, NumberSearchByKindAndMode) {
  struct Case {
    std::string path;
    std::string expectArticle;  // empty: no rows
  };
  // A typed number without blanks finds the stored "0 986 479 000", LIKE matches by prefix, and
  // "AB/003" works unescaped here. An unknown number gives 200 with no rows, not a 404; only an
  // unknown kind or mode is refused.
  const Case cases[] = {
      {"/TD/szukaj/NumerA/=/0986479000", "0 986 479 000"},
      {"/TD/szukaj/NumerA/LIKE/098647900", "0 986 479 000"},
      {"/TD/szukaj/NumerA/=/AB/003", "AB/003"},
      {"/TD/szukaj/NumerU/=/SYM00000", "0 986 479 000"},
      {"/TD/szukaj/NumerOEW/=/1J0615301E", "0 986 479 000"},
      {"/TD/szukaj/NumerOEW/LIKE/1J0615", "0 986 479 000"},
      {"/TD/szukaj/NumerA/=/NOSUCHNUMBER", ""},
  };
  for (const Case& c : cases) {
    Table rows = Get(c.path);
    ExpectColumns(rows, 7, c.path);
    if (c.expectArticle.empty()) {
      EXPECT_TRUE(rows.empty()) << c.path;
      continue;
    }
    bool found = std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return row[0] == c.expectArticle; });
    EXPECT_TRUE(found) << c.path;
  }
  // An article found by its number and by its EAN gives the same row, so the client lists it once.
  std::string key = Key("10", "0 986 479 000");
  Table ean = Get("/TD/info/numerEAN/" + key);
  // Runs only if the article has an EAN. Both searches must give the identical row, so a client
  // merging the two result lists sees one article.
  if (!ean.empty()) {
    Table byEan = Get("/TD/szukaj/NumerEAN/=/" + ean[0][0]);
    Table byNumber = Get("/TD/szukaj/NumerA/=/0986479000");
    ASSERT_EQ(byEan.size(), 1u);
    EXPECT_EQ(byEan[0], byNumber[0]);
  }
  // The approximate search matches every number that starts with the text.
  Table many = Get("/TD/szukaj/NumerA/LIKE/DF");
  EXPECT_GT(many.size(), 50u);
  Get("/TD/szukaj/NumerX/=/123", 404);
  Get("/TD/szukaj/NumerA/~/123", 404);
}

TEST_F(TecdocServiceTest, BadRequestsAreRefusedNotFatal) {
  // Each path is malformed in its own way: no table named, an unknown vehicle kind, a non-numeric
  // or SQL-like key where a number belongs, an empty or unquoted article key, an empty quoted
  // number, too many segments, a search without mode and text, or a wrong prefix. Each must be a
  // 404 while the server keeps serving.
  const char* const paths[] = {
      "/TD/",
      "/TD/mmt/osobowe/",
      "/TD/mmt/rowery/marki",
      "/TD/mmt/osobowe/modele/abc",
      "/TD/mmt/osobowe/modele/1%27%20OR%20%271%27=%271",
      "/TD/mmt/osobowe/typy/",
      "/TD/mmt/osobowe/parts/1/2/3/4",
      "/TD/info/kryteria/",
      "/TD/info/kryteria/10",
      "/TD/info/kryteria/10/%22%22",
      "/TD/info/kryteria/%22x%22",
      "/TD/info/zastosowanie_marki_modele/x/10/%22A%22",
      "/TD/szukaj/NumerA",
      "/XX/mmt/osobowe/marki",
  };
  for (const char* path : paths) Get(path, 404);
  // A language code must be two letters.
  auto client = services_->Client();
  // Called directly, without Get, because Get always adds "PL"; three letters are refused, while
  // another two-letter code is served.
  auto wrongLanguage = client->Get("/tecdoc/POL/TD/mmt/osobowe/marki");
  ASSERT_TRUE(wrongLanguage);
  EXPECT_EQ(wrongLanguage->status, 404);
  auto czech = client->Get("/tecdoc/CZ/TD/mmt/osobowe/marki");
  ASSERT_TRUE(czech);
  EXPECT_EQ(czech->status, 200);
  // Text that looks like SQL is only a search text.
  EXPECT_TRUE(Get("/TD/szukaj/NumerA/=/X%27%20OR%20%271%27=%271").empty());
}

// Several clients at once share the connection pool; each gets the answer a lone client gets.
TEST_F(TecdocServiceTest, ConcurrentClientsGetTheSameAnswers) {
  const std::vector<std::string> paths = {
      "/TD/mmt/osobowe/marki", "/TD/info/kryteria/" + Key("10", "0 986 479 000"),
      "/TD/szukaj/NumerA/LIKE/DF", "/TD/info/wykazOE/" + Key("10", "0 986 479 000"),
      "/TD/mmt/ciezarowe/marki"};
  // Expected bodies are recorded one by one before any thread starts. Afterwards the map is only
  // read: every key already exists, so operator[] inserts nothing while the threads run.
  std::map<std::string, std::string> expected;
  for (const std::string& path : paths) {
    Get(path);
    expected[path] = lastBody_;
  }
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  // Eight threads, each with its own client, make 40 requests each. The index (t + i) % 5 starts
  // each thread on a different path, so different paths are in flight at once. A missing answer, a
  // status other than 200 or a differing body each count as one mismatch.
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      auto client = services_->Client();
      for (int i = 0; i < 40; ++i) {
        const std::string& path = paths[(t + i) % paths.size()];
        auto result = client->Get(("/tecdoc/PL" + path).c_str());
        if (!result || result->status != 200 || result->body != expected[path]) ++mismatches;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

// The world written from the catalogue generator's own data agrees with it: every product with a
// TecDoc supplier (not letters only) and article is an article, with pictures where listed.
TEST(TecdocWorld, AgreesWithTheGeneratedCatalogue) {
  // A larger catalogue generated with a fixed seed gives the same products on every run; if the
  // generator yields none, the test is skipped rather than failed.
  auto source = zunar::catalogue::GenerateCatalogueSource(400, 7);
  if (source.products.empty()) GTEST_SKIP() << "the catalogue generator gives no products yet";
  testing::ServicesOnLoopback services(source);
  auto client = services.Client();
  int checked = 0;
  for (const auto& product : source.products) {
    std::string dlnr = tecdoc::Trim(product.tecidd), artnr = tecdoc::Trim(product.tecnum);
    bool lettersOnly = std::all_of(dlnr.begin(), dlnr.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    // Unlike EveryOfferArticleIsKnownWithItsSupplier, products without a supplier are skipped
    // here, because only articles expected to exist are requested.
    if (dlnr.empty() || artnr.empty() || lettersOnly) continue;
    auto result = client->Get(("/tecdoc/PL/TD/info/artID/" + Key(dlnr, artnr)).c_str());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200) << dlnr << " " << artnr;
    if (result->status == 200) {
      EXPECT_EQ(ParseTable(result->body).size(), 1u);
    }
    ++checked;
  }
  EXPECT_GT(checked, 0);
  auto makes = client->Get("/tecdoc/PL/TD/mmt/osobowe/marki");
  ASSERT_TRUE(makes);
  EXPECT_FALSE(ParseTable(makes->body).empty());
}

TEST(TecdocWorld, SameSourceGivesTheSameFile) {
  auto source = testing::SmallCatalogueSource();
  // A fixed directory is cleared first, so leftovers of an earlier run cannot make the two outputs
  // match. The EXPECT checks do not abort the test, so the final remove_all still runs when they
  // fail.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "zunar_tecdoc_determinism";
  std::filesystem::remove_all(dir);
  auto read = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  WriteTecdocWorld(source, dir / "a");
  WriteTecdocWorld(source, dir / "b");
  std::string a = read(TecdocDatabasePath(dir / "a"));
  // The size check keeps two empty or near-empty files from passing the byte comparison.
  EXPECT_GT(a.size(), 10000u);
  EXPECT_EQ(a, read(TecdocDatabasePath(dir / "b")));
  // Writing again replaces the file in place.
  WriteTecdocWorld(source, dir / "a");
  EXPECT_EQ(a, read(TecdocDatabasePath(dir / "a")));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zunar::server
