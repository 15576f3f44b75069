// Prices and stock of a product, stock everywhere, replacements, availability, the trees and the
// catalogue update files.
#include "support/server_fixture.h"

#include <openssl/evp.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstdio>

namespace zunar::testing {
namespace {

using nlohmann::json;

// Adds two helpers to the shared server fixture: Info reads one product through a new order
// session, and Md5 hashes downloaded files so they can be compared with the manifest.
class ProductsTest : public ServerTest {
 protected:
  // An empty sessionId makes each call open a new session, which the server must return; the
  // result is the productInfo object, which is empty for an unknown product.
  json Info(const std::string& uni, const std::string& klient = "100001", const std::string& pass = "DEMO") {
    json a = PostJson("/DOS2/", Dane(klient, pass, {{"langid", "PL"}, {"sessionId", ""}, {"uni", uni}}));
    EXPECT_FALSE(a.value("sessionId", "").empty());
    return a["getProductsInfoResponse"]["productInfoList"]["productInfo"];
  }
  static std::string Md5(const std::string& bytes) {
    unsigned char md[16];
    unsigned int len = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr);
    char hex[33];
    // snprintf with size 3 writes two uppercase hex digits plus a terminator, and the next byte's
    // digits overwrite that terminator; the string keeps only the 32 digits, e.g. byte 0x0A gives
    // "0A".
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", md[i]);
    return std::string(hex, 32);
  }
};

TEST_F(ProductsTest, ProductInfoHasPricesAndStockPerWarehouse) {
  json p = Info("000001");
  ASSERT_EQ(p["id"], "000001");
  for (const char* m : {"currency", "priceCatExclTax", "priceCatInclTax", "hasDeposit", "depositPriceExclTax",
                        "depositPriceInclTax", "unit", "tax"})
    EXPECT_TRUE(p.contains(m)) << m;
  json stock = p["stockInfoList"]["stockInfo"];
  // The entries come in a fixed order: the first three can be ordered from, and the fourth is only
  // shown.
  ASSERT_EQ(stock.size(), 4u);  // three warehouses to order from, one to look at
  for (const auto& s : stock)
    for (const char* m : {"warehouseId", "quantityShow", "quantity", "priceExclTax", "priceInclTax",
                          "quantityMultiplier", "viewOnly"})
      EXPECT_TRUE(s.contains(m)) << m;
  EXPECT_EQ(stock[0]["viewOnly"], "0");
  EXPECT_EQ(stock[3]["viewOnly"], "1");
  double net = p["priceCatExclTax"], gross = p["priceCatInclTax"];
  // The gross price must be the net price plus tax, which arrives as a string; e.g. net 10.00 with
  // tax "23" gives 12.30, and the 0.011 margin allows each price to be rounded to cents.
  EXPECT_NEAR(gross, net * (100 + std::stoi(p["tax"].get<std::string>())) / 100, 0.011);
}

TEST_F(ProductsTest, SomeProductsHaveDepositsMultiplesAndExternalStock) {
  bool deposit = false, multiple = false, external = false;
  // Numbers are zero-padded to six digits (7 becomes "000007"); the scan stops early once all
  // three features have been seen, or after 300 products.
  for (int i = 1; i <= 300 && !(deposit && multiple && external); ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", i);
    json p = Info(uni);
    // A deposit counts only when the flag is 1 and the deposit price is positive.
    deposit |= p["hasDeposit"] == 1 && p["depositPriceExclTax"].get<double>() > 0;
    json first = p["stockInfoList"]["stockInfo"][0];
    multiple |= first["quantityMultiplier"].get<int>() > 1;
    if (first.contains("externalStockInfo")) {
      external = true;
      for (const char* m : {"warehouseShow", "deliveryTimeShow", "quantityShow"})
        EXPECT_TRUE(first["externalStockInfo"].contains(m)) << m;
    }
  }
  EXPECT_TRUE(deposit);
  EXPECT_TRUE(multiple);
  EXPECT_TRUE(external);
}

TEST_F(ProductsTest, CustomerTermsShapeTheAnswer) {
  json eur = Info("000001", "100007", "EURO");
  EXPECT_EQ(eur["currency"], "EUR");
  json pln = Info("000001");
  EXPECT_LT(eur["priceCatExclTax"].get<double>(), pln["priceCatExclTax"].get<double>());
  json single = Info("000001", "100006", "JEDENMAG");
  ASSERT_EQ(single["stockInfoList"]["stockInfo"].size(), 1u);
  std::string show = single["stockInfoList"]["stockInfo"][0]["quantityShow"];
  int q = single["stockInfoList"]["stockInfo"][0]["quantity"];
  // This account shows quantities coarsely: 0 becomes "-", anything above 10 becomes ">10", and
  // otherwise the exact count is shown, e.g. 7 gives "7".
  EXPECT_EQ(show, q == 0 ? "-" : q > 10 ? ">10" : std::to_string(q));  // this account's display mode
}

TEST_F(ProductsTest, UnknownProductsGetNoProductInfo) {
  // A made-up number, an empty number and a string shaped like SQL must all yield an empty object
  // rather than an error or every product.
  for (const char* uni : {"XXXXXX", "", "' OR 1=1 --"}) {
    json p = Info(uni);
    EXPECT_TRUE(p.is_object() && p.empty()) << uni;
  }
  EXPECT_EQ(PostJson("/DOS/", Demo({{"langid", "PL"}, {"wszystkiemagazyny", 1}, {"uni", "XXXXXX"}}))["DOS"], false);
  EXPECT_EQ(PostJson("/DOZ/", Demo({{"langid", "PL"}, {"uni", "XXXXXX"}}))["DOZ"], false);
  // ISORNOT takes HTTP basic credentials as well as the klient field.
  client_.SetBasicAuth("100001", "DEMO");
  json isornot = PostJson("/ISORNOT/", {{"klient", "100001"}, {"towar", "XXXXXX"}, {"mglist", "01,02,03"}});
  EXPECT_EQ(isornot["ISORNOT"], false);
}

TEST_F(ProductsTest, StockEverywhereListsEveryWarehouse) {
  json a = PostJson("/DOS/", Demo({{"langid", "PL"}, {"wszystkiemagazyny", 1}, {"uni", "000002"}}));
  ASSERT_EQ(a["DOS"], true);
  json mg = a["towar0"][0]["towar"][0]["mg"];
  ASSERT_GE(mg.size(), 4u);
  for (const auto& w : mg) {
    EXPECT_EQ(w["symbol"].get<std::string>().size(), 2u);
    EXPECT_TRUE(w["ilosc"].is_string());
  }
}

TEST_F(ProductsTest, ReplacementsCarryPricesAndStock) {
  int withReplacements = 0;
  for (int i = 1; i <= 60; ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", i);
    json a = PostJson("/DOZ/", Demo({{"langid", "PL"}, {"uni", uni}}));
    ASSERT_EQ(a["DOZ"], true);
    for (const auto& r : a["towar0"][0]["towar"]) {
      ++withReplacements;
      for (const char* m : {"uni", "symbol", "nazwa", "waluta", "vat", "stan", "mg"}) EXPECT_TRUE(r.contains(m)) << m;
      EXPECT_NE(r["uni"], uni);
      std::string cena = r["mg"][0]["cena"];
      EXPECT_NE(cena.find('.'), std::string::npos);
    }
  }
  EXPECT_GT(withReplacements, 0);
}

TEST_F(ProductsTest, AvailabilityCountsOnlyTheCustomersWarehouses) {
  json all = PostJson("/DOS/", Demo({{"langid", "PL"}, {"wszystkiemagazyny", 1}, {"uni", "000003"}}));
  // A single-warehouse account's mglist is one symbol, so it can be matched directly against a
  // warehouse symbol.
  std::string own = PostJson("/ATH/", {{"klient", "100006"}, {"pass", ClientPasswordDigest("JEDENMAG")}})["mglist"];
  double ownStock = 0;
  std::string everyWarehouse;
  for (const auto& w : all["towar0"][0]["towar"][0]["mg"]) {
    if (w["symbol"] == own) ownStock = std::stod(w["ilosc"].get<std::string>());
    // This builds a comma-joined list of every warehouse symbol, e.g. "01,02,03,04", to check that
    // the server keeps only the customer's own warehouses.
    everyWarehouse += (everyWarehouse.empty() ? "" : ",") + w["symbol"].get<std::string>();
  }
  client_.SetBasicAuth("100006", "JEDENMAG");
  json one = PostJson("/ISORNOT/", {{"klient", "100006"}, {"towar", "000003"}, {"mglist", everyWarehouse}});
  EXPECT_EQ(one["ISORNOT"], true);
  EXPECT_DOUBLE_EQ(one["ilosc"].get<double>(), ownStock);  // 100006 orders from one warehouse only
  client_.SetBasicAuth("999999", "JEDENMAG");
  // An unknown customer in the basic credentials is refused outright with 401.
  EXPECT_EQ(client_.Post("/ISORNOT/", {{"klient", "999999"}, {"towar", "000003"}}).status, 401);
}

// Stock sums and the trees only for a customer: anonymous, unknown and wrong logins are refused.
TEST_F(ProductsTest, TreesAnswerOnlyACustomer) {
  const json parts = {{"mglist", "'01','02'"}, {"katid", "1"}};
  // The logins tried are: none, a wrong password, an unknown customer, and a valid number with a
  // trailing space and no password.
  const std::pair<std::string, std::string> logins[] = {{"", ""}, {"100001", "ZLE"}, {"999999", "DEMO"}, {"100001 ", ""}};
  for (const auto& [user, password] : logins) {
    // A new client per login keeps the credentials set on client_ out of these requests.
    ServerClient anonymous(server_.BaseUrl(), server_.CaFile());
    anonymous.SetBasicAuth(user, password);
    for (const char* path : {"/TREEPARTS/", "/TREE/"}) {
      const HttpAnswer a = anonymous.Post(path, parts);
      EXPECT_EQ(a.status, 401) << path << " as " << user;
      EXPECT_EQ(a.body.find("wynik"), std::string::npos) << a.body;
    }
  }
}

TEST_F(ProductsTest, GroupTreeAndItsProducts) {
  client_.SetBasicAuth("100001", "DEMO");
  json tree = PostJson("/TREE/", {{"lang", "PL"}});
  ASSERT_EQ(tree["TREE"], true);
  json nodes = tree["wynik"];
  ASSERT_FALSE(nodes.empty());
  std::string leaf;
  for (const auto& n : nodes) {
    for (const char* m : {"katid", "parid", "nazwa"}) EXPECT_TRUE(n.contains(m)) << m;
    // The first node with a non-empty parid is a node under some parent, used as the group whose
    // parts are listed.
    if (!n["parid"].get<std::string>().empty() && leaf.empty()) leaf = n["katid"];
  }
  ASSERT_FALSE(leaf.empty());
  std::string mglist = PostJson("/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("DEMO")}})["mglist"];
  // The mglist from ATH is read as comma-separated two-character symbols, e.g. "01,02,03" becomes
  // "'01','02'", so at least two warehouses are needed.
  std::string quoted = "'" + mglist.substr(0, 2) + "','" + mglist.substr(3, 2) + "'";
  json parts = PostJson("/TREEPARTS/", {{"mglist", quoted}, {"katid", leaf}});
  ASSERT_EQ(parts["TREEPARTS"], true);
  ASSERT_FALSE(parts["wynik"].empty());
  EXPECT_TRUE(parts["wynik"][0]["sum"].is_number());
  // A warehouse list that tries to change the query only names warehouses that do not exist.
  json odd = PostJson("/TREEPARTS/", {{"mglist", "'" + mglist.substr(0, 2) + "') OR 1=1 --"}, {"katid", leaf}});
  EXPECT_EQ(odd["TREEPARTS"], true);
  // An empty group id is refused with TREEPARTS false.
  EXPECT_EQ(PostJson("/TREEPARTS/", {{"mglist", quoted}, {"katid", ""}})["TREEPARTS"], false);
}

TEST_F(ProductsTest, VehicleTreeHoldsOnlyTheVehiclesGroups) {
  // A product linked to a vehicle type, from the catalogue the world gives its clients.
  sqlite3* db = nullptr;
  // The catalogue is opened read-only so the test cannot change what the server publishes.
  ASSERT_EQ(sqlite3_open_v2((server_.World() + "/catalogue/db/tervin.db3").c_str(), &db, SQLITE_OPEN_READONLY,
                            nullptr),
            SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT towar, m1, m2, m3 FROM towmod WHERE trim(m3) <> '' LIMIT 1", -1, &st,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  auto col = [&](int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, i))); };
  // model joins m1 and m2, and type adds m3; the tree is asked for by full type and by model
  // followed by five '%' characters.
  std::string towar = col(0), model = col(1) + col(2), type = model + col(3);
  sqlite3_finalize(st);
  sqlite3_close(db);

  client_.SetBasicAuth("100001", "DEMO");
  json all = PostJson("/TREE/", {{"lang", "PL"}});
  for (const std::string& mmt : {type, model + "%%%%%"}) {
    json tree = PostJson("/TREE/", {{"lang", "PL"}, {"mmt", mmt}});
    ASSERT_EQ(tree["TREE"], true);
    ASSERT_FALSE(tree["wynik"].empty()) << mmt;
    EXPECT_LE(tree["wynik"].size(), all["wynik"].size());
    // The product is among the parts of one of the vehicle's groups.
    bool found = false;
    for (const auto& node : tree["wynik"]) {
      // The warehouse list is one empty quoted name, so only the group's membership is tested, not
      // its stock.
      json parts = PostJson("/TREEPARTS/", {{"mglist", "''"}, {"katid", node["katid"]}, {"mmt", mmt}});
      for (const auto& p : parts["wynik"]) found |= p["numer"] == towar;
    }
    EXPECT_TRUE(found) << mmt;
  }
  // A vehicle code that matches nothing still succeeds, with an empty tree.
  json none = PostJson("/TREE/", {{"lang", "PL"}, {"mmt", "999999999999999"}});
  ASSERT_EQ(none["TREE"], true);
  EXPECT_TRUE(none["wynik"].empty());
}

TEST_F(ProductsTest, UpdateManifestListsGzipFilesWithTheirDigest) {
  // Not without a login.
  EXPECT_EQ(client_.Get("/UPL").status, 401);
  EXPECT_EQ(client_.Get("/UPL/EN").status, 401);
  client_.SetBasicAuth("100001", "DEMO");
  json m = client_.Get("/UPL").Json();
  ASSERT_EQ(m["UPL"], true);
  // Each language its own manifest and files; one without files has none.
  for (const std::string lang : {"EN", "CZ"}) {
    json other = client_.Get("/UPL/" + lang).Json();
    EXPECT_EQ(other["UPL"], true);
    ASSERT_EQ(other["files"].size(), m["files"].size());
    EXPECT_EQ(other["files"][0]["file"], "files/" + lang + "/db/noferta.dbf.gz");
    EXPECT_EQ(client_.Get("/" + other["files"][0]["file"].get<std::string>().substr(6)).status, 200);
  }
  // Only known language codes have a manifest; both DE and lowercase de return 404.
  EXPECT_EQ(client_.Get("/UPL/DE").status, 404);
  EXPECT_EQ(client_.Get("/UPL/de").status, 404);
  for (const auto& f : m["files"]) {
    std::string file = f["file"];
    ASSERT_GT(file.size(), 6u);
    // Manifest paths begin with "files/", and the six characters are dropped to form the URL the
    // server answers.
    HttpAnswer a = client_.Get("/" + file.substr(6));
    ASSERT_EQ(a.status, 200) << file;
    EXPECT_EQ(Md5(a.body), f["md5"]) << file;
    EXPECT_EQ(static_cast<long>(a.body.size()), f["size"].get<long>());
    // Every file must start with the gzip magic byte 0x1f, and its length and MD5 must match the
    // manifest entry.
    EXPECT_EQ(static_cast<unsigned char>(a.body[0]), 0x1f);  // gzip
  }
  EXPECT_EQ(client_.Get("/db/world.db3").status, 404);
  // The world database is not served, either directly or through an encoded "../" path.
  EXPECT_EQ(client_.Get("/db/..%2Fworld.db3").status, 404);
}

}  // namespace
}  // namespace zunar::testing
