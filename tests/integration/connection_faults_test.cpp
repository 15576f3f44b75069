// How the connection core meets a server that fails: refused connections, silence (during the TLS
// handshake and after the request), 500, 401 and 302 with JSON bodies, an HTML error page, a body
// that is not an object, and a download cut off half way. The failing peer is a small HTTPS server
// in this test that serves the reference server's certificate, so TLS is verified as always.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "server/tls_certificates.h"
#include "support/server_process.h"
#include "support/silent_socket.h"
#include "support/temp_dir.h"

namespace zunar::connection {
namespace {

using Clock = std::chrono::steady_clock;
using testing::SilentSocket;
using testing::TempDir;

// What the peer answers to every request.
struct Reply {
  Reply() = default;
  Reply(int s, std::string type, std::string b)
      : status(s), contentType(std::move(type)), body(std::move(b)) {}
  Reply& Silence(int ms) { return silenceMs = ms, *this; }
  Reply& Location(std::string url) { return location = std::move(url), *this; }
  Reply& CutAfter(std::size_t bytes) { return cutAfter = bytes, *this; }

  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  int silenceMs = 0;         // waits this long before answering
  std::string location;      // a "Location" header, when not empty
  std::size_t cutAfter = 0;  // > 0: announces the body's length but stops after this many bytes
};

// An HTTPS server on loopback with the reference world's server certificate.
class ScriptedPeer {
 public:
  ScriptedPeer() {
    const auto tls = server::TlsFilesIn(testing::SharedServerWorld() + "/tls");
    server_ = std::make_unique<httplib::SSLServer>(tls.serverCert.c_str(), tls.serverKey.c_str());
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        reply = reply_;
        lastBody_ = req.body;
        lastContentType_ = req.get_header_value("Content-Type");
      }
      if (reply.silenceMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.silenceMs));
      res.status = reply.status;
      if (!reply.location.empty()) res.set_header("Location", reply.location);
      if (reply.cutAfter > 0) {
        auto body = std::make_shared<std::string>(reply.body);
        const std::size_t cut = reply.cutAfter;
        res.set_content_provider(body->size(), reply.contentType,
                                 [body, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                   if (offset >= cut) {
                                     std::this_thread::sleep_for(std::chrono::seconds(2));
                                     return false;  // the connection breaks off
                                   }
                                   sink.write(body->data() + offset, cut - offset);
                                   return true;
                                 });
        return;
      }
      res.set_content(reply.body, reply.contentType);
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~ScriptedPeer() {
    server_->stop();
    thread_.join();
  }

  void Answer(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  std::string LastBody() {
    std::lock_guard lock(mutex_);
    return lastBody_;
  }
  std::string LastContentType() {
    std::lock_guard lock(mutex_);
    return lastContentType_;
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  Reply reply_;
  std::string lastBody_;
  std::string lastContentType_;
};

// A loopback port nobody listens on.
int RefusedPort() {
  SilentSocket socket;
  return socket.port();  // closed again when `socket` goes
}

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
