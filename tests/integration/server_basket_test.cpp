// The basket: ordering into the document of a warehouse, new reservations, removing positions and
// documents, descriptions, availability and turning a document into a reservation.
#include "core/documents/basket_text.h"
#include "support/server_fixture.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace zunar::testing {
namespace {

using nlohmann::json;

// Customer 100004 orders from warehouses 01-03; these tests own its basket.
class BasketTest : public ServerTest {
 protected:
  // Logs in as 100004, reads its order warehouses from "mglist", finds the warehouse it may only
  // view, and empties its basket. Every test relies on this order: Order() defaults to mg_[0],
  // OrderRulesAreEnforced needs viewOnly_, and the document counts assume an empty start.
  void SetUp() override {
    json account = PostJson("/ATH/", {{"klient", "100004"}, {"pass", ClientPasswordDigest("BEZOPON")}});
    std::string list = account["mglist"];
    // Takes two characters every three, so a list of three codes with one separator each gives
    // codes starting at 0, 3 and 6.
    for (size_t at = 0; at < list.size(); at += 3) mg_.push_back(list.substr(at, 2));
    ASSERT_EQ(mg_.size(), 3u);
    // Stock of product 000001 lists every warehouse the account sees; the entry marked viewOnly
    // "1" is one it cannot order from. If several are marked, the last one wins.
    json stock = PostJson("/DOS2/", Me({{"langid", "PL"}, {"sessionId", ""}, {"uni", "000001"}}))
                     ["getProductsInfoResponse"]["productInfoList"]["productInfo"]["stockInfoList"]["stockInfo"];
    for (const auto& s : stock)
      if (s["viewOnly"] == "1") viewOnly_ = s["warehouseId"];
    ASSERT_FALSE(viewOnly_.empty());
    // Start from an empty basket.
    for (const auto& d : Basket()) PostJson("/DELREZ/", Me({{"unidok", d["unidok"]}}));
    ASSERT_TRUE(Basket().empty());
  }
  // Adds 100004's credentials around the request fields through Dane.
  static json Me(json extra = {}) { return Dane("100004", "BEZOPON", std::move(extra)); }
  // The date range 2000–2099 covers every basket document. A reply without "dokument" gives an
  // empty array, so an empty basket compares as empty rather than failing.
  json Basket() {
    json a = PostJson("/LDO/", Me({{"id", "KOSZYK"}, {"dataod", "20000101"}, {"langid", "PL"}, {"datado", "20991231"}}));
    EXPECT_EQ(a["LDO"], true);
    return a.value("dokument", json::array());
  }
  // Orders one position through /ZAM2/. An empty warehouse means mg_[0]; isNew 1 asks for a
  // separate document; session_ is sent so tests can check whether the server keeps it.
  json Order(const std::string& uni, const std::string& ilosc, const std::string& mgOrFirst = "", int isNew = 0,
             const std::string& typdok = "0", const std::string& kom = "") {
    std::string mg = mgOrFirst.empty() ? mg_[0] : mgOrFirst;
    return PostJson("/ZAM2/", Me({{"mg", mg}, {"kom", kom}, {"new", isNew}, {"ok", 0}, {"sessionId", session_},
                                  {"towary", {{"uni", uni}, {"ilosc", ilosc}, {"typdok", typdok}}}}));
  }
  // A product whose order multiple is 1 (or > 1 when `multiple`), found through "/DOS2/".
  std::pair<std::string, int> Product(bool multiple) {
    // Scans product ids 000001 to 000300 and judges each by the multiplier of its first warehouse
    // entry. The first product whose multiplier (1, or above 1) matches the request is returned.
    for (int i = 1; i <= 300; ++i) {
      char uni[8];
      std::snprintf(uni, sizeof uni, "%06d", i);
      json info = PostJson("/DOS2/", Me({{"langid", "PL"}, {"sessionId", ""}, {"uni", uni}}))
                      ["getProductsInfoResponse"]["productInfoList"]["productInfo"];
      int k = info["stockInfoList"]["stockInfo"][0]["quantityMultiplier"];
      if ((k > 1) == multiple) return {uni, k};
    }
    // Marks the test failed but returns 000001 so the calling test can still finish.
    ADD_FAILURE() << "no product with the wanted multiple";
    return {"000001", 1};
  }
  // Empty until a test stores the id returned by its first order; an empty id lets the server
  // issue one.
  std::string session_;
  std::vector<std::string> mg_;  // the warehouses 100004 orders from
  std::string viewOnly_;         // the one it only sees
};

// Orders of 2 and then 3 of the same product and kind into mg_[0] merge into one position of 5.
// The order into mg_[1] opens a second document, listed after the first.
TEST_F(BasketTest, OrdersGoIntoOneDocumentPerWarehouseWithTheCustomersPrice) {
  auto [uni, k] = Product(false);
  json first = Order(uni, "2");
  ASSERT_EQ(first["ZAM2"], true) << first.dump();
  session_ = first["sessionId"];
  // Stores the server's session id so the next order can send it back.
  EXPECT_EQ(session_.size(), 32u);
  json again = Order(uni, "3");
  EXPECT_EQ(again["sessionId"], session_);  // a valid session is kept
  EXPECT_EQ(again["unidok"], first["unidok"]);
  Order(uni, "1", mg_[1]);
  json docs = Basket();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0]["magazyn"], mg_[0]);
  EXPECT_EQ(docs[1]["magazyn"], mg_[1]);
  ASSERT_EQ(docs[0]["pozycja"].size(), 1u);
  json pos = docs[0]["pozycja"][0];
  EXPECT_EQ(pos["unitow"], uni);
  EXPECT_EQ(pos["ilosc"], "5");  // the same product and kind adds up
  json info = PostJson("/DOS2/", Me({{"langid", "PL"}, {"sessionId", session_}, {"uni", uni}}))
                  ["getProductsInfoResponse"]["productInfoList"]["productInfo"];
  double customerNet = info["stockInfoList"]["stockInfo"][0]["priceExclTax"];
  // "netto" is a string, so it is parsed and compared within half a cent of the customer's own net
  // price.
  EXPECT_NEAR(std::stod(pos["netto"].get<std::string>()), customerNet, 0.005);
  EXPECT_LT(customerNet, info["priceCatExclTax"].get<double>());  // the customer's discount
  for (const char* m : {"symbol", "iloscbl", "brutto", "vat", "typdok"}) EXPECT_TRUE(pos.contains(m)) << m;
}

