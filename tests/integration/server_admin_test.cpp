// The wholesaler's commands on a world of its own: `init` (empty, random secrets, the server
// certificate's names, an operator's certificate kept), `customer ...` and `publish-catalogue
// --source`, checked through the files and through the running server's answers.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "server/http/tls_certificates.h"
#include "server/world/sqlite_db.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Wraps a path in single quotes, the same way the tests quote other arguments such as --nazwa
// 'Auto Nowak'.
std::string Q(const std::string& path) { return "'" + path + "'"; }

// Reads one setting from the world's database, opened read-only; an empty string comes back both
// for a missing key and for an empty value.
std::string Setting(const std::string& world, const std::string& key) {
  server::SqliteDb db(world + "/world.db3", server::SqliteDb::Mode::kReadOnly);
  server::SqliteStatement st(db, "SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

// Upper-case hex MD5 of the bytes, e.g. a first byte of 0x0A starts the text with "0A"; used to
// compare files without keeping them.
std::string Md5(const std::string& bytes) {
  unsigned char md[16];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr);
  char hex[33];
  for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02X", md[i]);
  return std::string(hex, 32);
}

// Every file of a folder by its relative path, with the MD5 of its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // Keys are paths relative to dir, and std::map keeps them sorted, so two snapshots of the same
  // folder compare equal when no file was added, removed or changed, whatever order the directory
  // listing had.
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = Md5(ReadFileBytes(e.path().string()));
  return files;
}

// The files of `dir` whose bytes hold `secret`.
std::vector<std::string> FilesHolding(const std::string& dir, const std::string& secret) {
  // A plain byte search over every regular file, so a secret held in a binary database file is
  // found as well.
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && ReadFileBytes(e.path().string()).find(secret) != std::string::npos)
      found.push_back(e.path().string());
  return found;
}

// A small offer of the wholesaler's own, as the documented CSV folder.
void WriteSmallSource(const TempDir& dir, const std::string& name) {
  // Three products with the 19 columns in this order, price last; 000103's name holds a comma and
  // is quoted. 000101 and 000102 are in group FO, 000103 in HA.
  const std::string products =
      "numer,symbol,s2,nazwa,grupa,gr2,gr3,waluta,jm,vat,ildec,tecidd,tecnum,zam,promo,otow,new,photo,cena\n"
      "000101,FO-1,,Filtr oleju,FO,,,PLN,szt,23,0,,,1,0,0,0,0,21.50\n"
      "000102,FO-2,,Filtr oleju duży,FO,,,PLN,szt,23,0,,,0,0,0,0,0,34.00\n"
      "000103,KL-1,,\"Klocki hamulcowe, przód\",HA,,,PLN,kpl,23,0,,,0,1,0,0,0,120.00\n";
  dir.Write(name + "/products.csv", products);
  // Products 000101 and 000102 are named again by replacements.csv and stock.csv, so the
  // cross-file checks have known products to find.
  dir.Write(name + "/symbols.csv", "numer,id,symbol\n000101,MANN,W712\n");
  dir.Write(name + "/warehouses.csv",
            "sym,nazwa,centrala,czas,tel,mail\nW1,Magazyn główny,T,24h,,\nW2,Oddział,N,48h,,\n");
  // The groups' parents 1 and 2 are the ids given in parent_groups.csv.
  dir.Write(name + "/groups.csv", "symbol,nazwa,parent\nFO,Filtry oleju,1\nHA,Hamulce,2\n");
  dir.Write(name + "/parent_groups.csv", "id,nazwa\n1,Filtry\n2,Układ hamulcowy\n");
  dir.Write(name + "/replacements.csv", "fl,stat,id1,id2\n1,A,000101,000102\n");
  // These files carry only their header line, so they are present but empty.
  dir.Write(name + "/vehicles.csv", "numer,numerp,poziom,nazwa,cyl,zaw,kw,km,ccm,kod\n");
  dir.Write(name + "/vehicle_links.csv", "towar,m1,m2,m3\n");
  dir.Write(name + "/tyres.csv",
            "towar,szerokosc,profil,srednica,typ,nosnosc,predkosc,sezon,nazwa,kep,kpnmn,kzht\n");
  dir.Write(name + "/dictionary.csv", "dicid,value\n");
  // 000101 holds 7 in W1 and 2 in W2, 000103 holds 1 in W1, and 000102 has no row at all.
  dir.Write(name + "/stock.csv", "numer,mg,ilosc\n000101,W1,7\n000101,W2,2\n000103,W1,1\n");
  dir.Write(name + "/updatetime.txt", "2026-12-01 08:00:00\n");
}

