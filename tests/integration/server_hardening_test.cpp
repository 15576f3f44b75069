// The reference server under hostile input: compressed bodies, idle and slow connections, password
// guessing, the order-session table and the secrets in the world's database.
#include "support/server_fixture.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <thread>

#include "server/world/password_digest.h"
#include "server/world/sqlite_db.h"

namespace zunar::testing {
namespace {

using nlohmann::json;

std::string Gzip(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// An HTTPS client of the server that may send any header, with a bounded wait.
std::unique_ptr<httplib::SSLClient> RawClient(const ServerProcess& server, int seconds = 20) {
  auto c = std::make_unique<httplib::SSLClient>("127.0.0.1", server.Port());
  c->set_ca_cert_path(server.CaFile().c_str());
  c->enable_server_certificate_verification(true);
  c->set_connection_timeout(seconds, 0);
  c->set_read_timeout(seconds, 0);
  return c;
}

std::string Envelope(const json& dane) { return json{{"dane", dane}}.dump() + "\r\n"; }

class HardeningTest : public ServerTest {};

TEST_F(HardeningTest, CompressedBodiesAreRefusedBeforeTheyAreInflated) {
  // 64 MiB of blanks inside a JSON string: some 64 KiB on the wire.
  const std::string bomb = Gzip("{\"dane\":{\"klient\":\"100001\",\"pass\":\"DEMO\",\"uni\":\"" +
                                std::string(64u << 20, ' ') + "\"}}");
  ASSERT_LT(bomb.size(), 1u << 20);
  auto raw = RawClient(server_);
  struct Case {
    const char* encoding;
    std::string body;
  } cases[] = {{"gzip", bomb}, {"deflate", "x\x9c\x03\x00\x00\x00\x00\x01"}, {"br", "\x0b\x00\x80"}, {"GZIP", bomb}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    auto res = raw->Post("/DOS2/", {{"Content-Encoding", c.encoding}}, c.body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 415);
    json j = json::parse(res->body, nullptr, false);
    ASSERT_TRUE(j.is_object());
    EXPECT_FALSE(j["komunikat"].get<std::string>().empty());
  }
  // A body as sent still works, on a fresh connection and on the same one.
  auto plain = raw->Post("/DOS2/", {{"Content-Encoding", "identity"}},
                         Envelope({{"klient", "100001"}, {"pass", "DEMO"}, {"uni", "000001"}}), "application/json");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
  EXPECT_EQ(client_.Get("/version.json").status, 200);
}

TEST(ServerConnections, HonestClientsAreAnsweredWhileHundredsOfConnectionsIdle) {
  ServerProcess server;
  std::vector<int> held;
  auto open = [&](const std::string& first) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(server.Port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
      ::close(fd);
      return;
    }
    if (!first.empty()) [[maybe_unused]] auto n = ::send(fd, first.data(), first.size(), MSG_NOSIGNAL);
    held.push_back(fd);
  };
  for (int i = 0; i < 1000; ++i) open("");                     // connected, silent
  for (int i = 0; i < 300; ++i) open(std::string("\x16\x03\x01\x02", 4));  // a handshake begun, never ended
  ASSERT_GE(held.size(), 1200u);
  // Several honest clients, one after another and at once, each on its own connection.
  for (int round = 0; round < 3; ++round) {
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i)
      clients.emplace_back([&] {
        auto c = RawClient(server);
        auto res = c->Get("/version.json");
        if (res && res->status == 200) ++answered;
      });
    for (auto& t : clients) t.join();
    EXPECT_EQ(answered, 8) << "round " << round;
  }
  for (int fd : held) ::close(fd);
}

TEST(ServerConnections, AnEndlessHeadIsCutOff) {
  ServerProcess server;
  auto c = RawClient(server);
  httplib::Headers headers;
  for (int i = 0; i < 40; ++i) headers.emplace("X-Filler-" + std::to_string(i), std::string(1000, 'a'));
  auto res = c->Get("/version.json", headers);
  EXPECT_TRUE(!res || res->status >= 400);  // dropped, or refused
  auto ok = RawClient(server)->Get("/version.json");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200);
}