// Each refused case isolates one rule: an unknown product, a quantity of 0, a negative,
// non-numeric or huge quantity, the view-only warehouse, unknown warehouse "99", document kind 7,
// and k+1 for a product ordered in multiples of k.
TEST_F(BasketTest, OrderRulesAreEnforced) {
  auto [plain, one] = Product(false);
  auto [multi, k] = Product(true);
  struct Case {
    std::string uni, ilosc, mg, typdok;
  } refused[] = {{"XXXXXX", "1", "", "0"},   {plain, "0", "", "0"},       {plain, "-2", "", "0"},
                 {plain, "abc", "", "0"},    {plain, "1", viewOnly_, "0"}, {plain, "1", "99", "0"},
                 {plain, "1e9", "", "0"},    {plain, "1", "", "7"},       {multi, std::to_string(k + 1), "", "0"}};
  for (const auto& c : refused) {
    json a = Order(c.uni, c.ilosc, c.mg, 0, c.typdok);
    EXPECT_EQ(a["ZAM2"], false) << c.uni << " " << c.ilosc << " " << c.mg;
    EXPECT_FALSE(a.value("komunikat", "").empty());
  }
  // No refused order may leave a document behind.
  EXPECT_TRUE(Basket().empty());
  // 2k is a whole multiple, so it is accepted where k+1 was not.
  EXPECT_EQ(Order(multi, std::to_string(2 * k))["ZAM2"], true);
}

// The first order fills the plain document; each order with isNew 1 gets its own document, giving
// three. The check on docs[1] assumes the basket lists documents in the order they were made.
TEST_F(BasketTest, NewReservationGetsItsOwnDocumentWithTheDescription) {
  auto [uni, k] = Product(false);
  Order(uni, "1");
  json r1 = Order(uni, "1", "", 1, "1", "Na jutro");
  json r2 = Order(uni, "1", "", 1, "2", "Druga");
  ASSERT_EQ(r1["ZAM2"], true);
  EXPECT_NE(r1["unidok"], r2["unidok"]);
  json docs = Basket();
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[1]["opis"], "Na jutro");
  EXPECT_EQ(docs[1]["pozycja"][0]["typdok"], "1");
}

