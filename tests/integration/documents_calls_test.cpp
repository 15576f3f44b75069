// The document routines of the client against the reference server: the three lists and their
// positions, the settlements, the electronic invoice download (with the customer's Basic
// authentication, refusals and hostile numbers) and the complaints.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/connection/authorisation.h"
#include "core/connection/tls_trust.h"
#include "core/documents/complaints.h"
#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "core/documents/settlements_page.h"
#include "core/product/product_calls.h"
#include "platform/main_thread.h"
#include "scripted_peer.h"
#include "support/answer_modes.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

using documents::DocumentKind;

// Against the server with all its answers and against `serve --minimal`.
class DocumentsCallsTest : public ::testing::TestWithParam<testing::AnswerMode> {
 protected:
  void SetUp() override {
    connection::SetExtraCaFile(server.CaFile());
    platform::SetMainThreadSections(&main);
    platform::SetEventPump(&main);
    app::SetLogPath(dir.File("run.log"));
    dane = std::make_unique<app::TDane>(dir.path());
    form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    form.settings.dbfd_cl = "100001";
    form.settings.dbfd_pp = "DEMO";
    ASSERT_TRUE(connection::Authorise(form, *dane).switches.verified);
  }
  void TearDown() override {
    platform::SetMainThreadSections(nullptr);
    platform::SetEventPump(nullptr);
    app::SetLogPath("");
    connection::SetExtraCaFile(std::nullopt);
  }

  std::vector<documents::TDocumentRow> AllInvoices() {
    std::vector<documents::TDocumentRow> all;
    const auto today = documents::LocalToday();
    int month = static_cast<int>(static_cast<unsigned>(today.month()));
    int year = static_cast<int>(today.year());
    for (int i = 0; i < 13; ++i) {
      for (auto& row : documents::LoadDocumentList(form.settings, DocumentKind::Invoices, month, year, "PLN"))
        all.push_back(row);
      if (--month == 0) month = 12, --year;
    }
    return all;
  }

  testing::ServerProcess& server = testing::SharedServer(GetParam());
  testing::TempDir dir;
  platform::QueuedMainThread main;
  std::unique_ptr<app::TDane> dane;
  connection::TMainFormConnection form;
};

TEST_P(DocumentsCallsTest, ListsAndPositionsOfEachKind) {
  for (DocumentKind kind : {DocumentKind::Reservations, DocumentKind::DeliveryNotes}) {
    const auto rows = documents::LoadDocumentList(form.settings, kind, 1, 2000, "PLN");
    ASSERT_FALSE(rows.empty()) << documents::KindCode(kind);
    const auto positions = documents::LoadPositions(form.settings, kind, rows.front().UNIDOK, {});
    ASSERT_FALSE(positions.empty());
    documents::Currency net;
    for (const auto& p : positions) net += documents::ForgivingNumber(documents::WN(p));
    EXPECT_NEAR(net.ToDouble(), documents::ForgivingNumber(rows.front().NETTO).ToDouble(), 0.05);
  }
  const auto invoices = AllInvoices();
  ASSERT_GT(invoices.size(), 10u);
  // Someone else's document has no positions for this customer.
  connection::TServerSettings other = form.settings;
  other.dbfd_cl = "100004";
  other.dbfd_pp = "BEZOPON";
  EXPECT_TRUE(documents::LoadPositions(other, DocumentKind::Invoices, invoices.front().UNIDOK, {}).empty());
}

TEST_P(DocumentsCallsTest, SettlementsInTwoCurrencies) {
  auto pages = documents::LoadSettlements(form.settings, "PLN", views::ColorRoles());
  ASSERT_TRUE(pages);
  std::string balance;
  for (const auto& l : pages->balance.fbody) balance += l + "\n";
  EXPECT_NE(balance.find("PLN"), std::string::npos);
  EXPECT_NE(balance.find("EUR"), std::string::npos);
  connection::TServerSettings wrong = form.settings;
  wrong.dbfd_pp = "ZLE";
  EXPECT_FALSE(documents::LoadSettlements(wrong, "PLN", views::ColorRoles()));
}

