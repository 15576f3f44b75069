// The client's connection core against the reference server over HTTPS with the certificate
// verified: the version check and its log lines, the authorisation with the account's switches,
// the opening decision, the login window's verification, 404 and the binary download.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "build_info.h"
#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/connection/authorisation.h"
#include "core/connection/binary_get.h"
#include "core/connection/credential_store.h"
#include "core/connection/lenient_json.h"
#include "core/connection/login_flow.h"
#include "core/connection/password_digest.h"
#include "core/connection/server_call.h"
#include "core/connection/tls_trust.h"
#include "core/connection/version_check.h"
#include "platform/main_thread.h"
#include "support/debug_capture.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::connection {
namespace {

using testing::DebugCapture;
using testing::TempDir;

// The shared server, its CA trusted as an installation's extra CA file, and the test thread as the
// main thread whose wait loops run the main-thread sections (as in the client).
class ConnectionServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExtraCaFile(server.CaFile());
    platform::SetMainThreadSections(&main);
    platform::SetEventPump(&main);
    app::SetLogPath(dir.File("run.log"));
  }
  void TearDown() override {
    platform::SetMainThreadSections(nullptr);
    platform::SetEventPump(nullptr);
    app::SetLogPath("");
    SetExtraCaFile(std::nullopt);
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(server.Port()); }

  // A configuration file with the server's address and, optionally, client data.
  app::TConfig& Config(const std::string& klient = "", const std::string& pass = "") {
    std::string text = "{\"dbfd_adr\":\"127.0.0.1\",\"dbfd_port\":\"" + std::to_string(server.Port()) + "\"";
    if (!klient.empty()) text += ",\"dbfd_cl\":" + app::WireJsonString(klient);
    if (!pass.empty()) text += ",\"dbfd_pp\":" + app::WireJsonString(pass);
    dir.Write("zunar2.cfg", text + "}");
    config = std::make_unique<app::TConfig>(dir.File("zunar2.cfg"));
    return *config;
  }

  // The main window's settings for `klient` / `pass`.
  void Login(const std::string& klient, const std::string& pass) {
    Config(klient, pass);
    ConfigFileCredentialStore store(*config);
    ASSERT_TRUE(BuildServerSettings(*config, LoadPassword(store, *config, dir.path()), form.settings));
  }

  // The lines of run.log without their time stamps.
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(dir.Read("run.log"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line.size() > 9 && line[8] == '|' ? line.substr(9) : line);
    }
    return lines;
  }

  testing::ServerProcess& server = testing::SharedServer();
  platform::QueuedMainThread main;
  TempDir dir;
  std::unique_ptr<app::TConfig> config;
  app::TDane dane{dir.path()};
  TMainFormConnection form;
};

TEST_F(ConnectionServerTest, VersionCheckStoresTheVersionAndWritesItsLogLines) {
  Config("100001", "DEMO");
  TVersionInfo version;
  TInitConfigResult result = Init_Config(*config, "DEMO", form.settings, version);
  ASSERT_TRUE(result.configured);
  EXPECT_EQ(result.version.status, 200);
  EXPECT_FALSE(result.version.failed);
  EXPECT_EQ(version.remwersja, build::kVersionText);
  ASSERT_EQ(version.rem_md5.size(), 32u);
  EXPECT_EQ(version.rem_md5.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(form.settings.dbfd_addr, Address());
  EXPECT_EQ(form.settings.dbfd_cl, "100001");

  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 4u) << dir.Read("run.log");
  EXPECT_EQ(lines[0], "AsyncSqlCall_Ver:Start");
  app::Json logged = app::Json::parse(lines[1]);
  EXPECT_EQ(logged["ver"], build::kVersionText);
  EXPECT_EQ(lines[2], std::string("AsyncSqlCall_Ver:") + build::kVersionText);
  EXPECT_EQ(lines[3], "AsyncSqlCall_Ver:Stop");

  // The update archive the version file describes downloads whole, and its digest matches.
  const std::string zip = dir.File("update.zip");
  TBinaryGetResult got = BinaryGet(form.settings.Url("/update.zip"), zip, form.settings.dbfd_tout);
  ASSERT_TRUE(got.ok) << got.transportError;
  EXPECT_EQ(Md5HexUpper(testing::ReadFileBytes(zip)), version.rem_md5);
}

TEST_F(ConnectionServerTest, EmptyConfigurationAsksForTheClientData) {
  dir.Write("zunar2.cfg", "[\"dbfd_adr\",\"127.0.0.1\"]");  // not an object: empty
  app::TConfig empty(dir.File("zunar2.cfg"));
  TVersionInfo version;
  EXPECT_FALSE(Init_Config(empty, "", form.settings, version).configured);
  EXPECT_FALSE(dir.Exists("run.log"));
  EXPECT_EQ(version.remwersja, "");
  DebugCapture capture;
  TOpeningDecision decision = AuthoriseAtOpening(empty, form, dane);
  EXPECT_EQ(decision.action, OpeningAction::AskForClientData);
  EXPECT_EQ(decision.loginText, "Brak danych klienta");
  EXPECT_TRUE(capture.Messages().empty());  // no call was made
}

