#include "core/connection/server_settings.h"

#include <sys/stat.h>

#include <map>

#include <gtest/gtest.h>

#include "core/connection/credential_store.h"
#include "core/connection/request_envelope.h"
#include "support/temp_dir.h"

namespace zunar::connection {
namespace {

using testing::TempDir;

TEST(ServerSettings, FromConfigurationFiles) {
  struct Case {
    const char* file;
    bool configured;
    const char* addr;
    const char* klient;
    const char* pass;
  } cases[] = {
      {R"({"dbfd_adr":"srv.example","dbfd_port":"8443"})", true, "srv.example:8443", "XXXXXX", ""},
      {R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"","dbfd_pp":"P"})", true, "h:1", "XXXXXX", "P"},
      {R"({"dbfd_adr":"h","dbfd_port":8443,"dbfd_cl":" 100001 ","dbfd_pp":"\u0141\u0104KA"})", true,
       "h:8443", " 100001 ", "ŁĄKA"},
      {R"({"langID":1033})", true, ":", "XXXXXX", ""},
      {R"(["dbfd_adr","h"])", false, "", "", ""},
      {"dbfd_adr=h", false, "", "", ""},
      {"", false, "", "", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("zunar2.cfg", c.file);
    app::TConfig config(dir.File("zunar2.cfg"));
    ConfigFileCredentialStore store(config);
    TServerSettings settings;
    settings.dbfd_addr = "";
    settings.dbfd_cl = "";
    EXPECT_EQ(BuildServerSettings(config, LoadPassword(store, config, dir.path()), settings),
              c.configured)
        << c.file;
    EXPECT_EQ(settings.dbfd_addr, c.addr) << c.file;
    EXPECT_EQ(settings.dbfd_cl, c.klient) << c.file;
    EXPECT_EQ(settings.dbfd_pp, c.pass) << c.file;
    EXPECT_EQ(settings.dbfd_prot, "https://");
    EXPECT_EQ(settings.dbfd_tout, 200000);
  }
}

TEST(ServerSettings, OnlyAddressAndPortSendsXXXXXXAndAnEmptyPassword) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"127.0.0.1","dbfd_port":"9"})");
  app::TConfig config(dir.File("zunar2.cfg"));
  ConfigFileCredentialStore store(config);
  TServerSettings settings;
  ASSERT_TRUE(BuildServerSettings(config, LoadPassword(store, config, dir.path()), settings));
  EXPECT_EQ(settings.Url("/LDO/"), "https://127.0.0.1:9/LDO/");
  EXPECT_EQ(TRequest(settings, Endpoint::LDO).Body(),
            "{\"dane\":{\"klient\":\"XXXXXX\",\"pass\":\"\"}}\r\n");
}

// A credential store held in memory, standing in for the system's (keyed by folder). `silent`
// makes every call fail as a store that does not answer; `refuse` refuses writes.
class MemoryCredentialStore : public CredentialStore {
 public:
  std::optional<std::string> ReadPassword(const std::string& folder) override {
    ++reads;
    failed = silent;
    if (silent) return std::nullopt;
    auto it = passwords.find(folder);
    return it == passwords.end() ? std::nullopt : std::optional(it->second);
  }
  bool WritePassword(const std::string& folder, const std::string& password) override {
    ++writes;
    failed = silent || refuse;
    if (failed) return false;
    passwords[folder] = password;
    return true;
  }
  bool RemovePassword(const std::string& folder) override {
    ++removes;
    failed = silent;
    if (silent) return false;
    passwords.erase(folder);
    return true;
  }
  bool LastCallFailed() const override { return failed; }
  std::map<std::string, std::string> passwords;
  bool silent = false;
  bool refuse = false;
  bool failed = false;
  int reads = 0, writes = 0, removes = 0;
};

mode_t Permissions(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(CredentialStore, FileFallbackKeepsThePasswordOwnerOnly) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"h","dbfd_port":"1"})");
  app::TConfig config(dir.File("zunar2.cfg"));
  ConfigFileCredentialStore store(config);
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "100002", "ŁĄKA"));
  EXPECT_EQ(dir.Read("zunar2.cfg"),
            R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"100002","dbfd_pp":"\u0141\u0104KA"})");
  EXPECT_EQ(Permissions(dir.File("zunar2.cfg")), 0600u);
  app::TConfig reloaded(dir.File("zunar2.cfg"));
  ConfigFileCredentialStore reloadedStore(reloaded);
  EXPECT_EQ(LoadPassword(reloadedStore, reloaded, dir.path()), "ŁĄKA");

  ASSERT_TRUE(ForgetClientData(reloadedStore, reloaded, dir.path()));
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"XXXXXX"})");
}