// Each test gets its own temporary folder, and a world made there by a plain init before the test
// body runs.
class AdminTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = dir_.File("world");
    std::string out;
    // The output is printed only when init fails, to show why.
    ASSERT_EQ(RunServerCommand("init " + Q(world_), &out), 0) << out;
  }

  // out_ is cleared first so each check reads only the last command's output; input is what the
  // command gets on standard input, where passwords are given.
  int Run(const std::string& args, const std::string& input = {}) {
    out_.clear();
    return RunServerCommand(args, &out_, input);
  }

  TempDir dir_;
  std::string world_;
  std::string out_;
};

TEST_F(AdminTest, InitMakesAnEmptyWorldWithSecretsOfItsOwn) {
  const std::string other = dir_.File("other");
  ASSERT_EQ(Run("init " + Q(other)), 0) << out_;
  // The three secrets must be set and must differ between two worlds made one after the other.
  for (const char* key : {"xorstr", "photo_user", "photo_pass"}) {
    EXPECT_FALSE(Setting(world_, key).empty()) << key;
    EXPECT_NE(Setting(world_, key), Setting(other, key)) << key;
  }
  // Each world gets its own certificate authority, not a shared one.
  EXPECT_NE(ReadFileBytes(world_ + "/tls/ca.pem"), ReadFileBytes(other + "/tls/ca.pem"));
  ASSERT_EQ(Run("customer list " + Q(world_)), 0) << out_;
  EXPECT_EQ(out_, "");
  // Demo options belong to demo worlds.
  EXPECT_NE(Run("init " + Q(dir_.File("third")) + " --products 10"), 0);
  EXPECT_NE(out_.find("--demo"), std::string::npos) << out_;
  EXPECT_NE(Run("publish-catalogue " + Q(world_) + " --products 10"), 0);
  EXPECT_NE(out_.find("not a demo world"), std::string::npos) << out_;
  // An empty world serves: nobody logs in.
  ServerProcess server(world_);
  ServerClient client(server.BaseUrl(), server.CaFile());
  HttpAnswer a = client.Post("/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("DEMO")}});
  // value("ATH", false) counts a missing member as a refusal too.
  EXPECT_FALSE(a.Json().value("ATH", false)) << a.body;
}

TEST_F(AdminTest, NoPasswordIsKeptInClear) {
  ASSERT_EQ(Run("customer add " + Q(world_) + " 200001 --nazwa Warsztat --mglist W1", "TAJNEHASLO77\n"), 0) << out_;
  EXPECT_EQ(out_.find("TAJNEHASLO77"), std::string::npos) << out_;
  // Neither the password nor its digest may appear in any file of the world.
  EXPECT_EQ(FilesHolding(world_, "TAJNEHASLO77"), std::vector<std::string>{});
  EXPECT_EQ(FilesHolding(world_, ClientPasswordDigest("TAJNEHASLO77")), std::vector<std::string>{});
  // The demo world's README no longer lists its customers' passwords.
  const std::string demo = dir_.File("demo");
  ASSERT_EQ(Run("init " + Q(demo) + " --demo --products 50"), 0) << out_;
  // These are the demo passwords the account tests log in with; none of them may be written to any
  // file of a demo world.
  for (const char* password : {"BEZCEN", "BEZOPON", "BEZJEZYKA", "JEDENMAG"})
    EXPECT_EQ(FilesHolding(demo, password), std::vector<std::string>{}) << password;
}

TEST_F(AdminTest, TheServerCertificateNamesWhatInitWasToldAndAnOperatorsCertificateStays) {
  const std::string named = dir_.File("named");
  // --name takes a comma-separated list of host names and addresses for the server certificate.
  ASSERT_EQ(Run("init " + Q(named) + " --name shop.example.pl,192.0.2.7"), 0) << out_;
  const auto files = server::TlsFilesIn(named + "/tls");
  // Loopback names are covered as well as the names given, so local clients keep working.
  for (const char* host : {"shop.example.pl", "192.0.2.7", "127.0.0.1", "localhost"})
    EXPECT_TRUE(server::ServerCertificateCovers(files, host)) << host;
  EXPECT_FALSE(server::ServerCertificateCovers(server::TlsFilesIn(world_ + "/tls"), "shop.example.pl"));
  // The world's own certificate is issued again for new names...
  ASSERT_EQ(Run("init " + Q(world_) + " --name parts.example.pl"), 0) << out_;
  EXPECT_TRUE(server::ServerCertificateCovers(server::TlsFilesIn(world_ + "/tls"), "parts.example.pl"));
  // ...but a world that exists is otherwise refused.
  EXPECT_NE(Run("init " + Q(world_)), 0);
  EXPECT_NE(out_.find("already"), std::string::npos) << out_;

  // A certificate the operator put in place (here one from another CA) is kept by init and
  // never replaced by a later --name.
  const std::string own = dir_.File("own");
  // The key and certificate are copied from the "named" world, whose authority is not the one init
  // will make for "own".
  dir_.Write("own/tls/server.pem", ReadFileBytes(files.serverCert));
  dir_.Write("own/tls/server.key", ReadFileBytes(files.serverKey));
  ASSERT_EQ(Run("init " + Q(own)), 0) << out_;
  EXPECT_EQ(ReadFileBytes(own + "/tls/server.pem"), ReadFileBytes(files.serverCert));
  EXPECT_EQ(ReadFileBytes(own + "/tls/server.key"), ReadFileBytes(files.serverKey));
  // init still makes the world's own authority file beside the kept certificate.
  EXPECT_TRUE(dir_.Exists("own/tls/ca.pem"));
  // --name is refused, naming the operator's certificate, and the file stays byte for byte the
  // same.
  EXPECT_NE(Run("init " + Q(own) + " --name other.example.pl"), 0);
  EXPECT_NE(out_.find("operator"), std::string::npos) << out_;
  EXPECT_EQ(ReadFileBytes(own + "/tls/server.pem"), ReadFileBytes(files.serverCert));
}

TEST_F(AdminTest, CustomersAreAdministeredByCommandAndTheServerAnswersWithTheirSwitches) {
  const std::string w = Q(world_);
  // Every account switch is given a value; the password comes from standard input.
  ASSERT_EQ(Run("customer add " + w + " 200001 --nazwa 'Auto Nowak' --nazwa2 'ul. Długa 1' --mglist W1,W2 "
                "--tecdoc false --czyceny true --hideceny false --opony false --jezyki true --waluta EUR "
                "--zam_rodz_dok false --gtowarowe 1 --elfvD false --allmg false --stany 7 --md W2 "
                "--DispGr2 0 --DispGr3 2 --TermDispSymbA 0 --rabat 5",
                "HASLO1\n"),
            0)
      << out_;
  ASSERT_EQ(Run("customer add " + w + " 200002 --nazwa Druga --mglist W1 --generate-password"), 0) << out_;
  const std::string marker = "password of customer 200002: ";
  const auto at = out_.find(marker);
  ASSERT_NE(at, std::string::npos) << out_;
  // The generated password runs from after the marker to the end of its line, e.g. "password of
  // customer 200002: X\n" gives "X"; it must be 12 characters long.
  const std::string generated = out_.substr(at + marker.size(), out_.find('\n', at) - at - marker.size());
  EXPECT_EQ(generated.size(), 12u);

  ASSERT_EQ(Run("customer list " + w), 0);
  // A listing line is tab-separated: number, state, warehouse list, name.
  EXPECT_NE(out_.find("200001\tactive\tW1,W2\tAuto Nowak"), std::string::npos) << out_;
  EXPECT_NE(out_.find("200002\tactive\tW1\tDruga"), std::string::npos) << out_;
  ASSERT_EQ(Run("customer show " + w + " 200001"), 0);
  EXPECT_NE(out_.find("tecdoc false\n"), std::string::npos) << out_;
  EXPECT_NE(out_.find("md W2\n"), std::string::npos) << out_;
  EXPECT_EQ(out_.find("HASLO1"), std::string::npos);

  ServerProcess server(world_);
  ServerClient client(server.BaseUrl(), server.CaFile());
  // Logins send the digest of the password, as the client does.
  auto login = [&](const std::string& klient, const std::string& password) {
    return client.Post("/ATH/", {{"klient", klient}, {"pass", ClientPasswordDigest(password)}});
  };
  json a = login("200001", "HASLO1").Json();
  ASSERT_TRUE(a.value("ATH", false)) << a.dump();
  EXPECT_EQ(a["nazwa"], "Auto Nowak");
  EXPECT_EQ(a["nazwa2"], "ul. Długa 1");
  EXPECT_EQ(a["mglist"], "W1,W2");
  EXPECT_EQ(a["md"], "W2");
  // With --tecdoc false the account gets an empty TecDoc address.
  EXPECT_EQ(a["tecdoc"], "");
  EXPECT_EQ(a["stany"], 7);
  EXPECT_EQ(a["gtowarowe"], 1);
  EXPECT_EQ(a["czyceny"], true);
  EXPECT_EQ(a["hideceny"], false);
  EXPECT_EQ(a["opony"], false);
  EXPECT_EQ(a["jezyki"], true);
  EXPECT_EQ(a["elfvD"], false);
  EXPECT_EQ(a["allmg"], false);
  EXPECT_EQ(a["waluta"], "EUR");
  EXPECT_EQ(a["zam_rodz_dok"], false);
  EXPECT_EQ(a["DispGr2"], 0);
  EXPECT_EQ(a["DispGr3"], 2);
  EXPECT_EQ(a["TermDispSymbA"], 0);
  EXPECT_TRUE(login("200002", generated).Json().value("ATH", false));

  // Changes reach the running server at the next request.
  ASSERT_EQ(Run("customer set " + w + " 200001 --tecdoc true --mglist W1"), 0) << out_;
  a = login("200001", "HASLO1").Json();
  EXPECT_NE(a.value("tecdoc", ""), "");
  EXPECT_EQ(a["mglist"], "W1");
  // md was W2; once W2 is no longer in the list the default becomes W1.
  EXPECT_EQ(a["md"], "W1");  // the old default warehouse is no longer the customer's
  // passwd reads the new password from standard input, and the old one stops working at once.
  ASSERT_EQ(Run("customer passwd " + w + " 200001", "NOWE2\n"), 0) << out_;
  EXPECT_FALSE(login("200001", "HASLO1").Json().value("ATH", false));
  EXPECT_TRUE(login("200001", "NOWE2").Json().value("ATH", false));
  ASSERT_EQ(Run("customer block " + w + " 200001"), 0) << out_;
  a = login("200001", "NOWE2").Json();
  EXPECT_FALSE(a.value("ATH", false));
  // A blocked account's refusal says so in its message.
  EXPECT_NE(a.value("komunikat", "").find("zablokowane"), std::string::npos) << a.dump();
  ASSERT_EQ(Run("customer unblock " + w + " 200001"), 0) << out_;
  EXPECT_TRUE(login("200001", "NOWE2").Json().value("ATH", false));
}

TEST_F(AdminTest, CustomerCommandsRefuseWhatCannotWork) {
  const std::string w = Q(world_);
  struct Case {
    const char* args;
    const char* input;
    const char* says;
  };
  const Case cases[] = {
      {" 200001 --nazwa X --mglist W1", "", "no password"},
      {" 200001 --nazwa X --mglist W1", "haslo\n", "lower-case"},
      {" 200001 --nazwa X --mglist W1 --md W2", "HASLO\n", "--md"},
      {" 200001 --nazwa X", "HASLO\n", "--mglist"},
      {" 20O001 --nazwa X --mglist W1", "HASLO\n", "digits"},
      {" 200001 --nazwa X --mglist W1 --tecdoc maybe", "HASLO\n", "true or false"},
      {" 200001 --nazwa X --mglist W1 --waluta euro", "HASLO\n", "--waluta"},
      {" 200001 --nazwa X --mglist W1 --password HASLO", "", "unknown"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Run("customer add " + w + c.args, c.input), 0) << c.args;
    EXPECT_NE(out_.find(c.says), std::string::npos) << c.args << ": " << out_;
  }
  // None of the refused commands added a customer.
  ASSERT_EQ(Run("customer list " + w), 0);
  EXPECT_EQ(out_, "");
  ASSERT_EQ(Run("customer add " + w + " 200001 --nazwa X --mglist W1", "HASLO\n"), 0) << out_;
  // A number already taken is refused, as are `set` with nothing to set and `block` of an unknown
  // customer.
  EXPECT_NE(Run("customer add " + w + " 200001 --nazwa Y --mglist W1", "HASLO\n"), 0);
  EXPECT_NE(Run("customer set " + w + " 200001"), 0);
  EXPECT_NE(Run("customer block " + w + " 999999"), 0);
  EXPECT_NE(out_.find("no customer"), std::string::npos) << out_;
  // install-client takes the password from standard input only.
  EXPECT_NE(Run("install-client " + w + " " + Q(dir_.File("c")) + " --port 8443 --customer 200001 --password HASLO"), 0);
  EXPECT_NE(out_.find("standard input"), std::string::npos) << out_;
  ASSERT_EQ(Run("install-client " + w + " " + Q(dir_.File("c")) + " --port 8443 --customer 200001", "HASLO\n"), 0)
      << out_;
  // The client's configuration keeps the password under "dbfd_pp", as it was read from standard
  // input.
  EXPECT_NE(dir_.Read("c/zunar2.cfg").find("\"dbfd_pp\":\"HASLO\""), std::string::npos);
  // Without a password on standard input, install-client refuses.
  EXPECT_NE(Run("install-client " + w + " " + Q(dir_.File("d")) + " --port 8443 --customer 200001"), 0);
}

TEST_F(AdminTest, TheWholesalersOwnOfferIsPublishedFromItsSource) {
  WriteSmallSource(dir_, "source");
  // The customer is added before the publish, with both warehouses of the small source.
  ASSERT_EQ(Run("customer add " + Q(world_) + " 200001 --nazwa Warsztat --mglist W1,W2", "HASLO\n"), 0) << out_;
  ASSERT_EQ(Run("publish-catalogue " + Q(world_) + " --source " + Q(dir_.File("source"))), 0) << out_;
  ServerProcess server(world_);
  ServerClient client(server.BaseUrl(), server.CaFile());
  auto info = [&](const std::string& uni) {
    // This call sends the password itself, where /ATH/ above takes its digest.
    json a = client.Post("/DOS2/", {{"klient", "200001"}, {"pass", "HASLO"}, {"langid", "PL"}, {"sessionId", ""}, {"uni", uni}})
                 .Json();
    return a["getProductsInfoResponse"]["productInfoList"]["productInfo"];
  };
  json p = info("000101");
  ASSERT_EQ(p["id"], "000101") << p.dump();
  // The catalogue price without tax is the source's cena, 21.50.
  EXPECT_NEAR(p["priceCatExclTax"].get<double>(), 21.50, 0.001);
  json stock = p["stockInfoList"]["stockInfo"];
  // 000101 has two stock rows, answered in the order of stock.csv: W1 with 7, then W2 with 2.
  ASSERT_EQ(stock.size(), 2u) << stock.dump();
  EXPECT_EQ(stock[0]["quantity"], 7);
  EXPECT_EQ(stock[1]["quantity"], 2);
  EXPECT_EQ(stock[0]["quantityMultiplier"], 1);
  EXPECT_EQ(p["hasDeposit"], 0);
  // 000102 has no stock row, yet the answer still lists a stock entry with quantity 0.
  EXPECT_EQ(info("000102")["stockInfoList"]["stockInfo"][0]["quantity"], 0);
  // The manifest offers the catalogue files made with the world's key (to a customer who logs in).
  client.SetBasicAuth("200001", "HASLO");
  // The manifest is only given to a customer with basic credentials.
  json manifest = client.Get("/UPL").Json();
  EXPECT_EQ(manifest["files"].size(), 6u) << manifest.dump();
  // The setting counts the three product rows of products.csv.
  EXPECT_EQ(Setting(world_, "products"), "3");
}

// Each case breaks one value of the small source; the publish is refused with the place of the
// value and the world stays as it was.
TEST_F(AdminTest, BadSourceDataIsRefusedWithItsPlaceAndChangesNothing) {
  WriteSmallSource(dir_, "good");
  // A good publish first, so each refused one below has a published world to leave untouched.
  ASSERT_EQ(Run("publish-catalogue " + Q(world_) + " --source " + Q(dir_.File("good"))), 0) << out_;
  const auto before = Snapshot(world_);
  const std::string header =
      "numer,symbol,s2,nazwa,grupa,gr2,gr3,waluta,jm,vat,ildec,tecidd,tecnum,zam,promo,otow,new,photo,cena\n";
  struct Case {
    const char* what;
    const char* file;
    std::string content;
    const char* place;
    const char* says;
  };
  const Case cases[] = {
      {"missing column", "products.csv", "numer,symbol,s2,nazwa,grupa\n000101,A,,B,FO\n", "products.csv line 1",
       "missing column gr2"},
      {"not a number", "products.csv", header + "000101,A,,B,FO,,,PLN,szt,23,0,,,0,0,0,0,0,21.50\n"
                                                "000102,A,,B,FO,,,PLN,szt,23,0,,,0,0,0,0,0,\"12,50\"\n",
       "products.csv line 3 column 19 (cena)", "not a number"},
      {"not a whole number", "products.csv", header + "000101,A,,B,FO,,,PLN,szt,2x,0,,,0,0,0,0,0,1\n",
       "products.csv line 2 column 10 (vat)", "not a whole number"},
      {"product twice", "products.csv", header + "000101,A,,B,FO,,,PLN,szt,23,0,,,0,0,0,0,0,1\n"
                                                 "000102,A,,B,FO,,,PLN,szt,23,0,,,0,0,0,0,0,1\n"
                                                 "000101,C,,D,FO,,,PLN,szt,23,0,,,0,0,0,0,0,1\n",
       "products.csv line 4 column 1 (numer)", "given twice (first at"},
      {"unknown group", "products.csv", header + "000101,A,,B,XX,,,PLN,szt,23,0,,,0,0,0,0,0,1\n",
       "products.csv line 2 column 5 (grupa)", "no group XX"},
      {"another encoding", "products.csv", header + "000101,A,,Filtr \xB3\xB9ka,FO,,,PLN,szt,23,0,,,0,0,0,0,0,1\n",
       "products.csv line 2 column 4", "not UTF-8"},
      {"a quoted line break moves the line", "products.csv",
       header + "000101,A,,\"Dwie\nlinie\",FO,,,PLN,szt,23,0,,,0,0,0,0,0,1\n000102,A,,B,FO,,,PLN,szt,23,0,,,0,0,0,0,0,x\n",
       "products.csv line 4 column 19 (cena)", "not a number"},
      {"replacement of an unknown product", "replacements.csv", "fl,stat,id1,id2\n1,A,000101,000999\n",
       "replacements.csv line 2 column 4 (id2)", "no product 000999"},
      {"stock in an unknown warehouse", "stock.csv", "numer,mg,ilosc\n000101,W1,1\n000101,W9,1\n",
       "stock.csv line 3 column 2 (mg)", "no warehouse W9"},
      {"group of an unknown parent", "groups.csv", "symbol,nazwa,parent\nFO,Filtry,1\nHA,Hamulce,7\n",
       "groups.csv line 3 column 3 (parent)", "no parent group 7"},
      {"warehouse twice", "warehouses.csv", "sym,nazwa,centrala,czas,tel,mail\nW1,A,T,,,\nW2,B,N,,,\nW1,C,N,,,\n",
       "warehouses.csv line 4 column 1 (sym)", "given twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder is rebuilt from the good source each time, so each case breaks exactly one file.
    fs::remove_all(dir_.File("bad"));
    WriteSmallSource(dir_, "bad");
    dir_.Write(std::string("bad/") + c.file, c.content);
    EXPECT_NE(Run("publish-catalogue " + Q(world_) + " --source " + Q(dir_.File("bad"))), 0);
    // The place is prefixed with the full path of the source folder.
    EXPECT_NE(out_.find(dir_.File("bad/") + c.place), std::string::npos) << out_;
    EXPECT_NE(out_.find(c.says), std::string::npos) << out_;
    EXPECT_NE(out_.find("nothing was published"), std::string::npos) << out_;
    // A refused publish leaves every file of the world byte for byte as it was.
    EXPECT_EQ(Snapshot(world_), before);
  }

  // The JSON form names the line and column of the member.
  dir_.Write("bad.json",
             "{\n  \"products\": [\n    {\"numer\": \"000101\", \"cena\": 1},\n"
             "    {\"numer\": \"000102\",\n     \"cena\": \"drogo\"}\n  ],\n"
             "  \"warehouses\": [{\"sym\": \"W1\"}],\n  \"updatetime\": \"2026-12-01 08:00:00\"\n}\n");
  EXPECT_NE(Run("publish-catalogue " + Q(world_) + " --source " + Q(dir_.File("bad.json"))), 0);
  EXPECT_NE(out_.find(dir_.File("bad.json") + " line 5 column 14 (cena)"), std::string::npos) << out_;
  dir_.Write("broken.json", "{\n  \"products\": [\n    {\"numer\": \"000101\",, }\n  ]\n}\n");
  EXPECT_NE(Run("publish-catalogue " + Q(world_) + " --source " + Q(dir_.File("broken.json"))), 0);
  EXPECT_NE(out_.find(dir_.File("broken.json") + " line 3 column"), std::string::npos) << out_;
  // Neither JSON attempt changed the world.
  EXPECT_EQ(Snapshot(world_), before);
}

}  // namespace
}  // namespace zunar::testing