TEST_F(ConnectionServerTest, AuthorisationWithEveryFeature) {
  Login("100001", "DEMO");
  DebugCapture capture;
  TOpeningDecision decision = AuthoriseAtOpening(*config, form, dane);
  EXPECT_EQ(decision.action, OpeningAction::Continue);
  EXPECT_EQ(decision.ath.status, 200);
  EXPECT_EQ(dane.kl_info_obj["ATH"], true);
  EXPECT_EQ(dane.kl_info_obj["tree"], 1);
  const TAccountSwitches& s = form.switches;
  EXPECT_TRUE(s.verified && s.tecdoc && s.wgPojazdow && s.grupyTowarowe && s.fakturaElektroniczna &&
              s.cenyKatalogowe && s.jezyki && s.katalogOpon);
  EXPECT_EQ(form.settings.tecdoc_url, "https://" + Address() + "/tecdoc/");
  EXPECT_EQ(form.danekl.rfind("   Auto-Serwis Kowalski s.c. ul. Warsztatowa 7", 0), 0u) << form.danekl;
  const std::string mglist = JsonText(dane.kl_info_obj, "mglist");
  ASSERT_FALSE(mglist.empty());
  EXPECT_TRUE(form.danekl.ends_with(", 05-800 Pruszków   magazyny: " + mglist)) << form.danekl;
  EXPECT_EQ(dane.mglist, mglist);  // already comma-separated
  EXPECT_EQ(dane.walutka, "PLN");
  EXPECT_TRUE(dane.czykatalogowe && dane.czyceny && dane.opony && dane.allmg);

  // Markers around the call, and the answer with the photo service's password masked.
  const std::vector<std::string> shown = capture.Messages();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.front(), "AsyncSqlCall_ATH:Start");
  EXPECT_EQ(shown.back(), "AsyncSqlCall_ATH:Stop");
  EXPECT_NE(shown[1].find("\"photo_pass\":\"***\""), std::string::npos);
  EXPECT_EQ(shown[1].find(JsonText(dane.kl_info_obj, "photo_pass")), std::string::npos);
}

TEST_F(ConnectionServerTest, AccountsSwitchFeaturesOff) {
  struct Case {
    const char* klient;
    const char* pass;
    bool tecdoc, grupy, elfv, ceny, jezyki, opony;
    bool czyceny;
    const char* walutka;
  } cases[] = {
      {"100002", "ŁĄKA", false, true, true, true, true, true, true, "PLN"},  // Polish letters
      {"100003", "BEZCEN", true, true, true, false, true, true, false, "PLN"},
      {"100004", "BEZOPON", true, true, true, true, true, false, true, "PLN"},
      {"100005", "BEZJEZYKA", true, true, true, true, false, true, true, "PLN"},
      {"100007", "EURO", true, false, false, true, true, true, true, "EUR"},
      {"100008", "PODSTAWA", false, false, false, false, false, false, false, "PLN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.klient);
    TempDir folder;
    app::TDane fresh(folder.path());
    Login(c.klient, c.pass);
    form.settings.tecdoc_url.clear();
    Authorise(form, fresh);
    const TAccountSwitches& s = form.switches;
    EXPECT_TRUE(s.verified);
    EXPECT_TRUE(s.wgPojazdow);
    EXPECT_EQ(s.tecdoc, c.tecdoc);
    EXPECT_EQ(form.settings.tecdoc_url.empty(), !c.tecdoc);
    EXPECT_EQ(s.grupyTowarowe, c.grupy);
    EXPECT_EQ(s.fakturaElektroniczna, c.elfv);
    EXPECT_EQ(s.cenyKatalogowe, c.ceny);
    EXPECT_EQ(fresh.czykatalogowe, c.ceny);
    EXPECT_EQ(s.jezyki, c.jezyki);
    EXPECT_EQ(s.katalogOpon, c.opony);
    EXPECT_EQ(fresh.czyceny, c.czyceny);
    EXPECT_EQ(fresh.walutka, c.walutka);
  }
}

TEST_F(ConnectionServerTest, ClientNumberWithBlanksIsSentTrimmed) {
  Login("  100001 ", "DEMO");
  EXPECT_EQ(AuthoriseAtOpening(*config, form, dane).action, OpeningAction::Continue);
}

TEST_F(ConnectionServerTest, RefusedLoginsShowTheServersMessage) {
  struct Case {
    const char* klient;
    const char* pass;
  } cases[] = {{"100001", "ZLE"}, {"100001", "demo"}, {"", "DEMO"}, {"100009", "BLOKADA"},
               {"100002", "LAKA"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.klient) + "/" + c.pass);
    Login(c.klient, c.pass);
    TOpeningDecision decision = AuthoriseAtOpening(*config, form, dane);
    EXPECT_EQ(decision.ath.status, 403);  // an answer like any other but 404 and 500
    EXPECT_EQ(decision.action, OpeningAction::ShowLoginMessage);
    EXPECT_FALSE(decision.loginText.empty());
    EXPECT_EQ(dane.kl_info_obj["ATH"], false);
    EXPECT_FALSE(form.switches.verified);
  }
  // Only the address and port configured: "XXXXXX" and an empty password are sent and refused.
  Config();
  ConfigFileCredentialStore store(*config);
  ASSERT_TRUE(BuildServerSettings(*config, LoadPassword(store, *config, dir.path()), form.settings));
  EXPECT_EQ(form.settings.dbfd_cl, "XXXXXX");
  EXPECT_EQ(AuthoriseAtOpening(*config, form, dane).action, OpeningAction::ShowLoginMessage);
}