TEST(CredentialStore, SystemStoreKeepsThePasswordOutOfTheFile) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"1","dbfd_pp":"DEMO"})");
  app::TConfig config(dir.File("zunar2.cfg"));
  MemoryCredentialStore store;
  // The first start moves the installer's password into the store and out of the file.
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "DEMO");
  EXPECT_EQ(store.passwords[dir.path()], "DEMO");
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"1"})");
  EXPECT_EQ(Permissions(dir.File("zunar2.cfg")), 0600u);
  // The next start reads it from there.
  app::TConfig next(dir.File("zunar2.cfg"));
  const int writes = store.writes;
  EXPECT_EQ(LoadPassword(store, next, dir.path()), "DEMO");
  EXPECT_EQ(store.writes, writes);

  // The login window stores what the user typed in the store, and the file loses the password.
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "100002", "ŁĄKA"));
  EXPECT_EQ(store.passwords[dir.path()], "ŁĄKA");
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"100002"})");
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "ŁĄKA");

  ASSERT_TRUE(ForgetClientData(store, config, dir.path()));
  EXPECT_TRUE(store.passwords.empty());
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_port":"1","dbfd_cl":"XXXXXX"})");
  // After forgetting there is no client to look a password up for.
  const int reads = store.reads;
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "");
  EXPECT_EQ(store.reads, reads);
}

TEST(CredentialStore, SilentStoreIsRememberedUntilTheClientDataIsForgotten) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_adr":"h","dbfd_cl":"1"})");
  MemoryCredentialStore store;
  store.silent = true;
  {
    app::TConfig config(dir.File("zunar2.cfg"));
    EXPECT_EQ(LoadPassword(store, config, dir.path()), "");
    EXPECT_EQ(store.reads, 1);
    EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_cl":"1","passwordStore":"file"})");
  }
  // The next start does not ask again, nor does the login window: the password goes to the file.
  app::TConfig config(dir.File("zunar2.cfg"));
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "");
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "2", "NOWE"));
  EXPECT_EQ(store.reads + store.writes, 1);
  EXPECT_EQ(dir.Read("zunar2.cfg"),
            R"({"dbfd_adr":"h","dbfd_cl":"2","passwordStore":"file","dbfd_pp":"NOWE"})");
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "NOWE");

  // "Zmień dane klienta" forgets the choice without asking the store; the next login asks it.
  ASSERT_TRUE(ForgetClientData(store, config, dir.path()));
  EXPECT_EQ(store.removes, 0);
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_cl":"XXXXXX"})");
  store.silent = false;
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "2", "NOWE"));
  EXPECT_EQ(store.writes, 1);
  EXPECT_EQ(store.passwords[dir.path()], "NOWE");
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_cl":"2"})");
}

TEST(CredentialStore, RefusingStoreFallsBackToTheFileAndIsRemembered) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"dbfd_pp":"DEMO"})");
  app::TConfig config(dir.File("zunar2.cfg"));
  MemoryCredentialStore store;
  store.refuse = true;
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "DEMO");
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_pp":"DEMO"})");
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "7", "NOWE"));
  EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_pp":"NOWE","dbfd_cl":"7","passwordStore":"file"})");
  ASSERT_TRUE(StoreClientData(store, config, dir.path(), "7", "INNE"));
  EXPECT_EQ(store.writes, 1);
}

TEST(CredentialStore, AnInstallersPasswordStaysInTheFileWhenTheStoreFails) {
  const struct {
    const char* what;
    bool silent;
    bool refuse;
  } cases[] = {{"silent store", true, false}, {"refusing store", false, true}};
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("zunar2.cfg", R"({"dbfd_adr":"h","dbfd_cl":"1","dbfd_pp":"DEMO"})");
    MemoryCredentialStore store;
    store.silent = c.silent;
    store.refuse = c.refuse;
    {
      app::TConfig config(dir.File("zunar2.cfg"));
      EXPECT_EQ(LoadPassword(store, config, dir.path()), "DEMO") << c.what;
    }
    // A silent store is not asked to write (its wait would hold up the start).
    EXPECT_EQ(store.writes, c.silent ? 0 : 1) << c.what;
    EXPECT_EQ(dir.Read("zunar2.cfg"), R"({"dbfd_adr":"h","dbfd_cl":"1","dbfd_pp":"DEMO","passwordStore":"file"})")
        << c.what;
    // Remembered: the next start asks the store nothing.
    const int calls = store.reads + store.writes;
    app::TConfig config(dir.File("zunar2.cfg"));
    EXPECT_EQ(LoadPassword(store, config, dir.path()), "DEMO") << c.what;
    EXPECT_EQ(store.reads + store.writes, calls) << c.what;
  }
}

TEST(CredentialStore, EmptyConfigurationStaysEmpty) {
  TempDir dir;
  app::TConfig config(dir.File("zunar2.cfg"));
  MemoryCredentialStore store;
  store.silent = true;
  EXPECT_EQ(LoadPassword(store, config, dir.path()), "");
  EXPECT_EQ(store.reads, 0);
  EXPECT_TRUE(config.Empty());
  EXPECT_FALSE(dir.Exists("zunar2.cfg"));
}

}  // namespace
}  // namespace zunar::connection
