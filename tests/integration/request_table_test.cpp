// What the client puts on the wire, request by request: every request kind the protocol defines is
// made by the client's own routine against a peer that records it, and its method, path, "dane"
// members (names and order), the values the protocol fixes and the HTTP Basic authentication are
// compared with one table. A deviation shows here, not at a wholesaler whose server matches the
// request as the protocol writes it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/connection/authorisation.h"
#include "core/connection/tls_trust.h"
#include "core/connection/version_check.h"
#include "core/documents/basket_calls.h"
#include "core/documents/basket_tables.h"
#include "core/documents/basket_text.h"
#include "core/documents/complaints.h"
#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "core/documents/settlements_page.h"
#include "core/product/all_warehouses_stock.h"
#include "core/product/photos_and_description.h"
#include "core/product/product_calls.h"
#include "core/product/product_lookups.h"
#include "core/product/replacements.h"
#include "core/update/data_download.h"
#include "core/update/program_update.h"
#include "core/vehicles/group_tree_calls.h"
#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_text.h"
#include "core/views/color_roles.h"
#include "platform/main_thread.h"
#include "scripted_peer.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

using Ordered = nlohmann::ordered_json;

// HTTP Basic authentication of customer 100001 with the password DEMO.
constexpr const char* kCustomerBasic = "Basic MTAwMDAxOkRFTU8=";

// One row of the table: the routine to run, and what the recording peer must have received from
// it.
struct Expected {
  const char* kind;                       // the request, as the routines name it
  std::function<void()> send;             // makes the client send it
  const char* method;
  std::string target;                     // path (and, for TecDoc, the whole target) as sent
  std::vector<std::string> members;       // "dane" members in order; empty for a GET
  // Only the members listed here have their values checked. Every other member in `members` is
  // checked for its name and position only.
  Ordered values = Ordered::object();     // members whose value the protocol fixes
  // When this is false, the Authorization header must be absent, which the loop compares as an
  // empty string.
  bool basicAuth = false;                 // the customer's HTTP Basic authentication goes with it
};

class RequestTableTest : public ::testing::Test {
 protected:
  // The settings below feed every row. The session "S-1" must come back in each "sessionId"
  // member. mglist "01,02" must come back as "'01','02'" in the tree-parts requests. The client
  // number is given with blanks around it, while every "klient" member must read "100001".
  void SetUp() override {
    connection::SetExtraCaFile(testing::SharedServerWorld() + "/tls/ca.pem");
    platform::SetMainThreadSections(&main);
    platform::SetEventPump(&main);
    app::SetLogPath(dir.File("run.log"));
    // Under this culture the rows expect "PL" in "langid" and "lang".
    app::SetCurrentCulture(0);
    dane = std::make_unique<app::TDane>(dir.path());
    dane->session = "S-1";
    dane->mglist = "01,02";
    form.settings.dbfd_addr = peer.Address();
    form.settings.dbfd_cl = " 100001 ";
    form.settings.dbfd_pp = "DEMO";
    // The TecDoc base points at the same peer, so TecDoc requests are recorded too, and
    // BasicAuthFor treats this as the order server's host.
    form.settings.tecdoc_url = "https://" + peer.Address() + "/tecdoc/";
    // One canned answer serves every request until it is replaced, as
    // UpdateFilesGoWithTheLoginOnlyToTheOrderServer does. An empty object lets each routine finish
    // without a real result.
    peer.Answer({200, "application/json", "{}"});
  }
  void TearDown() override {
    platform::SetMainThreadSections(nullptr);
    platform::SetEventPump(nullptr);
    app::SetLogPath("");
    connection::SetExtraCaFile(std::nullopt);
  }

  connection::TServerSettings& settings() { return form.settings; }

  testing::ScriptedPeer peer;
  testing::TempDir dir;
  platform::QueuedMainThread main;
  std::unique_ptr<app::TDane> dane;
  connection::TMainFormConnection form;
  // The stock-page call needs lookups, and these know no names, because only the request is
  // checked.
  product::TNoLookups lookups;
};

// ordered_json keeps members in the order they were parsed. The names therefore come out in wire
// order and can be compared with the table's order.
std::vector<std::string> MemberNames(const Ordered& object) {
  std::vector<std::string> names;
  for (auto it = object.begin(); it != object.end(); ++it) names.push_back(it.key());
  return names;
}

