// Complaints: candidate documents, filing with the whole form, listing by state.
#include "support/server_fixture.h"

namespace zunar::testing {
namespace {

using nlohmann::json;

class ComplaintsTest : public ServerTest {
 protected:
  // Customer 100005 files the complaints of these tests.
  static json Me(json extra = {}) { return Dane("100005", "BEZJEZYKA", std::move(extra)); }
  json Form(const std::string& towar, const std::string& unidok, const std::string& ilosc) {
    return Me({{"towar", towar},          {"nrrejestracyjny", "WPR 12345"}, {"markamodel", "Škoda Octavia II"},
               {"nrsilnika", "BKD123456"}, {"vin", "TMBZZZ1Z123456789"},    {"rok", "2007"},
               {"pojemnosc", "1968"},      {"licznikmontaz", "150000"},     {"licznikmontazdata", "20240105"},
               {"licznikdemontaz", "152300"}, {"licznikdemontazdata", "20240301"}, {"ilosc", ilosc},
               {"nrseryjny", "SN-1"},      {"opiswady", "Pęknięta obudowa / stuki"}, {"unidok", unidok},
               {"formazwrotu", "wymiana"}, {"formareklamacji", "odeslanie"}});
  }
  // A product on one of this customer's invoices, and that invoice's key.
  std::pair<std::string, std::string> Bought() {
    json list = PostJson("/LDO/", Me({{"id", "LISTAFAKTUR"}, {"dataod", "19760228"}, {"datado", "20991231"}}));
    std::string unidok = list["dokument"][0]["unidok"];
    json pos = PostJson("/LISTPOZ/", Me({{"langid", "PL"}, {"unidok", unidok}}));
    return {pos["pozycja"][0]["unitow"], unidok};
  }
};

// Bought runs before Basic authentication is set, so it relies on the body credentials that Me
// adds.
TEST_F(ComplaintsTest, CandidatesAreTheDocumentsWithTheProduct) {
  auto [towar, unidok] = Bought();
  // The body carries no password; the customer names itself by Basic authentication.
  client_.SetBasicAuth("100005", "BEZJEZYKA");
  json a = PostJson("/LISTADOREK/", {{"klient", "100005"}, {"towar", towar}});
  ASSERT_EQ(a["LISTADOREK"], true);
  bool found = false;
  for (const auto& d : a["wynik"]) {
    for (const char* m : {"mg", "dokument", "data", "unidok"}) EXPECT_TRUE(d.contains(m)) << m;
    // The candidates may also hold other documents with the same product. The test only requires
    // the invoice the product was read from to be among them.
    found |= d["unidok"] == unidok;
  }
  EXPECT_TRUE(found);
  // An unknown product makes the call fail with LISTADOREK false, not succeed with an empty wynik.
  EXPECT_EQ(PostJson("/LISTADOREK/", {{"klient", "100005"}, {"towar", "XXXXXX"}})["LISTADOREK"], false);
  client_.SetBasicAuth("999999", "BEZJEZYKA");
  // A customer number that does not exist fails authentication with status 401, even though the
  // body names the same number.
  EXPECT_EQ(client_.Post("/LISTADOREK/", {{"klient", "999999"}, {"towar", towar}}).status, 401);
}

// The candidates and the availability check carry no password in the body: without the customer's
// own Basic authentication they are refused, so no one reads another customer's documents.
TEST_F(ComplaintsTest, CandidatesAndAvailabilityNeedTheCustomersBasicAuthentication) {
  auto [towar, unidok] = Bought();
  struct Case {
    const char* user;
    const char* password;
    long status;
  };
  // Only the exact pair passes. The password is compared case-sensitively, so lower-case bezjezyka
  // is refused. Another customer's valid credentials are refused for 100005's data. An empty user
  // or password is refused too.
  const Case cases[] = {{"100005", "BEZJEZYKA", 200}, {"", "", 401},           {"100005", "bezjezyka", 401},
                        {"100001", "DEMO", 401},        {"100005", "", 401}};
  for (const auto& c : cases) {
    client_.SetBasicAuth(c.user, c.password);
    HttpAnswer candidates = client_.Post("/LISTADOREK/", {{"klient", "100005"}, {"towar", towar}});
    EXPECT_EQ(candidates.status, c.status) << c.user << ":" << c.password;
    if (c.status != 200) {
      // A refused answer must not carry the invoice key anywhere in its body, not even inside an
      // error text.
      EXPECT_EQ(candidates.body.find(unidok), std::string::npos);
    }
    HttpAnswer available = client_.Post("/ISORNOT/", {{"klient", "100005"}, {"towar", towar}, {"mglist", ""}});
    EXPECT_EQ(available.status, c.status) << c.user << ":" << c.password;
    if (c.status == 401) {
      // A 401 answer from the availability check still has a JSON body with ISORNOT false, so it
      // is parsed here. For 200 its content is not checked.
      EXPECT_EQ(available.Json()["ISORNOT"], false);
    }
  }
}

TEST_F(ComplaintsTest, FiledComplaintIsListedAsReportedWithItsForm) {
  auto [towar, unidok] = Bought();
  // Quantity 1 against a product on the customer's own invoice is a valid complaint. Status 1
  // marks it accepted, and the returned numer finds it in the list below.
  json a = PostJson("/DODAJREKLAMACJE/", Form(towar, unidok, "1"));
  ASSERT_EQ(a["DODAJREKLAMACJE"], true);
  EXPECT_EQ(a["status"], 1);
  // The request names the state zgloszone without diacritics, while each listed complaint reports
  // its typ with them, as checked just below.
  json list = PostJson("/LISTAREKLAMACJI/", Me({{"typ", "zgloszone"}}));
  ASSERT_EQ(list["LISTAREKLAMACJI"], true);
  json mine;
  for (const auto& r : list["reklamacja"])
    if (r["numer"] == a["numer"]) mine = r;
  ASSERT_TRUE(mine.is_object());
  EXPECT_EQ(mine["typ"], "zgłoszona");
  // Non-ASCII text in the form comes back byte for byte, so the UTF-8 text survives storage and
  // listing.
  EXPECT_EQ(mine["markamodel"], "Škoda Octavia II");
  EXPECT_EQ(mine["opiswady"], "Pęknięta obudowa / stuki");
  for (const char* m : {"numer", "mg", "data", "symbol", "nazwa", "ilosc", "netto", "brutto", "status", "typ", "vin",
                        "licznikmontazdata", "formazwrotu", "formareklamacji", "nrseryjny"})
    EXPECT_TRUE(mine.contains(m)) << m;
}

TEST_F(ComplaintsTest, InvalidComplaintsAreRejectedWithAReason) {
  auto [towar, unidok] = Bought();
  // The demo customer's invoice belongs to someone else, so customer 100005 must not be able to
  // complain against it.
  json demoInvoice = PostJson("/LDO/", Demo({{"id", "LISTAFAKTUR"}, {"dataod", "19760228"}, {"datado", "20991231"}}));
  std::string theirs = demoInvoice["dokument"][0]["unidok"];
  // Each case spoils one field of an otherwise valid form: a huge quantity, zero, a non-numeric
  // quantity, an unknown product, an unknown document key, and another customer's invoice.
  json cases[] = {Form(towar, unidok, "100000"), Form(towar, unidok, "0"),    Form(towar, unidok, "dużo"),
                  Form("XXXXXX", unidok, "1"),   Form(towar, "0", "1"),       Form(towar, theirs, "1")};
  for (auto& c : cases) {
    json a = PostJson("/DODAJREKLAMACJE/", c);
    // A rejection is still a successful call, with DODAJREKLAMACJE true. The refusal shows as
    // status 2 with a non-empty errkom giving the reason.
    EXPECT_EQ(a["DODAJREKLAMACJE"], true);
    EXPECT_EQ(a["status"], 2) << c.dump();
    EXPECT_FALSE(a["errkom"].get<std::string>().empty());
  }
  json noReason = Form(towar, unidok, "1");
  // A description made only of a space counts as no description and is rejected like the cases
  // above.
  noReason["opiswady"] = " ";
  EXPECT_EQ(PostJson("/DODAJREKLAMACJE/", noReason)["status"], 2);
}

TEST_F(ComplaintsTest, EveryStateHasItsList) {
  struct Case {
    const char* asked;
    const char* typ;
  } cases[] = {{"zgloszone", "zgłoszona"}, {"niezakonczone", "niezakończona"}, {"zakonczone", "zakończona"}};
  for (const auto& c : cases) {
    json a = PostJson("/LISTAREKLAMACJI/", Demo({{"typ", c.asked}}));
    ASSERT_EQ(a["LISTAREKLAMACJI"], true) << c.asked;
    ASSERT_FALSE(a["reklamacja"].empty()) << c.asked;
    for (const auto& r : a["reklamacja"]) EXPECT_EQ(r["typ"], c.typ);
  }
  // An unknown state name fails the whole call instead of giving an empty list.
  EXPECT_EQ(PostJson("/LISTAREKLAMACJI/", Demo({{"typ", "inne"}}))["LISTAREKLAMACJI"], false);
}

}  // namespace
}  // namespace zunar::testing
