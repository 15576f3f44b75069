// Document lists, positions, settlements and the electronic invoices.
#include "support/server_fixture.h"

#include <cctype>
#include <set>

namespace zunar::testing {
namespace {

using nlohmann::json;

// By default, requests go as the demo customer 100001 with password DEMO.
class DocumentsTest : public ServerTest {
 protected:
  // The default period, 19760228 to 20991231, covers every document, so List(id) returns all
  // documents of that kind for the customer.
  json List(const std::string& id, const std::string& from = "19760228", const std::string& to = "20991231",
            const std::string& klient = "100001", const std::string& pass = "DEMO") {
    return PostJson("/LDO/", Dane(klient, pass, {{"id", id}, {"dataod", from}, {"datado", to}}));
  }
  // The address the client builds for an invoice's electronic form.
  static std::string ElfvPath(const json& d) {
    std::string numer = d["numer"], date = d["data"], mg = d["magazyn"];
    // The invoice numer is expected in the form kind/number/rest, and a and b are the positions of
    // its first two slashes. Given "FV/123/2024", kind is "FV" and number is "123".
    size_t a = numer.find('/'), b = numer.find('/', a + 1);
    std::string kind = numer.substr(0, a), number = numer.substr(a + 1, b - a - 1);
    auto lower = [](std::string s) {
      for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return s;
    };
    // For numer FV/123/2024, data 20240105 and magazyn KR, the path is
    // /elfv/20240105/fv123_kr_20240105.pdf. The date appears both as the folder and in the file
    // name.
    return "/elfv/" + date + "/" + lower(kind) + number + "_" + lower(mg) + "_" + date + ".pdf";
  }
};

TEST_F(DocumentsTest, EachKindListsItsDocumentsWithTheirMembers) {
  for (const char* id : {"LISTAREZERWACJI", "LISTAASYGNAT", "LISTAFAKTUR"}) {
    json a = List(id);
    ASSERT_EQ(a["LDO"], true) << id;
    ASSERT_FALSE(a["dokument"].empty()) << id;
    for (const auto& d : a["dokument"]) {
      for (const char* m : {"magazyn", "numer", "data", "unidok", "netto", "brutto", "waluta", "komentarz", "opis"})
        EXPECT_TRUE(d.contains(m)) << id << " " << m;
      // Dates are always eight characters, the YYYYMMDD form that dataod and datado also use.
      EXPECT_EQ(d["data"].get<std::string>().size(), 8u);
    }
  }
  // Reservations carry "ok"; one still waits for confirmation ("0").
  std::set<std::string> oks;
  json reservations = List("LISTAREZERWACJI");
  for (const auto& d : reservations["dokument"]) oks.insert(d["ok"].get<std::string>());
  EXPECT_TRUE(oks.count("1"));
  // The demo reservations must include both a confirmed one ("1") and one still pending ("0").
  EXPECT_TRUE(oks.count("0"));
}

TEST_F(DocumentsTest, InvoicesFollowTheRequestedPeriod) {
  json all = List("LISTAFAKTUR");
  // More than ten invoices are needed so that the middle one's date is a real date inside the
  // data, which keeps the one-day query meaningful.
  ASSERT_GT(all["dokument"].size(), 10u);
  std::string date = all["dokument"][all["dokument"].size() / 2]["data"];
  // A period whose start and end are the same day includes that day.
  json one = List("LISTAFAKTUR", date, date);
  ASSERT_FALSE(one["dokument"].empty());
  for (const auto& d : one["dokument"]) EXPECT_EQ(d["data"], date);
  EXPECT_TRUE(List("LISTAFAKTUR", "19900101", "19901231")["dokument"].empty());
  // The bad start dates are a bare year, month 13, letters and an empty string. Each one fails the
  // whole call instead of being ignored.
  for (const char* bad : {"2024", "20241301", "abcdefgh", ""}) EXPECT_EQ(List("LISTAFAKTUR", bad)["LDO"], false);
  EXPECT_EQ(List("NIEZNANA")["LDO"], false);
}

TEST_F(DocumentsTest, PositionsBelongToTheCustomersDocument) {
  json d = List("LISTAFAKTUR")["dokument"][0];
  json p = PostJson("/LISTPOZ/", Demo({{"langid", "PL"}, {"unidok", d["unidok"]}}));
  ASSERT_EQ(p["LISTPOZ"], true);
  ASSERT_FALSE(p["pozycja"].empty());
  double net = 0;
  for (const auto& pos : p["pozycja"]) {
    for (const char* m : {"unitow", "symbol", "ilosc", "netto", "brutto", "vat", "typdok", "nazwa"})
      EXPECT_TRUE(pos.contains(m)) << m;
    // Position prices are per unit, so the document's net value is the sum of quantity times unit
    // net. All numbers arrive as strings.
    net += std::stod(pos["ilosc"].get<std::string>()) * std::stod(pos["netto"].get<std::string>());
  }
  // The 0.05 tolerance absorbs rounding of the individual lines.
  EXPECT_NEAR(std::stod(d["netto"].get<std::string>()), net, 0.05);
  // Someone else's document and an unknown key are refused.
  EXPECT_EQ(PostJson("/LISTPOZ/", Dane("100004", "BEZOPON", {{"langid", "PL"}, {"unidok", d["unidok"]}}))["LISTPOZ"],
            false);
  // A key containing quotes and an OR clause is taken literally, matches no document and is
  // refused.
  EXPECT_EQ(PostJson("/LISTPOZ/", Demo({{"langid", "PL"}, {"unidok", "x' OR '1'='1"}}))["LISTPOZ"], false);
}

TEST_F(DocumentsTest, SettlementsComeInMoreThanOneCurrency) {
  json a = PostJson("/ROZ/", Demo({{"dataod", "19760228"}, {"datado", "20991231"}}));
  ASSERT_EQ(a["ROZ"], true);
  std::set<std::string> currencies;
  bool negative = false;
  for (const auto& d : a["dok"]) {
    for (const char* m : {"data_wystawienia", "data_zaplaty", "doksymbol", "kwota", "dozap", "waluta"})
      EXPECT_TRUE(d.contains(m)) << m;
    currencies.insert(d["waluta"].get<std::string>());
    double dozap = std::stod(d["dozap"].get<std::string>());
    // The list holds only open items: every amount due is nonzero.
    EXPECT_NE(dozap, 0.0);
    negative |= dozap < 0;
  }
  EXPECT_TRUE(currencies.count("PLN"));
  EXPECT_TRUE(currencies.count("EUR"));
  EXPECT_TRUE(negative);  // a credit note
  // Customer 100007 settles in euros, so its first settlement is in EUR.
  json eur = PostJson("/ROZ/", Dane("100007", "EURO", {{"dataod", "19760228"}, {"datado", "20991231"}}));
  EXPECT_EQ(eur["dok"][0]["waluta"], "EUR");
}

TEST_F(DocumentsTest, ElectronicInvoiceIsAPdfUnderTheAddressTheClientBuilds) {
  client_.SetBasicAuth("100001", "DEMO");
  int served = 0, missing = 0;
  json invoices = List("LISTAFAKTUR");
  for (const auto& d : invoices["dokument"]) {
    HttpAnswer pdf = client_.Get(ElfvPath(d));
    // A 200 answer must be a real PDF: it starts with the %PDF- header, holds the %%EOF marker and
    // is served as application/pdf.
    if (pdf.status == 200) {
      ++served;
      EXPECT_EQ(pdf.body.substr(0, 5), "%PDF-");
      EXPECT_NE(pdf.body.find("%%EOF"), std::string::npos);
      EXPECT_EQ(pdf.contentType, "application/pdf");
    } else {
      // The only other status allowed is 404. An invoice without an electronic form is simply not
      // found.
      EXPECT_EQ(pdf.status, 404);
      ++missing;
    }
  }
  EXPECT_GT(served, 0);
  EXPECT_GT(missing, 0);  // older invoices have no electronic form
  // The malformed paths are an empty name, a well-formed name of no invoice, a parent-directory
  // step, a seven-digit date and month 13. All of them answer 404.
  for (const char* bad : {"/elfv/", "/elfv/20240101/fv1_01_20240101.pdf", "/elfv/../world.db3",
                          "/elfv/2024010/x.pdf", "/elfv/20241301/fv1_01_20241301.pdf"})
    EXPECT_EQ(client_.Get(bad).status, 404) << bad;
}

// The owner names itself by Basic authentication; nobody else learns whether the invoice exists.
TEST_F(DocumentsTest, ElectronicInvoiceOnlyForItsOwner) {
  client_.SetBasicAuth("100001", "DEMO");
  std::string path;
  const json invoices = List("LISTAFAKTUR");
  for (const auto& d : invoices["dokument"])
    if (path.empty() && client_.Get(ElfvPath(d)).status == 200) path = ElfvPath(d);
  ASSERT_FALSE(path.empty());
  struct Case {
    const char* user;
    const char* password;
    long status;
  };
  // Spaces around the user name are accepted. A wrong-case or empty password, no credentials, and
  // an unknown customer give 401. Another real customer gets 404, the same answer as for a missing
  // file. A locked account gets 403.
  const Case cases[] = {{"100001", "DEMO", 200},    {" 100001 ", "DEMO", 200}, {"", "", 401},
                        {"100001", "demo", 401},    {"100001", "", 401},       {"999999", "DEMO", 401},
                        {"100004", "BEZOPON", 404}, {"100009", "BLOKADA", 403}};  // a locked account: refused
  for (const auto& c : cases) {
    client_.SetBasicAuth(c.user, c.password);
    HttpAnswer a = client_.Get(path);
    EXPECT_EQ(a.status, c.status) << c.user << ":" << c.password;
    if (c.status != 200) {
      // No refused answer may carry any PDF content.
      EXPECT_EQ(a.body.find("%PDF"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace zunar::testing
