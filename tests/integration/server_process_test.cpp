// The command line: init, serve and its stop, install-client.
#include <gtest/gtest.h>

#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

namespace zunar::testing {
namespace {

// The server must answer one request before Stop, so the test knows it was really serving; Stop's
// result is checked as a wait status, and a crash, a kill by signal or a non-zero exit all fail.
TEST(ServerProcessTest, StopsCleanlyOnSigterm) {
  ServerProcess server;
  ServerClient client(server.BaseUrl(), server.CaFile());
  EXPECT_EQ(client.Get("/version.json").status, 200);
  int status = server.Stop();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Each command must exit non-zero: init into the shared world that already exists (whose output
// must say "already"), init with no folder, a non-numeric product count, serve on a missing world,
// and an unknown command.
TEST(ServerProcessTest, InitRefusesAnExistingWorldAndBadArguments) {
  std::string out;
  EXPECT_NE(RunServerCommand("init '" + SharedServerWorld() + "'", &out), 0);
  EXPECT_NE(out.find("already"), std::string::npos);
  EXPECT_NE(RunServerCommand("init", &out), 0);
  EXPECT_NE(RunServerCommand("init /tmp/x --products abc", &out), 0);
  EXPECT_NE(RunServerCommand("serve /nonexistent-world --port 0", &out), 0);
  EXPECT_NE(RunServerCommand("frobnicate", &out), 0);
}

TEST(ServerProcessTest, InstallClientWritesTheConfigurationAndTheCatalogue) {
  TempDir dir;
  std::string out;
  // The customer 100002 is given explicitly, so the installer writes that customer's number and
  // password into the configuration.
  ASSERT_EQ(RunServerCommand("install-client '" + SharedServerWorld() + "' '" + dir.path() +
                                 "client' --port 8443 --customer 100002",
                             &out),
            0)
      << out;
  std::string cfg = dir.Read("client/zunar2.cfg");
  EXPECT_EQ(cfg,
            "{\"dbfd_adr\":\"127.0.0.1\",\"dbfd_port\":\"8443\",\"dbfd_cl\":\"100002\","
            "\"dbfd_pp\":\"\\u0141\\u0104KA\"}");
  struct stat st {};
  ASSERT_EQ(stat(dir.File("client/zunar2.cfg").c_str(), &st), 0);
  // The configuration holds the customer's password, so only the owner may read or write it:
  // exactly 0600, with every group and other bit clear.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(dir.Exists("client/zunar-ca.pem"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("client/db")));
  // An unknown customer needs its password.
  EXPECT_NE(RunServerCommand("install-client '" + SharedServerWorld() + "' '" + dir.path() +
                                 "other' --port 8443 --customer 123456",
                             &out),
            0);
  // Without --customer, an install that is not a package is refused; the package install below
  // succeeds without one.
  EXPECT_NE(RunServerCommand("install-client '" + SharedServerWorld() + "' '" + dir.path() + "other'", &out), 0);
}

TEST(ServerProcessTest, InstallClientForThePackageWritesOnlyTheUsersFiles) {
  TempDir dir;
  std::string out;
  // Into a given folder: configuration, CA and catalogue, but no program.
  ASSERT_EQ(RunServerCommand("install-client '" + SharedServerWorld() + "' '" + dir.path() +
                                 "given' --package --port 8443 --customer 100001",
                             &out),
            0)
      << out;
  EXPECT_NE(dir.Read("given/zunar2.cfg").find("\"dbfd_cl\":\"100001\""), std::string::npos);
  EXPECT_TRUE(dir.Exists("given/zunar-ca.pem"));
  EXPECT_TRUE(dir.Exists("given/db/tervin.db3"));
  // A package install copies only the user's files, so neither the program nor the img folder may
  // appear.
  EXPECT_FALSE(dir.Exists("given/zunar2"));
  EXPECT_FALSE(dir.Exists("given/img"));

  // Without a folder: the data folder the packaged client of this user reads.
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
  const int rc = RunServerCommand("install-client '" + SharedServerWorld() + "' --package --port 8443", &out);
  // The environment is restored before the assertion, because a failing ASSERT returns at once and
  // would otherwise leave XDG_DATA_HOME changed for later tests.
  if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(rc, 0) << out;
  EXPECT_TRUE(dir.Exists("data/zunar2/zunar2.cfg"));
  EXPECT_TRUE(dir.Exists("data/zunar2/db/tervin.db3"));
  EXPECT_FALSE(dir.Exists("data/zunar2/zunar2"));

  // Only a packaged client goes without a folder.
  EXPECT_NE(RunServerCommand("install-client '" + SharedServerWorld() + "' --port 8443", &out), 0);
}

}  // namespace
}  // namespace zunar::testing