TEST_F(BasketTest, PositionsAndDocumentsAreRemoved) {
  auto [a, k] = Product(false);
  // A second product that differs from a, so its position stays separate.
  std::string b = a == "000001" ? "000002" : "000001";
  Order(a, "2", "", 0, "0");
  json o = Order(a, "1", "", 0, "1");
  PostJson("/ZAM2/", Me({{"mg", mg_[0]}, {"kom", ""}, {"new", 0}, {"ok", 0}, {"sessionId", ""},
                         {"towary", {{"uni", b}, {"ilosc", "1"}, {"typdok", "0"}}}}));
  std::string unidok = o["unidok"];
  // Removes the kind-1 position of a, leaving a's kind-0 position and b's position.
  json del = PostJson("/DELPOZ/", Me({{"unidok", unidok}, {"towary", {{"uni", a}, {"ilosc", "1"}, {"typdok", "1"}}}}));
  EXPECT_EQ(del["DELPOZ"], true);
  EXPECT_EQ(del["towar"][0]["status"], 1);
  ASSERT_EQ(Basket()[0]["pozycja"].size(), 2u);
  // A position that is not there.
  json missing = PostJson("/DELPOZ/", Me({{"unidok", unidok}, {"towary", {{"uni", a}, {"ilosc", "1"}, {"typdok", "1"}}}}));
  // Deleting the same position again finds nothing and is refused.
  EXPECT_EQ(missing["DELPOZ"], false);
  // The last positions take the document with them.
  PostJson("/DELPOZ/", Me({{"unidok", unidok}, {"towary", {{"uni", a}, {"ilosc", "2"}, {"typdok", "0"}}}}));
  PostJson("/DELPOZ/", Me({{"unidok", unidok}, {"towary", {{"uni", b}, {"ilosc", "1"}, {"typdok", "0"}}}}));
  EXPECT_TRUE(Basket().empty());
  // Removing the last positions deleted the document, so deleting it by id fails too.
  EXPECT_EQ(PostJson("/DELREZ/", Me({{"unidok", unidok}}))["DELREZ"], false);
}

// Takes a basket document of the demo account, then tries each document endpoint on it with
// 100004's credentials; every one must refuse, and the demo basket must keep its size.
TEST_F(BasketTest, AnotherCustomersDocumentCannotBeTouched) {
  json demo = PostJson("/LDO/", Demo({{"id", "KOSZYK"}, {"dataod", "20000101"}, {"datado", "20991231"}}));
  ASSERT_FALSE(demo["dokument"].empty());
  std::string theirs = demo["dokument"][0]["unidok"];
  EXPECT_EQ(PostJson("/DELREZ/", Me({{"unidok", theirs}}))["DELREZ"], false);
  EXPECT_EQ(PostJson("/WSTAWOPIS/", Me({{"unidok", theirs}, {"opis", "x"}, {"komentarz", "y"}}))["WSTAWOPIS"], false);
  EXPECT_EQ(PostJson("/WSTAWOK2/", Me({{"unidok", theirs}, {"sessionId", ""}}))["WSTAWOK2"], false);
  EXPECT_EQ(PostJson("/NFO/", Me({{"unidok", theirs}, {"sessionId", ""}}))["NFO"], false);
  EXPECT_EQ(PostJson("/LISTPOZ/", Me({{"langid", "PL"}, {"unidok", theirs}}))["LISTPOZ"], false);
  json after = PostJson("/LDO/", Demo({{"id", "KOSZYK"}, {"dataod", "20000101"}, {"datado", "20991231"}}));
  EXPECT_EQ(after["dokument"].size(), demo["dokument"].size());
}