TEST(LoginThrottling, GuessingIsSlowedDownAndTheOwnerGetsInSoonAfter) {
  ServerProcess server;  // the real limits
  ServerClient client(server.BaseUrl(), server.CaFile());
  auto ath = [&](const std::string& klient, const std::string& password) {
    return client.Post("/ATH/", {{"klient", klient}, {"pass", ClientPasswordDigest(password)}});
  };
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ath("100004", "ZGADUJE" + std::to_string(i)).status, 403);
  // Now even the right password waits: the answer says so and for how long.
  HttpAnswer slowed = ath("100004", "BEZOPON");
  EXPECT_EQ(slowed.status, 429);
  json j = slowed.Json();
  EXPECT_EQ(j["ATH"], false);
  EXPECT_NE(j["komunikat"].get<std::string>().find("Spróbuj ponownie"), std::string::npos);
  // The other password endpoints count and wait the same way.
  EXPECT_EQ(client.Post("/LDO/", {{"klient", "100004"}, {"pass", "BEZOPON"}, {"id", "KOSZYK"}}).status, 429);
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  HttpAnswer owner = ath("100004", "BEZOPON");
  EXPECT_EQ(owner.status, 200);
  EXPECT_EQ(owner.Json()["ATH"], true);

  // An address guessing across customers (known or not) is slowed down as a whole.
  for (int i = 0; i < 20; ++i) ath(i % 2 ? "999999" : "100006", "ZGADUJE");
  EXPECT_EQ(ath("100007", "EURO").status, 429);
}

TEST_F(HardeningTest, OrderSessionsPerCustomerAreBounded) {
  auto dos2 = [&](const std::string& session) {
    return PostJson("/DOS2/", Dane("100002", "ŁĄKA", {{"langid", "PL"}, {"sessionId", session}, {"uni", "000001"}}))
        .value("sessionId", "");
  };
  const std::string first = dos2("");
  std::vector<std::string> made;
  for (int i = 0; i < 60; ++i) made.push_back(dos2(""));
  ASSERT_FALSE(first.empty());
  // Only the customer's most recent sessions stay: the first was replaced long ago...
  EXPECT_NE(dos2(first), first);
  // ...while the newest ones are still the customer's, and using one keeps it.
  EXPECT_EQ(dos2(made.back()), made.back());
  EXPECT_EQ(dos2(made[made.size() - 10]), made[made.size() - 10]);
  // Another customer cannot take it over.
  EXPECT_NE(PostJson("/DOS2/", Demo({{"langid", "PL"}, {"sessionId", made.back()}, {"uni", "000001"}}))
                .value("sessionId", ""),
            made.back());
}

TEST_F(HardeningTest, TheWorldsSecretsAreTheOwnersAndNoDigestIsStored) {
  const std::string file = server_.World() + "/world.db3";
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0077, 0u);
  server::SqliteDb db(file);
  server::SqliteStatement q(db, "SELECT klient, pass_hash FROM customers WHERE klient = '100001'");
  ASSERT_TRUE(q.Step());
  const std::string stored = q.Text(1);
  const std::string digest = ClientPasswordDigest("DEMO");
  EXPECT_EQ(stored.find(digest), std::string::npos);
  EXPECT_FALSE(server::IsBareDigest(stored));
  // What a stolen database holds does not log anyone in.
  for (const std::string& pass : {stored, stored.substr(stored.rfind('$') + 1)})
    EXPECT_EQ(client_.Post("/ATH/", {{"klient", "100001"}, {"pass", pass}}).status, 403);
  EXPECT_EQ(client_.Post("/ATH/", {{"klient", "100001"}, {"pass", digest}}).status, 200);
}

}  // namespace
}  // namespace zunar::testing
