// The version file, authorisation with every account member, credentials on every call, TLS and
// the answers to malformed or unknown requests.
#include "support/server_fixture.h"

#include "build_info.h"

#include <openssl/evp.h>

#include <cctype>
#include <cstdio>

namespace zunar::testing {
namespace {

using nlohmann::json;

// The suite adds nothing to ServerTest; it only groups these tests, which use the fixture's
// running server through client_, server_, PostJson, Dane and Demo.
class AccountTest : public ServerTest {};

TEST_F(AccountTest, VersionFileNamesTheClientVersionAndTheArchiveDigest) {
  HttpAnswer v = client_.Get("/version.json");
  ASSERT_EQ(v.status, 200);
  json j = v.Json();
  EXPECT_EQ(j["ver"], zunar::build::kVersionText);
  HttpAnswer zip = client_.Get("/update.zip");
  ASSERT_EQ(zip.status, 200);
  // An empty ZIP archive is 22 bytes, the size of its end-of-central-directory record, so the body
  // must be larger than that; "PK" is the signature every ZIP archive begins with.
  ASSERT_GT(zip.body.size(), 22u);
  EXPECT_EQ(zip.body.substr(0, 2), "PK");
  unsigned char md[16];
  unsigned int len = 0;
  // MD5 gives 16 bytes; they are taken over the whole downloaded archive, exactly as served.
  EVP_Digest(zip.body.data(), zip.body.size(), md, &len, EVP_md5(), nullptr);
  char hex[33];
  // Each byte becomes two upper-case hex digits, e.g. 0x0A gives "0A"; snprintf writes three bytes
  // with the terminating NUL, which the 33-byte buffer has room for, and only the 32 digits are
  // compared.
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", md[i]);
  EXPECT_EQ(j["md5"], std::string(hex, 32));
}

TEST_F(AccountTest, AuthorisationAnswersEveryAccountMember) {
  json a = PostJson("/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("DEMO")}});
  EXPECT_EQ(a["ATH"], true);
  for (const char* m : {"nazwa", "nazwa2", "mglist", "stany", "md", "tecdoc", "tree", "gtowarowe", "elfvD", "allmg",
                        "czyceny", "hideceny", "jezyki", "opony", "waluta", "start", "home", "zam_rodz_dok", "DispGr2",
                        "DispGr3", "TermDispSymbA", "xorstr", "photo_www", "photo_user", "photo_pass"})
    EXPECT_TRUE(a.contains(m)) << m;
  // The TecDoc address is derived from the server's own base URL, so it follows whatever port the
  // test server got.
  EXPECT_EQ(a["tecdoc"], server_.BaseUrl() + "/tecdoc/");
  EXPECT_EQ(a["photo_www"], server_.PhotoAddress());
  std::string mglist = a["mglist"];
  EXPECT_EQ(mglist.size(), 8u);  // three warehouse codes
  // The default warehouse is the first code of the list; 8 characters fit three two-character
  // codes joined by commas.
  EXPECT_EQ(mglist.substr(0, 2), a["md"]);
  EXPECT_GT(a["gtowarowe"].get<int>(), 1);
  EXPECT_FALSE(a["xorstr"].get<std::string>().empty());
  // The start and home pages exist.
  for (const char* page : {"start", "home"}) {
    std::string url = a[page];
    // The page URLs are absolute; cutting off the base URL leaves the path that client_ asks for.
    HttpAnswer p = client_.Get(url.substr(server_.BaseUrl().size()));
    EXPECT_EQ(p.status, 200) << url;
    EXPECT_NE(p.body.find("<html"), std::string::npos);
  }
}

TEST_F(AccountTest, TecdocAndPhotoServicesAnswerAtTheAccountsAddresses) {
  json a = PostJson("/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("DEMO")}});
  std::string tecdoc = a["tecdoc"];
  // The TecDoc address ends in "/", so the relative part here reads
  // ".../tecdoc/PL/TD/mmt/osobowe/marki".
  const std::string marki = tecdoc.substr(server_.BaseUrl().size()) + "PL/TD/mmt/osobowe/marki";
  // The TecDoc service answers only a customer.
  EXPECT_EQ(client_.Get(marki).status, 401);
  // From here on client_ sends the customer number and the password itself, not its digest, with
  // each request.
  client_.SetBasicAuth("100001", "DEMO");
  HttpAnswer makes = client_.Get(marki);
  EXPECT_EQ(makes.status, 200);
  EXPECT_NE(makes.body.find('|'), std::string::npos);
  // A photo: its name from "/FOTKA/", the picture from the photo service with the credentials.
  std::string nazwa;
  // Product numbers 000001 to 000050 are tried in turn until "/FOTKA/" names a picture; the loop
  // stops at the first name found.
  for (int i = 1; i <= 50 && nazwa.empty(); ++i) {
    char uni[8];
    // "%06d" pads to six digits, e.g. 7 gives "000007"; the 8-byte buffer holds six digits and the
    // NUL.
    std::snprintf(uni, sizeof uni, "%06d", i);
    json img = client_.Get(std::string("/FOTKA/") + uni).Json();
    if (img.is_object() && img["img"].is_array() && !img["img"].empty()) nazwa = img["img"][0]["nazwa"];
  }
  ASSERT_FALSE(nazwa.empty());
  std::string user = a["photo_user"], pass = a["photo_pass"], www = a["photo_www"];
  // The photo service takes its credentials from the URL's user part, using the account's
  // photo_user and photo_pass.
  ServerClient photos("http://" + user + ":" + pass + "@" + www, server_.CaFile());
  HttpAnswer jpeg = photos.Get("/" + nazwa);
  EXPECT_EQ(jpeg.status, 200);
  // Every JPEG starts with the bytes FF D8.
  EXPECT_EQ(jpeg.body.substr(0, 2), "\xFF\xD8");
  // The right user with a wrong password must be refused just as TecDoc refuses a request without
  // credentials.
  ServerClient stranger("http://" + user + ":zle@" + www, server_.CaFile());
  EXPECT_EQ(stranger.Get("/" + nazwa).status, 401);
}

TEST_F(AccountTest, DigestIsTakenOverWindows1250Bytes) {
  // The password holds letters outside ASCII, so the login only succeeds if client and server
  // digest the same bytes for them.
  json ok = PostJson("/ATH/", {{"klient", "100002"}, {"pass", ClientPasswordDigest("ŁĄKA")}});
  EXPECT_EQ(ok["ATH"], true);
  EXPECT_EQ(ok["tecdoc"], "");  // this account has TecDoc switched off
  // The digest is compared without regard to the case of its hex digits.
  std::string lower = ClientPasswordDigest("ŁĄKA");
  // The cast to unsigned char keeps tolower defined for bytes above 127; only the hex letters A to
  // F change.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(PostJson("/ATH/", {{"klient", "100002"}, {"pass", lower}})["ATH"], true);
}

TEST_F(AccountTest, AccountSwitchesFollowTheCustomer) {
  struct Case {
    const char* klient;
    const char* pass;
    const char* member;
    json expected;
  } cases[] = {{"100003", "BEZCEN", "czyceny", false},  {"100003", "BEZCEN", "hideceny", false},
               {"100004", "BEZOPON", "opony", false},   {"100005", "BEZJEZYKA", "jezyki", false},
               {"100006", "JEDENMAG", "allmg", false},
               {"100007", "EURO", "waluta", "EUR"},     {"100007", "EURO", "elfvD", false},
               {"100007", "EURO", "zam_rodz_dok", false}, {"100008", "PODSTAWA", "tecdoc", ""}};
  // Each case logs in afresh and checks one member, so an account appears once per switch it turns
  // off.
  for (const auto& c : cases) {
    json a = PostJson("/ATH/", {{"klient", c.klient}, {"pass", ClientPasswordDigest(c.pass)}});
    EXPECT_EQ(a["ATH"], true) << c.klient;
    EXPECT_EQ(a[c.member], c.expected) << c.klient << " " << c.member;
  }
  // The one-warehouse account orders from the default warehouse only.
  json one = PostJson("/ATH/", {{"klient", "100006"}, {"pass", ClientPasswordDigest("JEDENMAG")}});
  // Equal strings mean the list holds the default warehouse's code alone.
  EXPECT_EQ(one["mglist"], one["md"]);
}

TEST_F(AccountTest, RefusedLoginsCarryAMessage) {
  struct Case {
    json dane;
  } cases[] = {{{{"klient", "100001"}, {"pass", ClientPasswordDigest("ZLE")}}},
               {{{"klient", "100001"}, {"pass", "DEMO"}}},  // the password itself is not the digest
               {{{"klient", "999999"}, {"pass", ClientPasswordDigest("DEMO")}}},
               {{{"klient", ""}, {"pass", ClientPasswordDigest("DEMO")}}},
               {{{"klient", "XXXXXX"}}},
               {{{"klient", "100009"}, {"pass", ClientPasswordDigest("BLOKADA")}}}};
  // Every refusal, whether a wrong digest, the clear password, an unknown or empty customer
  // number, no password member or a blocked account, gets 403, ATH false and a non-empty message.
  for (const auto& c : cases) {
    HttpAnswer a = client_.Post("/ATH/", c.dane);
    EXPECT_EQ(a.status, 403) << c.dane.dump();
    json j = a.Json();
    EXPECT_EQ(j["ATH"], false);
    EXPECT_FALSE(j["komunikat"].get<std::string>().empty());
  }
}

TEST_F(AccountTest, EveryCallWithAPasswordChecksIt) {
  for (const char* path : {"/LDO/", "/LISTPOZ/", "/ROZ/", "/DODAJREKLAMACJE/", "/LISTAREKLAMACJI/", "/DELPOZ/",
                           "/DELREZ/", "/WSTAWOK2/", "/WSTAWOPIS/", "/NFO/", "/ZAM2/", "/DOS2/", "/DOS/", "/DOZ/"}) {
    // The members carry both "id" and "uni" so that each endpoint finds the keys it reads before
    // the password is judged.
    HttpAnswer wrong = client_.Post(path, Dane("100001", "ZLE", {{"id", "KOSZYK"}, {"uni", "000001"}}));
    EXPECT_EQ(wrong.status, 403) << path;
    json j = wrong.Json();
    ASSERT_TRUE(j.is_object()) << path;
    EXPECT_FALSE(j["komunikat"].get<std::string>().empty()) << path;
    // A body with a customer number but no password member at all is refused too.
    HttpAnswer none = client_.Post(path, {{"klient", "100001"}});
    EXPECT_EQ(none.status, 403) << path;
  }
}

TEST_F(AccountTest, MalformedAndUnknownRequestsGetClearErrors) {
  const std::string bodies[] = {"", "not json", "[1,2]", "{\"dane\":5}", "{\"x\":{}}", "{\"dane\":{\"klient\":",
                                std::string(3000, '{')};
  for (const auto& body : bodies) {
    HttpAnswer a = client_.PostRaw("/LDO/", body);
    EXPECT_EQ(a.status, 400) << body.substr(0, 40);
    // Even an unreadable body is answered with the endpoint's own flag set to false.
    EXPECT_EQ(a.Json()["LDO"], false);
  }
  HttpAnswer unknown = client_.Post("/NIEMA/", Demo());
  EXPECT_EQ(unknown.status, 404);
  EXPECT_TRUE(unknown.Json().is_object());
  EXPECT_EQ(client_.Get("/ATH/").status, 404);  // the JSON calls are POST only
  // Wrong member types are refused, not crashed on.
  json odd = PostJson("/ZAM2/", Demo({{"mg", json::array()}, {"towary", "x"}, {"new", json::object()}}));
  EXPECT_EQ(odd["ZAM2"], false);
  // The server still answers after all the bad requests above.
  EXPECT_EQ(client_.Get("/version.json").status, 200);  // still serving
}

TEST_F(AccountTest, CertificateIsVerifiedAgainstTheWorldsAuthority) {
  // With the system's authorities only, the demo certificate is not trusted.
  ServerClient untrusted(server_.BaseUrl(), "/nonexistent-ca.pem");
  // The test expects status 0, no HTTP answer at all, since the certificate cannot be verified
  // with an authority file that does not exist.
  EXPECT_EQ(untrusted.Get("/version.json").status, 0);
  // "localhost" is named by the certificate as well as 127.0.0.1.
  ServerClient byName("https://localhost:" + std::to_string(server_.Port()), server_.CaFile());
  EXPECT_EQ(byName.Get("/version.json").status, 200);
}

}  // namespace
}  // namespace zunar::testing