TEST_F(RequestTableTest, EveryRequestKindIsSentAsTheProtocolWritesIt) {
  // todayDigits is the value every "datado" that ends at today must carry.
  const auto today = documents::LocalToday();
  const std::string todayDigits = documents::DateDigits(today);
  documents::TDocumentRow invoice;
  // The invoice fields are what the "/elfv/" target is built from. The date shows up there as
  // 20140115 and the warehouse as "_01".
  invoice.NUMER = "FV/Ab 1/2014";
  invoice.MG = "01";
  invoice.DATA = "2014-01-15";
  documents::TComplaintForm complaint;
  product::TZamowOrder order;
  // The warehouse item carries a name after the code, but only the code "01" must reach the "mg"
  // member.
  order.mg = "01 Magazyn";
  order.uni = "000123";
  order.ilosc = "2";
  order.typdok = "0";
  product::TProductPanelState panel;
  documents::TBasketTables tables;
  documents::TComplaintSending sending;
  // Non-ASCII text, used to check how the "/WSTAWOPIS/" description is encoded on the wire.
  const std::string polish = "Zażółć gęślą jaźń";

  const std::vector<Expected> table = {
      {"AsyncSqlCall_ver", [&] { connection::TVersionInfo v; connection::AsyncSqlCall_ver(settings(), v); },
       "GET", "/version.json", {}},
      {"AsyncSqlCall_ath", [&] { connection::AsyncSqlCall_ath(form, *dane); }, "POST", "/ATH/",
       {"klient", "pass"}, {{"klient", "100001"}, {"pass", "BD6DBD063F5AB7394879E3C08781CD72"}}},
      {"AsyncSqlCall_GET_BASKET",
       [&] { documents::AsyncSqlCall_GET_BASKET(settings(), *dane, tables, {}, views::ColorRoles()); }, "POST",
       "/LDO/", {"klient", "pass", "id", "dataod", "langid", "datado"},
       {{"klient", "100001"}, {"pass", "DEMO"}, {"id", "KOSZYK"}, {"dataod", "20000101"}, {"langid", "PL"},
        {"datado", todayDigits}}},
      {"AsyncSqlCall_REZ_LDO",
       [&] { documents::AsyncSqlCall_LDO(settings(), documents::DocumentKind::Reservations, today, 1, 2014, "PLN"); },
       "POST", "/LDO/", {"klient", "pass", "id", "dataod", "datado"},
       {{"id", "LISTAREZERWACJI"}, {"datado", todayDigits}}},
      {"AsyncSqlCall_FAK_LDO",
       [&] { documents::AsyncSqlCall_LDO(settings(), documents::DocumentKind::Invoices, today, 1, 2014, "PLN"); },
       "POST", "/LDO/", {"klient", "pass", "id", "dataod", "datado"},
       {{"id", "LISTAFAKTUR"}, {"dataod", "20131230"}, {"datado", "20140202"}}},
      {"AsyncSqlCall_DD_LDO",
       [&] { documents::AsyncSqlCall_LDO(settings(), documents::DocumentKind::DeliveryNotes, today, 1, 2014, "PLN"); },
       "POST", "/LDO/", {"klient", "pass", "id", "dataod", "datado"},
       {{"id", "LISTAASYGNAT"}, {"dataod", "19760228"}, {"datado", todayDigits}}},
      {"AsyncSqlCall_REZ_LISPOZ",
       [&] { documents::AsyncSqlCall_LISPOZ(settings(), documents::DocumentKind::Reservations, "501", {}); },
       "POST", "/LISTPOZ/", {"klient", "pass", "langid", "unidok"}, {{"langid", "PL"}, {"unidok", "501"}}},
      {"AsyncSqlCall_ROZ", [&] { documents::LoadSettlements(settings(), "PLN", views::ColorRoles()); }, "POST",
       "/ROZ/", {"klient", "pass", "dataod", "datado"}, {{"dataod", "19760228"}, {"datado", todayDigits}}},
      // The number keeps its case; the blank becomes "%20".
      {"AsyncSqlCall_FAK_ELFV",
       [&] { documents::AsyncSqlCall_FAK_ELFV(settings(), invoice, dir.File("elfv")); }, "GET",
       "/elfv/20140115/fvAb%201_01_20140115.pdf", {}, Ordered::object(), true},
      {"AsyncSqlCall_DODAJREKLAMACJE",
       [&] { documents::SendComplaint(settings(), complaint, "000123", "501", sending); }, "POST",
       "/DODAJREKLAMACJE/",
       {"klient", "pass", "towar", "nrrejestracyjny", "markamodel", "nrsilnika", "vin", "rok", "pojemnosc",
        "licznikmontaz", "licznikmontazdata", "licznikdemontaz", "licznikdemontazdata", "ilosc", "nrseryjny",
        "opiswady", "unidok", "formazwrotu", "formareklamacji"},
       {{"towar", "000123"}, {"unidok", "501"}, {"formazwrotu", "wymiana"}, {"formareklamacji", "odeslanie"}}},
      {"AsyncSqlCall_LISTAREKLAMACJI", [&] { documents::LoadComplaints(settings(), 0, views::ColorRoles()); },
       "POST", "/LISTAREKLAMACJI/", {"klient", "pass", "typ"}, {{"typ", "zgloszone"}}},
      {"AsyncSqlCall_LISTADOREK",
       [&] { documents::LoadComplaintDocuments(settings(), "000123", views::ColorRoles()); }, "POST",
       "/LISTADOREK/", {"klient", "towar"}, {{"towar", "000123"}}, true},
      {"AsyncSqlCall_delpoz", [&] { documents::AsyncSqlCall_delpoz(settings(), "501", "000123", "2", "0"); },
       "POST", "/DELPOZ/", {"klient", "pass", "unidok", "towary"},
       {{"unidok", "501"}, {"towary", {{"uni", "000123"}, {"ilosc", "2"}, {"typdok", "0"}}}}},
      {"AsyncSqlCall_delrez", [&] { documents::AsyncSqlCall_delrez(settings(), "501"); }, "POST", "/DELREZ/",
       {"klient", "pass", "unidok"}, {{"unidok", "501"}}},
      {"AsyncSqlCall_wstawok", [&] { documents::AsyncSqlCall_wstawok(settings(), *dane, "501"); }, "POST",
       "/WSTAWOK2/", {"klient", "pass", "unidok", "sessionId"}, {{"unidok", "501"}, {"sessionId", "S-1"}}},
      // The texts as the "DO_OPIS" action sends them: UTF-8 bytes taken as Windows-1250 characters.
      {"AsyncSqlCall_opisrez",
       [&] {
         // Both texts pass through ServerUtf8Encoding before the call, as the DO_OPIS action does.
         // The body must still be pure ASCII, so the non-ASCII characters have to travel as JSON
         // escapes.
         documents::AsyncSqlCall_opisrez(settings(), "501", documents::ServerUtf8Encoding(polish),
                                         documents::ServerUtf8Encoding("Pilne"));
       },
       "POST", "/WSTAWOPIS/", {"klient", "pass", "unidok", "opis", "komentarz"},
       {{"opis", "ZaĹĽĂłĹ‚Ä‡ gÄ™Ĺ›lÄ… jaĹşĹ„"}, {"komentarz", "Pilne"}}},
      {"AsyncSqlCall_nfo", [&] { documents::AsyncSqlCall_nfo(settings(), *dane, "501", views::ColorRoles()); },
       "POST", "/NFO/", {"klient", "pass", "sessionId", "unidok"}, {{"sessionId", "S-1"}, {"unidok", "501"}}},
      {"AsyncSqlCall_zamow", [&] { product::AsyncSqlCall_zamow(settings(), *dane, order); }, "POST", "/ZAM2/",
       {"klient", "pass", "mg", "kom", "new", "ok", "sessionId", "towary"},
       {{"mg", "01"}, {"kom", ""}, {"new", 0}, {"ok", 0}, {"sessionId", "S-1"},
        {"towary", {{"uni", "000123"}, {"ilosc", "2"}, {"typdok", "0"}}}}},
      {"AsyncSqlCall_isornot", [&] { product::AsyncSqlCall_isornot(settings(), "01,02", "000123"); }, "POST",
       "/ISORNOT/", {"klient", "towar", "mglist"}, {{"towar", "000123"}, {"mglist", "01,02"}}, true},
      {"AsyncSqlCall_DOS", [&] { product::AsyncSqlCall_DOS(settings(), *dane, "000123", panel); }, "POST",
       "/DOS2/", {"klient", "pass", "langid", "sessionId", "uni"},
       {{"langid", "PL"}, {"sessionId", "S-1"}, {"uni", "000123"}}},
      {"AsyncSqlCall_DOSALL",
       [&] { product::AsyncSqlCall_DOSALL(settings(), "000123", "szt", lookups, views::ColorRoles()); }, "POST",
       "/DOS/", {"klient", "pass", "langid", "wszystkiemagazyny", "uni"}, {{"wszystkiemagazyny", 1}, {"uni", "000123"}}},
      {"AsyncSqlCall_DOZ", [&] { product::AsyncSqlCall_DOZ(settings(), "000123"); }, "POST", "/DOZ/",
       {"klient", "pass", "langid", "uni"}, {{"uni", "000123"}}},
      {"AsyncSqlCall_foto", [&] { product::AsyncSqlCall_foto(settings(), " 000123 ", true); }, "GET",
       "/FOTKA/000123", {}},
      {"AsyncSqlCall_otow", [&] { product::AsyncSqlCall_otow(settings(), " 000123 ", true); }, "GET",
       "/OTOW/000123", {}},
      {"AsyncSqlCall_treemmt", [&] { vehicles::AsyncSqlCall_treemmt(settings(), *dane, "M1"); }, "POST", "/TREE/",
       {"lang", "mmt"}, {{"lang", "PL"}, {"mmt", "M1"}}, true},
      {"AsyncSqlCall_tree2", [&] { vehicles::AsyncSqlCall_tree2(settings(), *dane); }, "POST", "/TREE/", {"lang"},
       {{"lang", "PL"}}, true},
      {"AsyncSqlCall_treemmtparts", [&] { vehicles::AsyncSqlCall_treemmtparts(settings(), *dane, "K1", "M1"); },
       "POST", "/TREEPARTS/", {"mglist", "katid", "mmt"}, {{"mglist", "'01','02'"}, {"katid", "K1"}, {"mmt", "M1"}},
       true},
      {"AsyncSqlCall_treeparts2", [&] { vehicles::AsyncSqlCall_treeparts2(settings(), *dane, "K1"); }, "POST",
       "/TREEPARTS/", {"mglist", "katid"}, {{"mglist", "'01','02'"}, {"katid", "K1"}}, true},
      {"UPL", [&] { update::TDataDownload(dir.File("download")).UPL(settings(), "PL"); }, "GET",
       "/UPL", {}, Ordered::object(), true},
      {"UPL (English)", [&] { update::TDataDownload(dir.File("download")).UPL(settings(), "EN"); },
       "GET", "/UPL/EN", {}, Ordered::object(), true},
      {"GetUpdate",
       [&] {
         update::DownloadProgramArchive(settings().Url("/update.zip"), dir.File("update.zip"), "X",
                                        settings().dbfd_tout);
       },
       "GET", "/update.zip", {}},
      // Only blanks become "%20": ".", "/" of the value, the backslashes and "%22" go as written.
      {"TTDOnLineTable",
       [&] {
         // The target is tecdoc_url followed by "PL" and the path. BasicAuthFor grants the
         // customer's login here because the base sits on the order server's host, so this row
         // expects Basic.
         vehicles::TTDOnLineTable::Create(settings().tecdoc_url,
                                          "/TD/info/artID/" + vehicles::TdArticleKey("30", "0 986/A.1"), "|",
                                          settings().BasicAuthFor(settings().tecdoc_url));
       },
       "GET", "/tecdoc/PL/TD/info/artID/30/%220%20986\\\\A.1%22", {}, Ordered::object(), true},
  };

  for (const Expected& row : table) {
    SCOPED_TRACE(row.kind);
    // Drains anything left from an earlier row, so that `seen` holds only what this row's routine
    // sent.
    peer.TakeSeen();
    row.send();
    const std::vector<testing::SeenRequest> seen = peer.TakeSeen();
    // Each routine must produce exactly one request. A retry or a second call would show up as a
    // count above 1.
    ASSERT_EQ(seen.size(), 1u);
    const testing::SeenRequest& request = seen.front();
    EXPECT_EQ(request.method, row.method);
    EXPECT_EQ(request.target, row.target);
    EXPECT_EQ(request.authorization, row.basicAuth ? kCustomerBasic : "");
    // GET rows have no members, so an empty body is the whole check and the JSON checks are
    // skipped.
    if (row.members.empty()) {
      EXPECT_EQ(request.body, "");
      continue;
    }
    // Compact ASCII JSON with one member "dane", then CR LF.
    ASSERT_GE(request.body.size(), 2u);
    EXPECT_EQ(request.body.substr(request.body.size() - 2), "\r\n");
    // Every byte must be below 0x80, so any non-ASCII value has to be escaped inside the JSON.
    for (unsigned char c : request.body) EXPECT_LT(c, 0x80u);
    // With no callback and exceptions turned off, nlohmann returns a discarded value on bad input
    // instead of throwing. The is_object check then fails, and the body is printed.
    const Ordered envelope = Ordered::parse(request.body, nullptr, false);
    ASSERT_TRUE(envelope.is_object()) << request.body;
    EXPECT_EQ(MemberNames(envelope), std::vector<std::string>{"dane"});
    const Ordered& dane = envelope["dane"];
    EXPECT_EQ(MemberNames(dane), row.members) << request.body;
    // value() with a null default means that a fixed member missing from "dane" compares as null
    // and fails.
    for (auto it = row.values.begin(); it != row.values.end(); ++it)
      EXPECT_EQ(dane.value(it.key(), Ordered()), it.value()) << it.key();
    // Requests that send "pass" carry the plain password unless the row fixes another value. The
    // "/ATH/" row expects a digest instead.
    if (dane.contains("pass") && row.values.find("pass") == row.values.end()) {
      EXPECT_EQ(dane["pass"], "DEMO");
    }
    // Every "klient" must be the trimmed number, whatever blanks the settings hold.
    if (dane.contains("klient")) {
      EXPECT_EQ(dane["klient"], "100001");
    }
  }
}

