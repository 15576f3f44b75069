#include "core/connection/request_envelope.h"

#include <gtest/gtest.h>

#include "core/connection/password_digest.h"

namespace zunar::connection {
namespace {

TServerSettings Settings(std::string klient, std::string pass) {
  TServerSettings s;
  s.dbfd_addr = "127.0.0.1:8443";
  s.dbfd_cl = std::move(klient);
  s.dbfd_pp = std::move(pass);
  return s;
}

TEST(RequestEnvelope, BytesOfAnOrderSessionRequest) {
  TRequest request(Settings("  100001 ", "ŁYŻKA/1\"x"), Endpoint::WSTAWOK2);
  request.Put("unidok", "REZ/2024/0001").PutSessionId("ab12");
  // "klient" trimmed, "pass" as stored, then the endpoint's members in the order put; every
  // non-ASCII character escaped, every solidus as "\/", and CR LF at the end.
  EXPECT_EQ(request.Body(),
            "{\"dane\":{\"klient\":\"100001\",\"pass\":\"\\u0141Y\\u017bKA\\/1\\\"x\","
            "\"unidok\":\"REZ\\/2024\\/0001\",\"sessionId\":\"ab12\"}}\r\n");
}

TEST(RequestEnvelope, PasswordWithLAsUnicodeEscape) {
  TRequest request(Settings("1", "ł"), Endpoint::LDO);
  EXPECT_NE(request.Body().find("\"pass\":\"\\u0142\""), std::string::npos) << request.Body();
  for (char c : request.Body()) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

TEST(RequestEnvelope, CredentialsPerEndpoint) {
  const TServerSettings s = Settings(" 42 ", "DEMO");
  struct Case {
    Endpoint endpoint;
    const char* dane;
  } cases[] = {
      {Endpoint::LDO, R"({"klient":"42","pass":"DEMO"})"},
      {Endpoint::DOS2, R"({"klient":"42","pass":"DEMO"})"},
      {Endpoint::ATH, R"({"klient":"42","pass":"BD6DBD063F5AB7394879E3C08781CD72"})"},
      {Endpoint::ISORNOT, R"({"klient":"42"})"},
      {Endpoint::LISTADOREK, R"({"klient":"42"})"},
      {Endpoint::TREE, R"({})"},
      {Endpoint::TREEPARTS, R"({})"},
  };
  for (const Case& c : cases) {
    TRequest request(s, c.endpoint);
    EXPECT_EQ(request.dane().dump(), c.dane) << Info(c.endpoint).path;
  }
}

TEST(RequestEnvelope, EmptyClientNumberIsSentEmpty) {
  TRequest request(Settings("", "HASLO"), Endpoint::ATH);
  EXPECT_EQ(request.dane()["klient"], "");
}

TEST(RequestEnvelope, DisplayFormMasksThePassword) {
  TRequest request(Settings("100001", "TAJNE"), Endpoint::LDO);
  request.Put("rodzaj", "REZ");
  const std::string shown = request.ForDisplay();
  EXPECT_EQ(shown.find("TAJNE"), std::string::npos);
  EXPECT_NE(shown.find("\"pass\":\"***\""), std::string::npos);
  EXPECT_NE(shown.find("\"rodzaj\":\"REZ\""), std::string::npos);
}

TEST(RequestEnvelope, SessionIdFromAnswers) {
  std::string session = "old";
  EXPECT_FALSE(TakeSessionId(app::Json::object(), session));
  EXPECT_FALSE(TakeSessionId(app::Json::array(), session));
  EXPECT_EQ(session, "old");
  EXPECT_TRUE(TakeSessionId(app::Json{{"sessionId", "new"}}, session));
  EXPECT_EQ(session, "new");
  EXPECT_TRUE(TakeSessionId(app::Json{{"sessionId", 77}}, session));
  EXPECT_EQ(session, "77");
}

TEST(PasswordDigest, Md5OfWindows1250Bytes) {
  EXPECT_EQ(AthPasswordDigest("DEMO"), "BD6DBD063F5AB7394879E3C08781CD72");
  // "Ł" and "Ą" are one byte each in Windows-1250 (0xA3, 0xA5), not their UTF-8 pairs.
  EXPECT_EQ(AthPasswordDigest("ŁĄKA"), "7EB7EC3D22C4227C64A437E0DF77416F");
  EXPECT_EQ(AthPasswordDigest("zażółć"), "9CEA8C9328255B093805B4313D1C543D");
  EXPECT_EQ(AthPasswordDigest(""), "D41D8CD98F00B204E9800998ECF8427E");
}

}  // namespace
}  // namespace zunar::connection
