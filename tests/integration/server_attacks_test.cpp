// The reference server as an attacker sees it: a body announced and never sent, a listen address
// the certificate does not name, an old TLS version, a wrong password now and then from elsewhere,
// customer numbers probed by the time of the answer, and data an account does not show.
#include "support/server_fixture.h"
#include "support/temp_dir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "server/endpoints/order_server.h"
#include "server/http/http_front.h"
#include "server/http/server_runner.h"
#include "server/http/tls_certificates.h"
#include "server/world/password_digest.h"

namespace zunar::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One exchange on a fresh TLS connection from `source` (a loopback address): sends `request`,
// returns what came back before the server closed or `seconds` passed. "" when the handshake
// failed. `maxVersion` 0: any.
std::string TlsExchange(const ServerProcess& server, const std::string& request, int seconds = 5,
                        const char* source = "127.0.0.1", int maxVersion = 0) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  inet_pton(AF_INET, source, &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(server.Port()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return "";
  }
  timeval tv{seconds, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  SSL_CTX_load_verify_locations(ctx, server.CaFile().c_str(), nullptr);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  if (maxVersion) SSL_CTX_set_max_proto_version(ctx, maxVersion);
  SSL* ssl = SSL_new(ctx);
  SSL_set_fd(ssl, fd);
  SSL_set1_host(ssl, "127.0.0.1");
  std::string answer;
  if (SSL_connect(ssl) == 1 && SSL_write(ssl, request.data(), static_cast<int>(request.size())) > 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    char buf[4096];
    int n;
    while (std::chrono::steady_clock::now() < deadline && (n = SSL_read(ssl, buf, sizeof buf)) > 0)
      answer.append(buf, static_cast<std::size_t>(n));
  }
  ERR_clear_error();
  SSL_free(ssl);
  SSL_CTX_free(ctx);
  ::close(fd);
  return answer;
}

int StatusOf(const std::string& answer) {
  return answer.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(answer.c_str() + 9) : 0;
}

std::string PostRequest(const std::string& path, const json& dane) {
  const std::string body = json{{"dane", dane}}.dump() + "\r\n";
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
         "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

TEST(ServerAttacks, ABodyWithATransferCodingIsRefusedAtOnceAndHoldsNoWorker) {
  ServerProcess server(SharedServerWorld(), {"--threads", "1"});
  const std::string head = "POST /DOS2/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n";
  struct Case {
    const char* coding;
    int status;
  } cases[] = {{"chunked", 411}, {"Chunked", 411}, {"gzip, chunked", 501}, {"identity", 501}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coding);
    // Only the head: a worker waiting for the body would answer after the 10 s request limit.
    const std::string answer = TlsExchange(server, head + "Transfer-Encoding: " + c.coding + "\r\n\r\n", 3);
    EXPECT_EQ(StatusOf(answer), c.status) << answer;
    EXPECT_NE(answer.find("\"komunikat\""), std::string::npos) << answer;
  }
  // With a length as well (a request smuggler's favourite) it is refused the same.
  EXPECT_EQ(StatusOf(TlsExchange(server, head + "Content-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", 3)), 411);
  // Stalled chunked requests from many connections leave the only worker free.
  std::vector<std::thread> stalls;
  for (int i = 0; i < 16; ++i)
    stalls.emplace_back([&] { TlsExchange(server, head + "Transfer-Encoding: chunked\r\n\r\n5\r\n{\"da", 3); });
  for (auto& t : stalls) t.join();
  EXPECT_EQ(StatusOf(TlsExchange(server, "GET /version.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n", 3)),
            200);
}

TEST(ServerAttacks, OnlyTls13IsSpoken) {
  ServerProcess& server = SharedServer();
  const std::string get = "GET /version.json HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  EXPECT_EQ(StatusOf(TlsExchange(server, get, 5, "127.0.0.1", TLS1_2_VERSION)), 0);
  EXPECT_EQ(StatusOf(TlsExchange(server, get, 5, "127.0.0.1", TLS1_3_VERSION)), 200);
}

// `zunar-server serve` with a time limit: a server that starts when it should refuse ends the
// test instead of hanging it. Returns the exit code (124 when it had to be stopped).
int ServeBriefly(const std::string& world, const std::string& listen, std::string* output) {
  const std::string cmd = "timeout 20 '" + std::string(ZUNAR_BIN_DIR) + "/zunar-server' serve '" + world +
                          "' --listen '" + listen + "' --port 0 --photo-port 0 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, n);
  const int status = pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A world of its own (the shared world's copy) for tests that change its files.
struct WorldCopy {
  TempDir dir;
  std::string world = dir.File("world");
  WorldCopy() { fs::copy(SharedServerWorld(), world, fs::copy_options::recursive); }
};

TEST(ServerAttacks, ServeNeverReplacesTheCertificateAndSaysWhatToDo) {
  WorldCopy copy;
  const server::TlsFiles tls = server::TlsFilesIn(copy.world + "/tls");
  const std::string cert = ReadFileBytes(tls.serverCert), key = ReadFileBytes(tls.serverKey);
  ASSERT_FALSE(cert.empty());
  // The demo certificate names only this computer's loopback names.
  for (const char* listen : {"0.0.0.0", "::", "127.0.0.2"}) {
    SCOPED_TRACE(listen);
    std::string output;
    EXPECT_EQ(ServeBriefly(copy.world, listen, &output), 2) << output;
    EXPECT_NE(output.find("zunar-server init " + copy.world + " --name HOST"), std::string::npos) << output;
    EXPECT_EQ(ReadFileBytes(tls.serverCert), cert);
    EXPECT_EQ(ReadFileBytes(tls.serverKey), key);
  }
  // The operator's certificate for a public name serves every interface, untouched.
  server::IssueServerCertificate(tls, {"zunar.example.com", "127.0.0.1", "::1", "localhost"});
  const std::string operatorCert = ReadFileBytes(tls.serverCert), operatorKey = ReadFileBytes(tls.serverKey);
  {
    ServerProcess served(copy.world, {"--listen", "0.0.0.0"});
    EXPECT_EQ(StatusOf(TlsExchange(served, "GET /version.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")),
              200);
  }
  EXPECT_EQ(ReadFileBytes(tls.serverCert), operatorCert);
  EXPECT_EQ(ReadFileBytes(tls.serverKey), operatorKey);
  // A certificate that cannot be read stops the start with the reason, and nothing is written.
  fs::remove(tls.serverCert);
  std::string output;
  EXPECT_EQ(ServeBriefly(copy.world, "127.0.0.1", &output), 2) << output;
  EXPECT_NE(output.find("server.pem"), std::string::npos) << output;
  EXPECT_FALSE(fs::exists(tls.serverCert));
}

TEST(ServerAttacks, AWrongPasswordNowAndThenFromElsewhereDoesNotLockTheOwnerOut) {
  ServerProcess server;  // the real limits: five free failures
  int retryAfter = 0;
  auto ath = [&](const char* from, const std::string& password) {
    const std::string answer =
        TlsExchange(server, PostRequest("/ATH/", {{"klient", "100004"}, {"pass", ClientPasswordDigest(password)}}),
                    5, from);
    const std::size_t at = answer.find("Retry-After: ");
    retryAfter = at == std::string::npos ? 0 : std::atoi(answer.c_str() + at + 13);
    return StatusOf(answer);
  };
  ASSERT_EQ(ath("127.0.0.1", "BEZOPON"), 200);  // the owner's office
  // The guesser waits whenever told to, until the wait is long enough to look at calmly.
  for (int i = 0; i < 20; ++i) {
    if (ath("127.0.0.2", "ZGADUJE" + std::to_string(i)) == 429) {
      if (retryAfter >= 4) break;
      std::this_thread::sleep_for(std::chrono::seconds(retryAfter));
    }
  }
  ASSERT_GE(retryAfter, 4);
  EXPECT_EQ(ath("127.0.0.2", "BEZOPON"), 429);  // the guesser is held back, even with the password
  EXPECT_EQ(ath("127.0.0.3", "BEZOPON"), 429);  // so is an address the owner never used
  EXPECT_EQ(ath("127.0.0.1", "BEZOPON"), 200);  // the owner gets in at once
  EXPECT_EQ(ath("127.0.0.1", "ZLE"), 403);      // and is told a wrong password as before
}

// The order server in this process, so that the slow hashes it computes can be counted.
class InProcessServer {
 public:
  explicit InProcessServer(const std::string& world)
      : orders_(world, {"http://127.0.0.1", "", ""}, server::ThrottleLimits{0}), front_(routes_, {}) {
    server::ConfigureListener(routes_);
    orders_.Register(routes_);
    port_ = front_.Bind("127.0.0.1", 0);
    thread_ = std::thread([this] { front_.Run(); });
    while (!front_.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~InProcessServer() {
    front_.Stop();
    thread_.join();
  }
  HttpAnswer Post(const std::string& path, const json& dane) {
    httplib::Client c("127.0.0.1", port_);
    auto res = c.Post(path, json{{"dane", dane}}.dump(), "application/json");
    return res ? HttpAnswer{res->status, res->body} : HttpAnswer{};
  }

 private:
  server::RoutingServer routes_;
  server::OrderServer orders_;
  server::HttpFront front_;
  int port_ = 0;
  std::thread thread_;
};

TEST(ServerAttacks, AnUnknownCustomerCostsTheSameSlowHashAsAWrongPassword) {
  WorldCopy copy;
  InProcessServer server(copy.world);
  struct Case {
    const char* what;
    const char* path;
    json dane;
  } cases[] = {
      {"known customer, wrong digest", "/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("ZLE")}}},
      {"unknown customer", "/ATH/", {{"klient", "999999"}, {"pass", ClientPasswordDigest("ZLE")}}},
      {"known customer, wrong password", "/LDO/", {{"klient", "100001"}, {"pass", "ZLE"}, {"id", "KOSZYK"}}},
      {"unknown customer, password", "/LDO/", {{"klient", "999999"}, {"pass", "ZLE"}, {"id", "KOSZYK"}}},
      {"known customer, password without a digest", "/LDO/",
       {{"klient", "100001"}, {"pass", "\xe2\x98\x83"}, {"id", "KOSZYK"}}},
      {"known customer, no password", "/ATH/", {{"klient", "100001"}}},
      {"unknown customer, no password", "/ATH/", {{"klient", "999999"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = server::SlowHashCount();
    EXPECT_EQ(server.Post(c.path, c.dane).status, 403);
    EXPECT_EQ(server::SlowHashCount() - before, 1u);
  }
}

class AccountViewsTest : public ServerTest {};

TEST_F(AccountViewsTest, EveryWarehouseOnlyForAccountsWithThatView) {
  struct Case {
    const char* klient;
    const char* pass;
    bool allmg;
  } cases[] = {{"100001", "DEMO", true}, {"100006", "JEDENMAG", false}, {"100008", "PODSTAWA", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.klient);
    json a = PostJson("/DOS/", Dane(c.klient, c.pass, {{"langid", "PL"}, {"wszystkiemagazyny", 1}, {"uni", "000001"}}));
    EXPECT_EQ(a["DOS"], c.allmg) << a.dump();
    EXPECT_EQ(a.contains("towar0"), c.allmg) << a.dump();
    if (!c.allmg) EXPECT_FALSE(a["komunikat"].get<std::string>().empty());
  }
}

TEST_F(AccountViewsTest, PricesOnlyForAccountsThatShowThem) {
  const char* const kCatalogue[] = {"priceCatExclTax", "priceCatInclTax"};
  const char* const kOwn[] = {"depositPriceExclTax", "depositPriceInclTax"};
  const char* const kOwnPerWarehouse[] = {"priceExclTax", "priceInclTax"};
  auto info = [&](const std::string& uni, const char* klient, const char* pass) {
    return PostJson("/DOS2/", Dane(klient, pass, {{"langid", "PL"}, {"sessionId", ""}, {"uni", uni}}))
        ["getProductsInfoResponse"]["productInfoList"]["productInfo"];
  };
  bool sawDeposit = false;
  for (int i = 1; i <= 40; ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", i);
    SCOPED_TRACE(uni);
    const json shown = info(uni, "100001", "DEMO"), hidden = info(uni, "100003", "BEZCEN");
    ASSERT_EQ(hidden["id"], uni);
    for (const char* m : kCatalogue) {
      EXPECT_GT(shown[m].get<double>(), 0) << m;
      EXPECT_EQ(hidden[m].get<double>(), 0) << m;
    }
    sawDeposit |= shown["depositPriceExclTax"].get<double>() > 0;
    for (const char* m : kOwn) EXPECT_EQ(hidden[m].get<double>(), 0) << m;
    for (const auto& s : hidden["stockInfoList"]["stockInfo"])
      for (const char* m : kOwnPerWarehouse) EXPECT_EQ(s[m].get<double>(), 0) << m;
    for (const auto& s : shown["stockInfoList"]["stockInfo"])
      for (const char* m : kOwnPerWarehouse) EXPECT_GT(s[m].get<double>(), 0) << m;
  }
  EXPECT_TRUE(sawDeposit);
}

// The replacements carry the price member the protocol requires, but for an account that hides its
// own prices it holds no price.
TEST_F(AccountViewsTest, ReplacementsCarryNoPriceForAccountsThatHideThem) {
  auto prices = [&](const std::string& uni, const char* klient, const char* pass) {
    std::vector<std::string> out;
    const json a = PostJson("/DOZ/", Dane(klient, pass, {{"langid", "PL"}, {"uni", uni}}));
    EXPECT_EQ(a["DOZ"], true);
    for (const auto& r : a["towar0"][0]["towar"])
      for (const auto& mg : r["mg"]) out.push_back(mg["cena"]);
    return out;
  };
  std::size_t seen = 0;
  for (int i = 1; i <= 40; ++i) {
    char uni[8];
    std::snprintf(uni, sizeof uni, "%06d", i);
    SCOPED_TRACE(uni);
    const auto shown = prices(uni, "100001", "DEMO"), hidden = prices(uni, "100003", "BEZCEN");
    for (const auto& cena : shown) EXPECT_GT(std::stod(cena), 0);
    for (const auto& cena : hidden) EXPECT_EQ(cena, "0.00");
    seen += hidden.size();
  }
  EXPECT_GT(seen, 0u);
}

}  // namespace
}  // namespace zunar::testing