TEST_F(RequestTableTest, UpdateFilesGoWithTheLoginOnlyToTheOrderServer) {
  // The manifest's files are fetched from the order server with the customer's login.
  peer.Answer({200, "application/json",
               R"({"UPL":true,"files":[{"file":"files/EN/db/noferta.dbf.gz","md5":"00","size":1,"stamp":0}]})"});
  update::TDataDownload download(dir.File("download"));
  ASSERT_TRUE(download.UPL(settings(), "EN"));
  // Drains the "/UPL/EN" request, so that only the file download is counted.
  peer.TakeSeen();
  download.DownloadFiles(settings(), "key");
  const auto files = peer.TakeSeen();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].target, "/EN/db/noferta.dbf.gz");
  EXPECT_EQ(files[0].authorization, kCustomerBasic);

  // A TecDoc service on another host (here the same peer under another name) never sees it.
  peer.Answer({200, "text/plain", "a|\r\n"});
  // The same port as the peer but under the host name "localhost", so it counts as another host
  // even though it reaches the same peer.
  const std::string elsewhere = "https://localhost:" + peer.Address().substr(peer.Address().find(':') + 1) + "/tecdoc/";
  // Near-misses of the order server's base: its address placed before "@localhost", its port with
  // a digit appended, and plain http. None of them may get the login.
  for (const std::string& base : {elsewhere, "https://" + peer.Address() + "@localhost/tecdoc/",
                                  "https://" + peer.Address() + "0/tecdoc/", "http://" + peer.Address() + "/tecdoc/"})
    EXPECT_FALSE(settings().BasicAuthFor(base).has_value()) << base;
  // The scheme is matched regardless of case, so an upper-case "HTTPS" base on the same host still
  // gets the login.
  EXPECT_TRUE(settings().BasicAuthFor("HTTPS://" + peer.Address() + "/tecdoc/").has_value());
  // The TecDoc table is asked for through the other host name. The recorded request must carry no
  // Authorization header.
  vehicles::TTDOnLineTable::Create(elsewhere, "/TD/mmt/osobowe/marki", "|", settings().BasicAuthFor(elsewhere));
  const auto tecdoc = peer.TakeSeen();
  ASSERT_EQ(tecdoc.size(), 1u);
  EXPECT_EQ(tecdoc[0].authorization, "");
}

}  // namespace
}  // namespace zunar
