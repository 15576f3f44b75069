#include "core/app/log.h"

#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "core/app/debug_log.h"
#include "support/debug_capture.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using testing::DebugCapture;
using testing::TempDir;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { SetLogPath(dir.File("run.log")); }
  void TearDown() override { SetLogPath(""); }
  std::string Log() const { return dir.Read("run.log"); }
  TempDir dir;
};

TEST_F(LogTest, FirstMessageCreatesTheFileWithTimeAndCrLf) {
  ASSERT_TRUE(toLog("Wersja aktualna :1.0.0.1"));
  EXPECT_TRUE(std::regex_match(Log(), std::regex(R"(\d\d:\d\d:\d\d\|Wersja aktualna :1\.0\.0\.1\r\n)")))
      << Log();
  ASSERT_TRUE(toLog("drugi"));
  EXPECT_TRUE(std::regex_match(Log(), std::regex(R"((\d\d:\d\d:\d\d\|[^\r]*\r\n){2})")));
}

TEST_F(LogTest, MessageWithLineBreaksContinuesWithoutPrefix) {
  ASSERT_TRUE(toLog("{\"ATH\":true,\r\n\"x\":1}"));
  EXPECT_TRUE(std::regex_match(Log(), std::regex("\\d\\d:\\d\\d:\\d\\d\\|\\{\"ATH\":true,\r\n\"x\":1\\}\r\n")))
      << Log();
}

TEST_F(LogTest, TextIsWrittenInTheSystemCodePage) {
  ASSERT_TRUE(toLog("Zażółć € 漢"));
  const std::string log = Log();
#ifdef _WIN32
  // ż=BF ó=F3 ł=B3 ć=E6, € is 80 in Windows-1250; the Chinese sign has no place there.
  EXPECT_EQ(log.substr(9), "Za\xBF\xF3\xB3\xE6 \x80 ?\r\n");
#else
  EXPECT_EQ(log.substr(9), "Zażółć € 漢\r\n");  // UTF-8, as every tool here reads it
#endif
}

TEST_F(LogTest, UnwritableLogLosesTheLineWithoutThrowing) {
  SetLogPath(dir.File("no-such-folder/run.log"));
  EXPECT_FALSE(toLog("x"));
  // The lock was released: the next message still gets through.
  SetLogPath(dir.File("run.log"));
  EXPECT_TRUE(toLog("y"));
}

TEST_F(LogTest, TwoThreadsNeverInterleave) {
  constexpr int kLines = 400;
  const std::string a(300, 'a'), b(300, 'b');
  std::thread t1([&] { for (int i = 0; i < kLines; ++i) toLog(a); });
  std::thread t2([&] { for (int i = 0; i < kLines; ++i) toLog(b); });
  t1.join();
  t2.join();
  std::istringstream lines(Log());
  std::string line;
  int countA = 0, countB = 0;
  while (std::getline(lines, line)) {
    ASSERT_EQ(line.size(), 9 + 300 + 1u);  // "hh:mm:ss|" + text + CR
    ASSERT_EQ(line.back(), '\r');
    const std::string text = line.substr(9, 300);
    if (text == a) ++countA;
    else if (text == b) ++countB;
    else FAIL() << "mixed line";
  }
  EXPECT_EQ(countA, kLines);
  EXPECT_EQ(countB, kLines);
}

TEST_F(LogTest, DebugGoesToTheListenerAndToTheLogOnlyWhenAsked) {
  DebugCapture capture;
  debug("x", false);
  EXPECT_FALSE(dir.Exists("run.log"));
  debug("OpenDBF:Start", true);
  EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"x", "OpenDBF:Start"}));
  EXPECT_NE(Log().find("|OpenDBF:Start\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zunar::app
