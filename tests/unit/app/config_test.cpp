#include "core/app/config.h"

#include <sys/stat.h>

#include <utility>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using testing::TempDir;

TEST(TConfig, MissingFileGivesEmptyConfiguration) {
  TempDir dir;
  TConfig cfg(dir.File("zunar2.cfg"));
  EXPECT_TRUE(cfg.Empty());
  EXPECT_EQ(cfg.GetString("dbfd_cl"), "");
  EXPECT_EQ(cfg.GetInt("langID"), 0);
  EXPECT_FALSE(dir.Exists("zunar2.cfg"));  // loading never creates the file
}

TEST(TConfig, FileWithOnlyAddressAndPort) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"zamowienia.example.pl","dbfd_port":"8443"})");
  TConfig cfg(dir.File("zunar2.cfg"));
  EXPECT_FALSE(cfg.Empty());
  EXPECT_EQ(cfg.GetString(kCfgServerAddress), "zamowienia.example.pl");
  EXPECT_EQ(cfg.GetString(kCfgServerPort), "8443");
  EXPECT_EQ(cfg.GetString(kCfgClient), "");
  EXPECT_EQ(cfg.GetString(kCfgPassword), "");
}

TEST(TConfig, NotAnObjectReadsAsEmpty) {
  for (const char* text : {"[\"dbfd_adr\",\"x\"]", "dbfd_adr=serwer", "", "{\"dbfd_adr\":"}) {
    TempDir dir;
    dir.Write("zunar2.cfg", text);
    EXPECT_TRUE(TConfig(dir.File("zunar2.cfg")).Empty()) << text;
  }
}

TEST(TConfig, WrongTypeReadsAsEmptyOrZero) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_cl":123,"langID":"1029","flag":"true","obj":{}})");
  TConfig cfg(dir.File("zunar2.cfg"));
  EXPECT_EQ(cfg.GetString("dbfd_cl"), "");
  EXPECT_EQ(cfg.GetInt("langID"), 1029);  // a number given as text counts
  EXPECT_FALSE(cfg.GetBool("flag"));
  EXPECT_EQ(cfg.GetString("obj"), "");
  EXPECT_TRUE(cfg.Has("obj"));
}

TEST(TConfig, PolishPasswordIsWrittenEscapedAndRestored) {
  TempDir dir;
  {
    TConfig cfg(dir.File("zunar2.cfg"));
    cfg.PutString(kCfgClient, "004711");
    cfg.PutString(kCfgPassword, "ZAŻÓŁĆ/1");
    cfg.PutInt(kCfgLangId, 1029);
    ASSERT_TRUE(cfg.WriteConfig());
  }
  const std::string text = dir.Read("zunar2.cfg");
  EXPECT_EQ(text, R"({"dbfd_cl":"004711","dbfd_pp":"ZA\u017b\u00d3\u0141\u0106\/1","langID":1029})");
  TConfig again(dir.File("zunar2.cfg"));
  EXPECT_EQ(again.GetString(kCfgPassword), "ZAŻÓŁĆ/1");
  EXPECT_EQ(again.GetInt(kCfgLangId), 1029);
}

TEST(TConfig, DeletingLangIdRemovesItFromTheFile) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"h","langID":1033})");
  TConfig cfg(dir.File("zunar2.cfg"));
  cfg.Delete(kCfgLangId);
  cfg.Delete("not-there");
  ASSERT_TRUE(cfg.WriteConfig());
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h"})");
  EXPECT_EQ(TConfig(dir.File("zunar2.cfg")).GetInt(kCfgLangId), 0);
}

TEST(TConfig, HandEditedFileIsReadLeniently) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"dbfd_adr":"h","dbfd_port":"8443",})", "trailing comma"},
      {"{\"dbfd_adr\":\"h\", // the server\n\"dbfd_port\":\"8443\"}", "line comment"},
      {R"(/* installed by hand */ {"dbfd_adr":"h",/* port */"dbfd_port":"8443"})", "block comments"},
      {R"({dbfd_adr:"h", dbfd_port : "8443"})", "unquoted names"},
      {R"({'dbfd_adr':'h','dbfd_port':'8443'})", "single quotes"},
      {"{\n  dbfd_adr: 'h', // comment\n  \"dbfd_port\": \"8443\",\n}\n", "all of them"},
  };
  for (const auto& [text, what] : cases) {
    TempDir dir;
    dir.Write("zunar2.cfg", text);
    TConfig cfg(dir.File("zunar2.cfg"));
    EXPECT_EQ(cfg.GetString(kCfgServerAddress), "h") << what;
    EXPECT_EQ(cfg.GetString(kCfgServerPort), "8443") << what;
  }
  TempDir dir;
  dir.Write("zunar2.cfg",
            R"({'dbfd_pp':'it\'s "x" // not a comment', langID: "1033", "u":[1,2,], "w":"https://a//b/*c*/",})");
  TConfig cfg(dir.File("zunar2.cfg"));
  EXPECT_EQ(cfg.GetString(kCfgPassword), R"(it's "x" // not a comment)");
  EXPECT_EQ(cfg.GetString("w"), "https://a//b/*c*/");
  EXPECT_EQ(cfg.GetInt(kCfgLangId), 1033);
  EXPECT_EQ(cfg.Params()["u"].size(), 2u);
}

TEST(TConfig, FileTextIsReadInTheSystemCodePage) {
  TempDir dir;
  // UTF-8, as a Linux editor writes it.
  dir.Write("zunar2.cfg", "{\"elfvpath\":\"/home/łódź\"}");
  EXPECT_EQ(TConfig(dir.File("zunar2.cfg")).GetString(kCfgInvoiceFolder), "/home/łódź");
  // "łódź" in Windows-1250 (not UTF-8): a file brought from a Windows installation.
  dir.Write("zunar2.cfg", "{\"elfvpath\":\"/home/\xB3\xF3\x64\x9F\"}");
  EXPECT_EQ(TConfig(dir.File("zunar2.cfg")).GetString(kCfgInvoiceFolder), "/home/łódź");
  // With a byte-order mark the text is UTF-8.
  dir.Write("zunar2.cfg", "\xEF\xBB\xBF{\"elfvpath\":\"/home/łódź\"}");
  EXPECT_EQ(TConfig(dir.File("zunar2.cfg")).GetString(kCfgInvoiceFolder), "/home/łódź");
}

TEST(TConfig, SavedFileIsOwnerOnlyAndReplacesAnOpenOne) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"h"})");
  ::chmod(dir.File("zunar2.cfg").c_str(), 0644);
  TConfig cfg(dir.File("zunar2.cfg"));
  cfg.PutString(kCfgPassword, "SEKRET");
  ASSERT_TRUE(cfg.WriteConfig());
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("zunar2.cfg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_pp":"SEKRET"})");
}

TEST(TConfig, FailedSaveReportsAndKeepsTheChange) {
  TempDir dir;
  TConfig cfg(dir.File("missing-folder/zunar2.cfg"));
  cfg.PutString(kCfgClient, "XXXXXX");
  std::string error;
  EXPECT_FALSE(cfg.WriteConfig(&error));
  EXPECT_NE(error.find("zunar2.cfg"), std::string::npos);
  EXPECT_EQ(cfg.GetString(kCfgClient), "XXXXXX");
}

}  // namespace
}  // namespace zunar::app