// The description is 13 visible characters plus 400 "x", so it must be cut: the Polish prefix
// survives decoding and the stored text stays under 360 bytes.
TEST_F(BasketTest, DescriptionIsDecodedAndCut) {
  auto [uni, k] = Product(false);
  std::string unidok = Order(uni, "1")["unidok"];
  std::string longText(400, 'x');
  // The texts arrive as their UTF-8 bytes taken as Windows-1250 characters.
  json a = PostJson("/WSTAWOPIS/", Me({{"unidok", unidok},
                                       {"opis", documents::ServerUtf8Encoding("Zażółć gęślą " + longText)},
                                       {"komentarz", documents::ServerUtf8Encoding("ZAŻÓŁĆ GĘŚLĄ JAŹŃ")}}));
  EXPECT_EQ(a["WSTAWOPIS"], true);
  json doc = Basket()[0];
  EXPECT_EQ(doc["komentarz"], "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  std::string opis = doc["opis"];
  EXPECT_EQ(opis.rfind("Zażółć gęślą ", 0), 0u);
  EXPECT_LT(opis.size(), 360u);
  // A text sent as it is, not so encoded, is refused rather than stored garbled.
  json plain = PostJson("/WSTAWOPIS/", Me({{"unidok", unidok}, {"opis", "Zażółć"}, {"komentarz", "x"}}));
  EXPECT_EQ(plain["WSTAWOPIS"], false);
  EXPECT_EQ(Basket()[0]["komentarz"], "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
}

// With one position "item" is an object; after a second product is ordered into the same warehouse
// it becomes an array of two. Passing the returned session id back keeps it.
TEST_F(BasketTest, AvailabilityListsEveryPositionAndOneItemAsAnObject) {
  auto [uni, k] = Product(false);
  std::string unidok = Order(uni, "1")["unidok"];
  json one = PostJson("/NFO/", Me({{"unidok", unidok}, {"sessionId", ""}}));
  ASSERT_EQ(one["NFO"], true);
  EXPECT_FALSE(one["sessionId"].get<std::string>().empty());
  json r = one["getOrderStockInfoResponse"];
  EXPECT_EQ(r["itemsCount"], 1);
  ASSERT_TRUE(r["items"]["item"].is_object());
  for (const char* m : {"productReference", "productName", "quantity", "quantityInStock", "unit", "stockInfo"})
    EXPECT_TRUE(r["items"]["item"].contains(m)) << m;
  std::string other = uni == "000001" ? "000002" : "000001";
  PostJson("/ZAM2/", Me({{"mg", mg_[0]}, {"kom", ""}, {"new", 0}, {"ok", 0}, {"sessionId", ""},
                         {"towary", {{"uni", other}, {"ilosc", "1"}, {"typdok", "0"}}}}));
  json two = PostJson("/NFO/", Me({{"unidok", unidok}, {"sessionId", one["sessionId"]}}));
  EXPECT_EQ(two["sessionId"], one["sessionId"]);
  EXPECT_EQ(two["getOrderStockInfoResponse"]["itemsCount"], 2);
  EXPECT_TRUE(two["getOrderStockInfoResponse"]["items"]["item"].is_array());
}

// Confirming moves the document out of the basket into the reservation list, marked ok "1" with
// the number the confirmation returned, and its position keeps the ordered quantity of 3.
TEST_F(BasketTest, ConfirmedDocumentBecomesAReservation) {
  auto [uni, k] = Product(false);
  std::string unidok = Order(uni, "3")["unidok"];
  json ok = PostJson("/WSTAWOK2/", Me({{"unidok", unidok}, {"sessionId", ""}}));
  ASSERT_EQ(ok["WSTAWOK2"], true);
  EXPECT_FALSE(ok["sessionId"].get<std::string>().empty());
  EXPECT_TRUE(Basket().empty());
  json list = PostJson("/LDO/", Me({{"id", "LISTAREZERWACJI"}, {"dataod", "20000101"}, {"datado", "20991231"}}));
  bool found = false;
  for (const auto& d : list["dokument"]) {
    if (d["unidok"] != unidok) continue;
    found = true;
    EXPECT_EQ(d["ok"], "1");
    EXPECT_EQ(d["numer"], ok["numer"]);
  }
  EXPECT_TRUE(found);
  json pos = PostJson("/LISTPOZ/", Me({{"langid", "PL"}, {"unidok", unidok}}));
  ASSERT_EQ(pos["LISTPOZ"], true);
  EXPECT_EQ(pos["pozycja"][0]["ilosc"], "3");
  // Confirming twice is refused: it is no longer in the basket.
  EXPECT_EQ(PostJson("/WSTAWOK2/", Me({{"unidok", unidok}, {"sessionId", ""}}))["WSTAWOK2"], false);
}

// 16 threads, each with its own client, order 1 piece five times into mg_[2] with no session. All
// 80 orders must land in one document as a single position of quantity 80, so no concurrent order
// is lost or split.
TEST_F(BasketTest, ConcurrentOrdersAllArrive) {
  auto [uni, k] = Product(false);
  const int kThreads = 16, kEach = 5;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      ServerClient c(server_.BaseUrl(), server_.CaFile());
      for (int i = 0; i < kEach; ++i) {
        HttpAnswer a = c.Post("/ZAM2/", Me({{"mg", mg_[2]}, {"kom", ""}, {"new", 0}, {"ok", 0}, {"sessionId", ""},
                                            {"towary", {{"uni", uni}, {"ilosc", "1"}, {"typdok", "0"}}}}));
        if (a.status != 200 || a.Json()["ZAM2"] != true) ++failures;
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  json docs = Basket();
  ASSERT_EQ(docs.size(), 1u);
  EXPECT_EQ(docs[0]["pozycja"][0]["ilosc"], std::to_string(kThreads * kEach));
}

}  // namespace
}  // namespace zunar::testing
