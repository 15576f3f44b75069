#include "core/app/version_compare.h"

#include <gtest/gtest.h>

#include "core/app/log.h"
#include "core/app/startup.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

TEST(VersionCompare, DigitsAreConcatenatedNotComparedByPart) {
  const struct {
    const char* remote;
    const char* own;
    bool newer;
  } cases[] = {
      {"1.2.6.3486", "1.2.6.3485", true},
      {"1.2.6.3485", "1.2.6.3485", false},
      {"1.3.0.0", "1.2.6.3485", false},   // 1300 < 1263485
      {"1.2.6.3484", "1.2.6.3485", false},
      {"2.0.0.10000", "1.2.6.3485", true},
      {"1.2.6", "1.2.5", true},
      {"1.2.6.34a", "1.2.6.3485", false},  // not digits and points
      {"1.2.6.3486 ", "1.2.6.3485", false},
      {"-1.2", "1.2", false},
      {"...", "1.2", false},
      {"9.9.9.99999999", "1.2.6.3485", false},  // beyond the 32-bit range
      {"1.2.6.3486", "own-build", false},       // own text unusable: never hand off
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNewerVersion(c.remote, c.own), c.newer) << c.remote << " vs " << c.own;
  }
}

TEST(VersionCompare, TextToInt) {
  EXPECT_EQ(VersionTextToInt("1.2.6.3485"), 1263485);
  EXPECT_EQ(VersionTextToInt("2147483647"), 2147483647);
  EXPECT_EQ(VersionTextToInt("2147483648"), std::nullopt);
  EXPECT_EQ(VersionTextToInt(""), std::nullopt);
  EXPECT_EQ(VersionTextToInt("0.0.0.0"), 0);
}

TEST(VersionCompare, StartupCheckLogsItsDecision) {
  testing::TempDir dir;
  SetLogPath(dir.File("run.log"));
  EXPECT_FALSE(CheckForNewerVersion("", "1.2.6.3485"));
  EXPECT_FALSE(dir.Exists("run.log"));  // no server answer: nothing logged
  EXPECT_FALSE(CheckForNewerVersion("1.2.6.3485", "1.2.6.3485"));
  EXPECT_NE(dir.Read("run.log").find("|Wersja aktualna :1.2.6.3485\r\n"), std::string::npos);
  EXPECT_TRUE(CheckForNewerVersion("1.2.6.3486", "1.2.6.3485"));
  EXPECT_NE(dir.Read("run.log").find("|Nowa wersja :1.2.6.3486\r\n"), std::string::npos);
  // After a hand-off for the same announcement the still older program starts as it is.
  EXPECT_FALSE(CheckForNewerVersion("1.2.6.3487", "1.2.6.3485", true));
  EXPECT_NE(dir.Read("run.log").find("|Aktualizacja do wersji 1.2.6.3487 bez zmiany programu, wersja :1.2.6.3485\r\n"),
            std::string::npos);
  EXPECT_EQ(dir.Read("run.log").find("Nowa wersja :1.2.6.3487"), std::string::npos);
  SetLogPath("");
}

}  // namespace
}  // namespace zunar::app
