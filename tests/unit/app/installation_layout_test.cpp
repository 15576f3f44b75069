#include "core/app/installation_layout.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "core/app/startup.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

TEST(InstallationLayout, TheRuleDecidesWhereTheUsersFilesGo) {
  struct Case {
    const char* name;
    InstallationFacts facts;
    InstallationKind kind;
    std::string dataFolder;
    std::string programFiles;
  };
  const std::string home = "/home/jan/.local/share/zunar2/";
  const Case cases[] = {
      {"portable folder made by install-client", {"/home/jan/zunar/", true, false, home},
       InstallationKind::Portable, "/home/jan/zunar/", "/home/jan/zunar/"},
      {"package, the user cannot write /usr/bin", {"/usr/bin/", false, true, home},
       InstallationKind::SystemWide, home, "/usr/share/zunar2/"},
      {"package run by root, who could write /usr/bin", {"/usr/bin/", true, true, "/root/.local/share/zunar2/"},
       InstallationKind::SystemWide, "/root/.local/share/zunar2/", "/usr/share/zunar2/"},
      {"other prefix", {"/opt/zunar/bin/", false, true, home},
       InstallationKind::SystemWide, home, "/opt/zunar/share/zunar2/"},
      {"portable folder copied read-only", {"/opt/zunar/", false, false, home},
       InstallationKind::SystemWide, home, "/opt/zunar/"},
      {"read-only and no data folder: stays put", {"/opt/zunar/", false, false, ""},
       InstallationKind::Portable, "/opt/zunar/", "/opt/zunar/"},
  };
  for (const Case& c : cases) {
    const InstallationLayout layout = ChooseInstallationLayout(c.facts);
    EXPECT_EQ(layout.kind, c.kind) << c.name;
    EXPECT_EQ(layout.dataFolder, c.dataFolder) << c.name;
    EXPECT_EQ(layout.programFiles, c.programFiles) << c.name;
  }
}

TEST(InstallationLayout, UserDataFolderFollowsXdgThenHome) {
  EXPECT_EQ(UserDataFolder("/data/x", "/home/jan"), "/data/x/zunar2/");
  EXPECT_EQ(UserDataFolder("/data/x/", "/home/jan"), "/data/x/zunar2/");
  // A relative XDG_DATA_HOME is invalid and ignored.
  EXPECT_EQ(UserDataFolder("data", "/home/jan"), "/home/jan/.local/share/zunar2/");
  EXPECT_EQ(UserDataFolder("", "/home/jan/"), "/home/jan/.local/share/zunar2/");
  EXPECT_EQ(UserDataFolder(nullptr, "/home/jan"), "/home/jan/.local/share/zunar2/");
  EXPECT_EQ(UserDataFolder(nullptr, nullptr), "");
  EXPECT_EQ(UserDataFolder(nullptr, "relative"), "");
}

TEST(InstallationLayout, ThePackagedLayoutIsRecognisedOnDisk) {
  TempDir dir;
  dir.Write("usr/bin/zunar2", "");
  dir.Write("usr/share/zunar2/img/logo.png", "");
  dir.Write("portable/zunar2", "");

  const InstallationFacts packaged = InstallationFactsOf(dir.File("usr/bin"), dir.File("home/"));
  EXPECT_EQ(packaged.programFolder, dir.File("usr/bin/"));
  EXPECT_TRUE(packaged.hasSharedProgramFiles);
  const InstallationLayout system = ChooseInstallationLayout(packaged);
  EXPECT_EQ(system.kind, InstallationKind::SystemWide);
  EXPECT_EQ(system.programFiles, dir.File("usr/share/zunar2/"));

  const InstallationFacts portable = InstallationFactsOf(dir.File("portable/"), dir.File("home/"));
  EXPECT_TRUE(portable.programFolderWritable);
  EXPECT_FALSE(portable.hasSharedProgramFiles);
  EXPECT_EQ(ChooseInstallationLayout(portable).kind, InstallationKind::Portable);
}

TEST(InstallationLayout, StartPathsOfEachKind) {
  // A portable installation works in its program folder, not in the folder it was started from.
  const StartPaths portable = StartPathsFor({InstallationKind::Portable, "/home/jan/zunar/", "/home/jan/zunar/"});
  for (const std::string& file : {portable.Work("zunar2.cfg"), portable.Work("zunar.pid"), portable.Work("update.zip"),
                                  portable.Work("db/tervin.db3"), portable.Program("db")})
    EXPECT_EQ(file.rfind("/home/jan/zunar/", 0), 0u) << file;
  EXPECT_EQ(portable.Program("db"), "/home/jan/zunar/db");
  EXPECT_EQ(portable.ProgramFile("img/logo.png"), "/home/jan/zunar/img/logo.png");

  const std::string data = "/home/jan/.local/share/zunar2/";
  const StartPaths system = StartPathsFor({InstallationKind::SystemWide, data, "/usr/share/zunar2/"});
  for (const std::string& file : {system.Work("zunar2.cfg"), system.Work("zunar.pid"), system.Program("db"),
                                  system.Program("download/done.txt"), system.Program("run.log")})
    EXPECT_EQ(file.rfind(data, 0), 0u) << file;
  EXPECT_EQ(system.ProgramFile("raport"), "/usr/share/zunar2/raport");

  // Two-folder paths, as tests build them, read the program files from the program folder.
  const StartPaths plain{"/w/", "/p/"};
  EXPECT_EQ(plain.ProgramFile("Style.qss"), "/p/Style.qss");
}

TEST(InstallationLayout, SystemWideStartMakesAndEntersThePrivateDataFolder) {
  TempDir dir;
  const fs::path before = fs::current_path();
  const std::string data = dir.File("home/.local/share/zunar2/");
  ASSERT_TRUE(EnterDataFolder({InstallationKind::SystemWide, data, dir.File("usr/share/zunar2/")}));
  EXPECT_EQ(fs::current_path(), fs::path(data).parent_path());
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  fs::current_path(before);

  // A data folder that exists already (copied from another machine, made by another program) is
  // made the user's alone too.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  ASSERT_TRUE(EnterDataFolder({InstallationKind::SystemWide, data, dir.File("usr/share/zunar2/")}));
  EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
  fs::current_path(before);

  // A portable installation works in its program folder, whatever folder it was started in; its
  // mode is the user's choice.
  dir.Write("portable/zunar2", "program");
  fs::permissions(dir.File("portable"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  ASSERT_TRUE(EnterDataFolder({InstallationKind::Portable, dir.File("portable/"), dir.File("portable/")}));
  EXPECT_EQ(fs::current_path(), fs::path(dir.File("portable")));
  EXPECT_EQ(fs::status(dir.File("portable")).permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  fs::current_path(before);
  EXPECT_FALSE(EnterDataFolder({InstallationKind::Portable, dir.File("missing/"), dir.File("missing/")}));
  EXPECT_FALSE(dir.Exists("missing"));

  // A data folder that cannot be made: the start is refused.
  dir.Write("file", "x");
  EXPECT_FALSE(EnterDataFolder({InstallationKind::SystemWide, dir.File("file/zunar2/"), "/usr/share/zunar2/"}));
  EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
}  // namespace zunar::app