TEST_F(ConnectionServerTest, LoginWindowStoresTheClientDataAfterAVerification) {
  Config();  // the installation gave the address only
  ConfigFileCredentialStore store(*config);
  ASSERT_TRUE(BuildServerSettings(*config, "", form.settings));

  EXPECT_EQ(VerifyTypedClientData("  ", " ", form, dane, *config, store, dir.path()).outcome,
            LoginOutcome::NothingTyped);

  // An empty client number with a password is sent as it is, and refused.
  EXPECT_EQ(VerifyTypedClientData("", "DEMO", form, dane, *config, store, dir.path()).outcome,
            LoginOutcome::Refused);
  TLoginResult wrong = VerifyTypedClientData("100002", "LAKA", form, dane, *config, store, dir.path());
  EXPECT_EQ(wrong.outcome, LoginOutcome::Refused);
  EXPECT_EQ(wrong.message, "Nieprawidłowy numer klienta lub hasło.");
  EXPECT_FALSE(config->Has("dbfd_cl"));

  TLoginResult ok = VerifyTypedClientData("100002", "ŁĄKA", form, dane, *config, store, dir.path());
  EXPECT_EQ(ok.outcome, LoginOutcome::Verified);
  EXPECT_TRUE(ok.stored);
  EXPECT_EQ(ok.message, "Poprawna weryfikacja , uruchom ponownie.");
  EXPECT_EQ(dane.kl_info_obj["ATH"], false);  // the program ends without the exit question
  const std::string file = dir.Read("zunar2.cfg");
  EXPECT_NE(file.find("\"dbfd_cl\":\"100002\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"dbfd_pp\":\"\\u0141\\u0104KA\""), std::string::npos) << file;

  // The next start uses the stored data.
  app::TConfig next(dir.File("zunar2.cfg"));
  ConfigFileCredentialStore nextStore(next);
  TMainFormConnection nextForm;
  TVersionInfo version;
  ASSERT_TRUE(Init_Config(next, LoadPassword(nextStore, next, dir.path()), nextForm.settings, version).configured);
  TempDir folder;
  app::TDane nextDane(folder.path());
  EXPECT_EQ(AuthoriseAtOpening(next, nextForm, nextDane).action, OpeningAction::Continue);
}

TEST_F(ConnectionServerTest, NotFoundIsAFailure) {
  Login("100001", "DEMO");
  form.settings.dbfd_addr = Address() + "/nowhere";  // every path of this server answers 404
  TVersionInfo version;
  TVersionCheckResult ver = AsyncSqlCall_ver(form.settings, version);
  EXPECT_EQ(ver.status, 404);
  EXPECT_TRUE(ver.failed);
  EXPECT_EQ(ver.message, "Brak połączenia z serwerem i autoryzacji użytkownika.");
  EXPECT_EQ(version.remwersja, "");

  TOpeningDecision decision = AuthoriseAtOpening(*config, form, dane);
  EXPECT_EQ(decision.ath.status, 404);
  EXPECT_EQ(decision.action, OpeningAction::ShowLoginMessage);
  EXPECT_EQ(decision.loginText, "Brak połączenia z serwerem lub autoryzacji użytkownika.");
  EXPECT_EQ(dane.kl_info_obj,
            (app::Json{{"ATH", false},
                       {"komunikat", "Brak połączenia z serwerem lub autoryzacji użytkownika."}}));

  // A binary download that is not found leaves no file, and an earlier one as it was.
  dir.Write("faktura.pdf", "earlier");
  TBinaryGetResult got = BinaryGet(form.settings.Url("/elfv/none.pdf"), dir.File("faktura.pdf"), 5000);
  EXPECT_FALSE(got.ok);
  EXPECT_EQ(got.status, 404);
  EXPECT_EQ(dir.Read("faktura.pdf"), "earlier");
  EXPECT_FALSE(BinaryGet(form.settings.Url("/elfv/none.pdf"), dir.File("new.pdf"), 5000).ok);
  EXPECT_FALSE(dir.Exists("new.pdf"));
}

TEST_F(ConnectionServerTest, UntrustedCertificateIsATransportFailure) {
  SetExtraCaFile("");  // the system's authorities only: the demo CA is unknown
  Login("100001", "DEMO");
  TAnswer answer = GetRequest(form.settings, Endpoint::Version, {}, AnswerEcho::None);
  EXPECT_EQ(answer.status, 500);
  EXPECT_FALSE(answer.transportError.empty());
  EXPECT_TRUE(answer.object.empty());
}

}  // namespace
}  // namespace zunar::connection