TEST_P(DocumentsCallsTest, ElectronicInvoiceOnlyWithTheRightPasswordAndNeverOutsideTheFolder) {
  namespace fs = std::filesystem;
  const std::string folder = dir.File("faktury/2014");  // made by the download
  int downloaded = 0, missing = 0;
  std::optional<documents::TDocumentRow> withPdf;
  for (const auto& invoice : AllInvoices()) {
    const auto result = documents::DownloadElectronicInvoice(form.settings, invoice, folder);
    const fs::path file = fs::path(folder) / documents::ElfvNames(invoice.NUMER, invoice.MG, invoice.DATA).fileName;
    if (result == documents::ElfvResult::Downloaded) {
      ++downloaded;
      EXPECT_EQ(testing::ReadFileBytes(file.string()).substr(0, 5), "%PDF-");
      if (!withPdf) withPdf = invoice;
    } else {
      EXPECT_EQ(result, documents::ElfvResult::Missing);
      EXPECT_FALSE(fs::exists(file));
      ++missing;
    }
  }
  ASSERT_GT(downloaded, 0);
  EXPECT_GT(missing, 0);

  // A password changed meanwhile (401) gets nothing, says so, and keeps the file saved before.
  const fs::path file = fs::path(folder) / documents::ElfvNames(withPdf->NUMER, withPdf->MG, withPdf->DATA).fileName;
  ASSERT_TRUE(fs::exists(file));
  const std::string earlier = testing::ReadFileBytes(file.string());
  connection::TServerSettings wrong = form.settings;
  wrong.dbfd_pp = "ZLE";
  EXPECT_EQ(documents::DownloadElectronicInvoice(wrong, *withPdf, folder), documents::ElfvResult::Refused);
  EXPECT_EQ(testing::ReadFileBytes(file.string()), earlier);

  // An address that leads to a page of the server instead of its order service (as a proxy or a
  // mistyped address does): 200 with an HTML page is no invoice, and the file stays as it was.
  connection::TServerSettings page = form.settings;
  page.dbfd_addr += "/start/?";
  const std::size_t files = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  EXPECT_EQ(documents::DownloadElectronicInvoice(page, *withPdf, folder), documents::ElfvResult::NotPdf);
  EXPECT_EQ(testing::ReadFileBytes(file.string()), earlier);
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), files);

  // Hostile numbers and warehouses: nothing lands outside the folder, nothing else is replaced.
  dir.Write("victim.pdf", "keep");
  const std::size_t before = std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator());
  for (auto [numer, mg] : {std::pair{"FV/../../victim", "01"}, {"..\\..\\victim", "01"}, {"FV/1/2014", "../../.."},
                           {"FV/\n/x", "\x01"}}) {
    documents::TDocumentRow hostile = *withPdf;
    hostile.NUMER = numer;
    hostile.MG = mg;
    EXPECT_EQ(documents::DownloadElectronicInvoice(form.settings, hostile, folder), documents::ElfvResult::Missing)
        << numer;
  }
  EXPECT_EQ(dir.Read("victim.pdf"), "keep");
  EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator())),
            before);

  // A folder that cannot be made.
  dir.Write("plik", "x");
  EXPECT_EQ(documents::DownloadElectronicInvoice(form.settings, *withPdf, dir.File("plik/sub")),
            documents::ElfvResult::NotWritable);
}

