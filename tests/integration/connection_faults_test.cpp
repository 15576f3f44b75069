// How the connection core meets a server that fails: refused connections, silence (during the TLS
// handshake and after the request), 500, 401 and 302 with JSON bodies, an HTML error page, a body
// that is not an object, and a download cut off half way, all played by the scripted peer.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "core/app/dane.h"
#include "core/connection/authorisation.h"
#include "core/connection/binary_get.h"
#include "core/connection/lenient_json.h"
#include "core/connection/login_flow.h"
#include "core/connection/server_call.h"
#include "core/connection/tls_trust.h"
#include "core/connection/version_check.h"
#include "server/http/tls_certificates.h"
#include "scripted_peer.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::connection {
namespace {

using Clock = std::chrono::steady_clock;
using testing::RefusedPort;
using testing::Reply;
using testing::ScriptedPeer;
using testing::SilentSocket;
using testing::TempDir;

class ConnectionFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExtraCaFile(testing::SharedServer().CaFile());
    form.settings.dbfd_addr = peer.Address();
    form.settings.dbfd_cl = "100001";
    form.settings.dbfd_pp = "DEMO";
  }
  void TearDown() override { SetExtraCaFile(std::nullopt); }

  // Authorises against the peer answering `reply`; returns the opening decision.
  TOpeningDecision Open(Reply reply) {
    peer.Answer(std::move(reply));
    return AuthoriseAtOpening(config, form, dane);
  }

  ScriptedPeer peer;
  TempDir dir;
  app::TConfig config{[this] {
    dir.Write("zunar2.cfg", R"({"dbfd_adr":"127.0.0.1","dbfd_port":"1"})");
    return dir.File("zunar2.cfg");
  }()};
  app::TDane dane{dir.path()};
  TMainFormConnection form;
};

const char* kVerified = R"({"ATH":true,"nazwa":"Firma","nazwa2":"Adres","mglist":"01","opony":false})";

TEST_F(ConnectionFaultsTest, RequestArrivesAsTheEnvelope) {
  Open(Reply(200, "application/json", kVerified));
  EXPECT_EQ(peer.LastBody(),
            "{\"dane\":{\"klient\":\"100001\",\"pass\":\"BD6DBD063F5AB7394879E3C08781CD72\"}}\r\n");
  EXPECT_EQ(peer.LastContentType(), "application/json");
}

TEST_F(ConnectionFaultsTest, StatusesOtherThan404And500AreAnswers) {
  for (int status : {200, 401, 302}) {
    SCOPED_TRACE(status);
    Reply reply(status, "application/json", kVerified);
    if (status == 302) reply.Location("https://" + peer.Address() + "/elsewhere");
    TOpeningDecision decision = Open(reply);
    EXPECT_EQ(decision.ath.status, status);
    EXPECT_EQ(decision.action, OpeningAction::Continue);
    EXPECT_EQ(form.danekl, "   Firma Adres   magazyny: 01");
    EXPECT_FALSE(dane.opony);
  }
}

TEST_F(ConnectionFaultsTest, ServerErrorWithABodyIsAFailure) {
  TOpeningDecision decision =
      Open(Reply(500, "application/json", R"({"ATH":true,"komunikat":"from the body"})"));
  EXPECT_EQ(decision.ath.status, 500);
  EXPECT_EQ(decision.action, OpeningAction::ShowLoginMessage);
  EXPECT_EQ(decision.loginText, "Brak połączenia z serwerem lub autoryzacji użytkownika.");
}

TEST_F(ConnectionFaultsTest, AnswersThatAreNotObjectsCloseWithoutTheLoginWindow) {
  for (const Reply& reply : {Reply(200, "text/html", "<html><body><h1>Błąd serwera</h1></body></html>"),
                             Reply(503, "text/html", "<html>Service Unavailable</html>"),
                             Reply(200, "application/json", R"([{"ATH":true}])"),
                             Reply(200, "application/json", ""),
                             Reply(200, "application/json", R"({"ATH":"yes","opony":false})")}) {
    SCOPED_TRACE(reply.body);
    TOpeningDecision decision = Open(reply);
    EXPECT_EQ(decision.action, OpeningAction::Close);
    EXPECT_FALSE(OperationSucceeded(dane.kl_info_obj, "ATH"));
    EXPECT_TRUE(dane.opony);  // nothing applied
  }
}

