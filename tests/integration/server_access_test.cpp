// Every endpoint that carries a password, crossed with the credentials a caller may send: the
// right ones, a wrong password, none, and the right ones with another customer's document key.
// Only the first gets the customer's own answer; nothing of another customer is shown or changed.
#include "support/server_fixture.h"

namespace zunar::testing {
namespace {

using nlohmann::json;

// 100008 calls; 100003 owns the documents it must not reach.
constexpr const char* kCaller = "100008";
constexpr const char* kCallerPass = "PODSTAWA";
constexpr const char* kOwner = "100003";
constexpr const char* kOwnerPass = "BEZCEN";

class AccessTest : public ServerTest {
 protected:
  static json Owner(json extra = {}) { return Dane(kOwner, kOwnerPass, std::move(extra)); }

  // The owner's basket document (made here) with one product, and one of its invoices.
  void SetUp() override {
    json account = PostJson("/ATH/", {{"klient", kOwner}, {"pass", ClientPasswordDigest(kOwnerPass)}});
    const std::string mg = account["mglist"].get<std::string>().substr(0, 2);
    json order = PostJson("/ZAM2/", Owner({{"mg", mg}, {"kom", ""}, {"new", 1}, {"ok", 0}, {"sessionId", ""},
                                           {"towary", {{"uni", "000001"}, {"ilosc", "1"}, {"typdok", "0"}}}}));
    ASSERT_EQ(order["ZAM2"], true) << order.dump();
    basket_ = order["unidok"];
    json invoices = PostJson("/LDO/", Owner({{"id", "LISTAFAKTUR"}, {"dataod", "19760228"}, {"datado", "20991231"}}));
    ASSERT_FALSE(invoices["dokument"].empty());
    invoice_ = invoices["dokument"][0]["unidok"];
    invoiceProduct_ = PostJson("/LISTPOZ/", Owner({{"unidok", invoice_}}))["pozycja"][0]["unitow"];
  }
  void TearDown() override { PostJson("/DELREZ/", Owner({{"unidok", basket_}})); }

  json OwnerBasket() {
    return PostJson("/LDO/", Owner({{"id", "KOSZYK"}, {"dataod", "20000101"}, {"datado", "20991231"}}))["dokument"];
  }

  json OwnerComplaints() {
    json a = PostJson("/LISTAREKLAMACJI/", Owner({{"typ", "zgloszone"}}));
    EXPECT_EQ(a["LISTAREKLAMACJI"], true);
    return a["reklamacja"];
  }

  std::string basket_, invoice_, invoiceProduct_;
};

struct Endpoint {
  const char* path;
  const char* flag;
  // The endpoint's own members; "@basket", "@invoice" and "@product" name the owner's.
  json members;
};

json Resolve(const json& members, const std::string& basket, const std::string& invoice, const std::string& product) {
  json out = json::object();
  for (auto it = members.begin(); it != members.end(); ++it) {
    json v = it.value();
    if (v.is_object()) v = Resolve(v, basket, invoice, product);
    else if (v == "@basket") v = basket;
    else if (v == "@invoice") v = invoice;
    else if (v == "@product") v = product;
    out[it.key()] = v;
  }
  return out;
}

const Endpoint kEndpoints[] = {
    {"/LDO/", "LDO", {{"id", "KOSZYK"}, {"dataod", "20000101"}, {"datado", "20991231"}}},
    {"/LISTPOZ/", "LISTPOZ", {{"unidok", "@invoice"}}},
    {"/LISTPOZ/", "LISTPOZ", {{"unidok", "@basket"}}},
    {"/ROZ/", "ROZ", {{"dataod", ""}, {"datado", ""}}},
    {"/DODAJREKLAMACJE/", "DODAJREKLAMACJE",
     {{"towar", "@product"}, {"unidok", "@invoice"}, {"ilosc", "1"}, {"opiswady", "stuki"}}},
    {"/LISTAREKLAMACJI/", "LISTAREKLAMACJI", {{"typ", "zgloszone"}}},
    {"/DELPOZ/", "DELPOZ", {{"unidok", "@basket"}, {"towary", {{"uni", "000001"}, {"typdok", "0"}}}}},
    {"/DELREZ/", "DELREZ", {{"unidok", "@basket"}}},
    {"/WSTAWOK2/", "WSTAWOK2", {{"unidok", "@basket"}, {"sessionId", ""}}},
    {"/WSTAWOPIS/", "WSTAWOPIS", {{"unidok", "@basket"}, {"opis", "obcy opis"}, {"komentarz", "obcy"}}},
    {"/NFO/", "NFO", {{"unidok", "@basket"}, {"sessionId", ""}}},
    {"/ZAM2/", "ZAM2", {{"mg", "01"}, {"new", 0}, {"sessionId", ""}, {"towary", {{"uni", "000001"}, {"ilosc", "1"}}}}},
    {"/DOS2/", "DOS2", {{"langid", "PL"}, {"sessionId", ""}, {"uni", "000001"}}},
    {"/DOS/", "DOS", {{"uni", "000001"}}},
    {"/DOZ/", "DOZ", {{"uni", "000001"}}},
};

TEST_F(AccessTest, EveryEndpointAnswersOnlyItsOwnCustomer) {
  const json basketBefore = OwnerBasket();
  const json complaintsBefore = OwnerComplaints();
  for (const Endpoint& e : kEndpoints) {
    const json members = Resolve(e.members, basket_, invoice_, invoiceProduct_);
    SCOPED_TRACE(std::string(e.path) + " " + members.dump());
    struct Case {
      const char* what;
      json dane;
    } refused[] = {{"wrong password", Dane(kCaller, "ZLE", members)},
                   {"password of another customer", Dane(kCaller, kOwnerPass, members)},
                   {"no password", [&] {
                      json d = Dane(kCaller, "", members);
                      d.erase("pass");
                      return d;
                    }()},
                   {"password not a string", [&] {
                      json d = Dane(kCaller, "", members);
                      d["pass"] = json::array({kCallerPass});
                      return d;
                    }()}};
    for (const Case& c : refused) {
      SCOPED_TRACE(c.what);
      HttpAnswer a = client_.Post(e.path, c.dane);
      EXPECT_EQ(a.status, 403);
      json j = a.Json();
      ASSERT_TRUE(j.is_object());
      EXPECT_EQ(j[e.flag], false);
      EXPECT_FALSE(j["komunikat"].get<std::string>().empty());
      EXPECT_EQ(j.size(), 2u) << j.dump();  // the flag and the message, nothing else
    }
    // The right password with the owner's document keys: an answer, but none of the owner's data.
    HttpAnswer own = client_.Post(e.path, Dane(kCaller, kCallerPass, members));
    EXPECT_EQ(own.status, 200) << own.body;
    json j = own.Json();
    ASSERT_TRUE(j.is_object());
    EXPECT_TRUE(j.contains(e.flag));
    const bool namesOwnersDocument = e.members.dump().find('@') != std::string::npos;
    if (namesOwnersDocument) {
      if (std::string(e.flag) == "DODAJREKLAMACJE") EXPECT_EQ(j["status"], 2) << j.dump();
      else EXPECT_EQ(j[e.flag], false) << j.dump();
      for (const char* data : {"pozycja", "getOrderStockInfoResponse", "dokument"})
        EXPECT_FALSE(j.contains(data)) << j.dump();
    }
  }
  // The owner's basket is as it was: same document, same positions, same description, not sent.
  EXPECT_EQ(OwnerBasket(), basketBefore);
  EXPECT_EQ(OwnerComplaints(), complaintsBefore);
}

}  // namespace
}  // namespace zunar::testing