// Only a 404 means "no electronic form" and removes the earlier file; a refused login, a server
// in trouble and a 2xx answer that is no PDF each say so and keep it; only a 2xx PDF is the file.
TEST_P(DocumentsCallsTest, ElectronicInvoiceKeepsTheEarlierFileUnlessTheServerHasNone) {
  namespace fs = std::filesystem;
  testing::ScriptedPeer peer;
  connection::TServerSettings settings = form.settings;
  settings.dbfd_addr = peer.Address();
  documents::TDocumentRow invoice;
  invoice.NUMER = "FV/123/2014";
  invoice.MG = "01";
  invoice.DATA = "2014-01-15";
  const std::string folder = dir.File("faktury");
  const std::string name = "faktury/fv123_01_20140115.pdf";
  const fs::path file = dir.File(name);
  const std::string refused = documents::ElfvResultMessage(documents::ElfvResult::Refused);
  const std::string unavailable = documents::ElfvResultMessage(documents::ElfvResult::Unavailable);
  const std::string missing = documents::ElfvResultMessage(documents::ElfvResult::Missing);
  EXPECT_EQ(missing, "Brak postaci elektronicznej.");
  EXPECT_NE(refused, unavailable);
  EXPECT_NE(refused, missing);
  EXPECT_NE(unavailable, missing);
  const std::string notPdf = documents::ElfvResultMessage(documents::ElfvResult::NotPdf);
  for (const std::string& other : {refused, unavailable, missing}) EXPECT_NE(notPdf, other);

  struct Case {
    int status;
    const char* body;
    documents::ElfvResult result;
  };
  const Case cases[] = {
      {401, R"({"komunikat":"Nieprawidłowy numer klienta lub hasło."})", documents::ElfvResult::Refused},
      {403, "{}", documents::ElfvResult::Refused},
      {429, R"({"komunikat":"Zbyt wiele prób logowania."})", documents::ElfvResult::Refused},
      {500, "{}", documents::ElfvResult::Unavailable},
      {502, "<html><body>Bad Gateway</body></html>", documents::ElfvResult::Unavailable},
      {503, "<html><body>Service Unavailable</body></html>", documents::ElfvResult::Unavailable},
      {400, "{}", documents::ElfvResult::Unavailable},
      {200, "%PDF-1.4 new", documents::ElfvResult::Downloaded},
      {200, "", documents::ElfvResult::NotPdf},
      {204, "", documents::ElfvResult::NotPdf},
      {200, "<html><body>Zaloguj się do sieci</body></html>", documents::ElfvResult::NotPdf},
      {404, R"({"komunikat":"Brak postaci elektronicznej."})", documents::ElfvResult::Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    dir.Write(name, "%PDF-1.4 earlier");
    peer.Answer(testing::Reply(c.status, c.status == 200 ? "application/pdf" : "application/json", c.body));
    EXPECT_EQ(documents::DownloadElectronicInvoice(settings, invoice, folder), c.result);
    if (c.result == documents::ElfvResult::Missing) {
      EXPECT_FALSE(fs::exists(file));
    } else {
      EXPECT_EQ(testing::ReadFileBytes(file.string()),
                c.result == documents::ElfvResult::Downloaded ? c.body : "%PDF-1.4 earlier");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              c.result == documents::ElfvResult::Missing ? 0 : 1)
        << "a partial file was left behind";
  }

  // A server that cannot be reached keeps the file too.
  dir.Write(name, "%PDF-1.4 earlier");
  settings.dbfd_addr = "127.0.0.1:" + std::to_string(testing::RefusedPort());
  EXPECT_EQ(documents::DownloadElectronicInvoice(settings, invoice, folder), documents::ElfvResult::Unavailable);
  EXPECT_EQ(testing::ReadFileBytes(file.string()), "%PDF-1.4 earlier");
}

TEST_P(DocumentsCallsTest, ComplaintFiledAndListedAsReported) {
  const auto invoices = AllInvoices();
  ASSERT_FALSE(invoices.empty());
  const auto positions = documents::LoadPositions(form.settings, DocumentKind::Invoices, invoices.back().UNIDOK, {});
  ASSERT_FALSE(positions.empty());
  const std::string towar = positions.front().UNITOW;

  auto candidates = documents::LoadComplaintDocuments(form.settings, towar, views::ColorRoles());
  ASSERT_TRUE(candidates);
  // The candidates need the customer's own password (sent as Basic authentication).
  connection::TServerSettings wrong = form.settings;
  wrong.dbfd_pp = "ZLE";
  EXPECT_FALSE(documents::LoadComplaintDocuments(wrong, towar, views::ColorRoles()));
  EXPECT_FALSE(product::AsyncSqlCall_isornot(wrong, dane->mglist, towar));

  documents::TComplaintForm complaint;
  complaint.cardata_model = "Škoda Fabia";
  complaint.opis = "Test: stuki o'poranku";
  complaint.datamont = "20140101";
  complaint.datademont = "20140301";
  documents::TComplaintSending sending;
  documents::SendComplaint(form.settings, complaint, towar, invoices.back().UNIDOK, sending);
  EXPECT_EQ(sending.dodajreklamacjestatus, 1) << sending.errkom;

  auto reported = documents::LoadComplaints(form.settings, 0, views::ColorRoles());
  ASSERT_TRUE(reported);
  std::string body;
  for (const auto& l : reported->fbody) body += l + "\n";
  EXPECT_NE(body.find("Test: stuki o\\u0027poranku"), std::string::npos);

  complaint.ilosc = "0";
  documents::SendComplaint(form.settings, complaint, towar, invoices.back().UNIDOK, sending);
  EXPECT_EQ(sending.dodajreklamacjestatus, 2);
  EXPECT_FALSE(sending.errkom.empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, DocumentsCallsTest,
                         ::testing::Values(testing::AnswerMode::kFull, testing::AnswerMode::kMinimal),
                         testing::AnswerModeName);

}  // namespace
}  // namespace zunar