TEST_F(ConnectionFaultsTest, VersionFileEdgeCases) {
  struct Case {
    Reply reply;
    bool failed;
    const char* remwersja;
    const char* rem_md5;
  } cases[] = {
      {Reply(200, "application/json", "\xEF\xBB\xBF{\"ver\":\"2.0.0.1\",\"md5\":\"abcdef\"}"), false, "2.0.0.1", "ABCDEF"},
      {Reply(200, "text/html", "<html>maintenance</html>"), false, "", ""},
      {Reply(401, "application/json", R"({"ver":3,"md5":["x"]})"), false, "3", ""},
      {Reply(500, "application/json", R"({"ver":"9.9.9.9"})"), true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.body);
    peer.Answer(c.reply);
    TVersionInfo version;
    TVersionCheckResult result = AsyncSqlCall_ver(form.settings, version);
    EXPECT_EQ(result.failed, c.failed);
    EXPECT_EQ(version.remwersja, c.remwersja);
    EXPECT_EQ(version.rem_md5, c.rem_md5);
  }
}

TEST_F(ConnectionFaultsTest, ServerDownIsStatus500) {
  form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(RefusedPort());
  TOpeningDecision decision = AuthoriseAtOpening(config, form, dane);
  EXPECT_EQ(decision.ath.status, 500);
  EXPECT_EQ(decision.action, OpeningAction::ShowLoginMessage);
  EXPECT_EQ(decision.loginText, "Brak połączenia z serwerem lub autoryzacji użytkownika.");
  TVersionInfo version;
  EXPECT_TRUE(AsyncSqlCall_ver(form.settings, version).failed);

  form.settings.dbfd_addr = "no-such-host.invalid:443";
  EXPECT_EQ(GetRequest(form.settings, Endpoint::Version).status, 500);
}

TEST_F(ConnectionFaultsTest, SilenceEndsAfterTheSocketTimeout) {
  form.settings.dbfd_tout = 1000;
  // Silent during the TLS handshake.
  SilentSocket silent;
  form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(silent.port());
  Clock::time_point start = Clock::now();
  EXPECT_EQ(GetRequest(form.settings, Endpoint::Version).status, 500);
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(15));

  // Silent after the request has arrived.
  form.settings.dbfd_addr = peer.Address();
  start = Clock::now();
  TOpeningDecision decision = Open(Reply(200, "application/json", kVerified).Silence(3000));
  EXPECT_EQ(decision.ath.status, 500);
  EXPECT_EQ(decision.action, OpeningAction::ShowLoginMessage);
  EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(2900));
}

TEST_F(ConnectionFaultsTest, BrokenDownloadLeavesNoFile) {
  const std::string target = dir.File("update.zip");
  dir.Write("update.zip", "earlier");
  const std::string url = "https://" + peer.Address() + "/update.zip";

  peer.Answer(Reply(200, "application/zip", std::string(100000, 'z')).CutAfter(30000));
  TBinaryGetResult cut = BinaryGet(url, target, 1000);
  EXPECT_FALSE(cut.ok);
  EXPECT_EQ(cut.status, 500);
  EXPECT_EQ(dir.Read("update.zip"), "earlier");

  peer.Answer(Reply(500, "text/html", "<html>error</html>"));
  EXPECT_FALSE(BinaryGet(url, target, 1000).ok);
  EXPECT_EQ(dir.Read("update.zip"), "earlier");

  peer.Answer(Reply(200, "application/zip", std::string("PK\3\4") + std::string(70000, '\0')));
  TBinaryGetResult whole = BinaryGet(url, target, 1000);
  EXPECT_TRUE(whole.ok);
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(dir.Read("update.zip").size(), 70004u);

  // Nothing but the target is left in the folder.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename() != "zunar2.cfg") ++files;
  EXPECT_EQ(files, 1u);
}

}  // namespace
}  // namespace zunar::connection
