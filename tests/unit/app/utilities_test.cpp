#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "build_info.h"
#include "core/app/command_line.h"
#include "core/app/erase_files.h"
#include "core/app/file_version.h"
#include "core/app/month_weeks.h"
#include "core/app/program_path.h"
#include "core/app/text_utils.h"
#include "platform/code_page.h"
#include "platform/process.h"
#include "platform/translate.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using namespace std::chrono;
using testing::TempDir;

TEST(IsParam, MatchesWholeArgumentsAndNamesOfNameValue) {
  SetCommandLine({"/opt/zunar/zunar2", "debug", "Tryb=Serwis", "-x"});
  EXPECT_TRUE(isParam("DEBUG"));
  EXPECT_TRUE(isParam("Debug"));
  EXPECT_TRUE(isParam("TRYB"));
  EXPECT_TRUE(isParam("tryb=serwis"));
  EXPECT_TRUE(isParam("/OPT/ZUNAR/ZUNAR2"));  // argument 0 counts too
  EXPECT_FALSE(isParam("DEB"));
  EXPECT_FALSE(isParam("SERWIS"));
  EXPECT_FALSE(isParam("X"));

  SetCommandLine({"zunar2", "DEBUG=1"});
  EXPECT_TRUE(isParam("DEBUG"));
  SetCommandLine({"zunar2", "DEBUGGER"});
  EXPECT_FALSE(isParam("DEBUG"));
  SetCommandLine({"zunar2"});
  EXPECT_FALSE(isParam("DEBUG"));
}

TEST(EraseFiles, DeletesMatchingFilesAndLeavesFolders) {
  TempDir dir;
  dir.Write("download/a.gz", "1");
  dir.Write("download/b.txt", "2");
  dir.Write("download/bez_kropki", "3");
  dir.Write("download/.ukryty", "4");
  dir.Write("download/sub/c.gz", "5");
  const std::string folder = dir.File("download");

  EXPECT_TRUE(EraseFiles(folder, "*.gz"));
  EXPECT_FALSE(dir.Exists("download/a.gz"));
  EXPECT_TRUE(dir.Exists("download/b.txt"));

  EXPECT_TRUE(EraseFiles(folder, "*.*"));  // every file, also without a point
  EXPECT_FALSE(dir.Exists("download/b.txt"));
  EXPECT_FALSE(dir.Exists("download/bez_kropki"));
  EXPECT_FALSE(dir.Exists("download/.ukryty"));
  EXPECT_TRUE(dir.Exists("download/sub/c.gz"));  // folders and their content stay

  EXPECT_FALSE(EraseFiles(dir.File("missing"), "*"));
}

TEST(EraseFiles, RemovesALinkNotItsTarget) {
  TempDir dir;
  dir.Write("keep/target.txt", "x");
  dir.Write("download/placeholder", "");
  std::filesystem::create_symlink(dir.File("keep/target.txt"), dir.File("download/link"));
  std::filesystem::create_directory_symlink(dir.File("keep"), dir.File("download/dirlink"));
  EXPECT_TRUE(EraseFiles(dir.File("download"), "*"));
  EXPECT_TRUE(dir.Exists("keep/target.txt"));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("download/link")));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.File("download/dirlink")));
}

TEST(ZeroL, PadsToWidth) {
  const struct {
    std::string in;
    int width;
    std::string out;
  } cases[] = {
      {"42", 6, "000042"}, {"123456", 6, "123456"}, {"1234567", 6, "1234567"},
      {"", 3, "000"},      {"7", 0, "7"},           {"ół", 4, "00ół"},
  };
  for (const auto& c : cases) EXPECT_EQ(zeroL(c.in, c.width), c.out) << c.in << " " << c.width;
}

TEST(MonthWeeks, WholeWeeksAroundTheMonth) {
  const struct {
    int month, year;
    year_month_day first, last;
  } cases[] = {
      {1, 2014, 2013y / December / 30, 2014y / February / 2},
      {9, 2014, 2014y / September / 1, 2014y / October / 5},   // starts on a Monday
      {8, 2014, 2014y / July / 28, 2014y / August / 31},       // ends on a Sunday
      {2, 2024, 2024y / January / 29, 2024y / March / 3},      // leap February
      {12, 2023, 2023y / November / 27, 2023y / December / 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstDayOfMonth(c.month, c.year), c.first) << c.month << "/" << c.year;
    EXPECT_EQ(LastDayOfMonth(c.month, c.year), c.last) << c.month << "/" << c.year;
  }
}

TEST(FileVersion, OwnVersionIsCompiledIn) {
  EXPECT_EQ(Sto_GetFmtFileVersion("", "%d.%d.%d.%d"), build::kVersionText);
  EXPECT_EQ(Sto_GetFmtFileVersion(platform::ExecutablePath(), "%d.%d.%d.%d"), build::kVersionText);
  EXPECT_EQ(Sto_GetFmtFileVersion("", "v%d-%d (%%)"),
            "v" + std::to_string(build::kVersionMajor) + "-" +
                std::to_string(build::kVersionMinor) + " (%)");
}

TEST(FileVersion, AnotherFileTellsItsEmbeddedVersionOrNothing) {
  TempDir dir;
  // The marker is assembled at run time so this test program does not carry a second one itself.
  std::string marker = ":NOISREV-ELIF-RANUZ";
  std::reverse(marker.begin(), marker.end());
  dir.Write("copy", "\x7f" "ELF junk " + marker + std::string(1, '\0') + " more " + marker +
                        "1.2.6.3485" + std::string(1, '\0'));
  EXPECT_EQ(Sto_GetFmtFileVersion(dir.File("copy"), "%d.%d.%d.%d"), "1.2.6.3485");
  dir.Write("plain", "no version here");
  EXPECT_EQ(Sto_GetFmtFileVersion(dir.File("plain"), "%d.%d.%d.%d"), "");
  EXPECT_EQ(Sto_GetFmtFileVersion(dir.File("missing"), "%d.%d.%d.%d"), "");
}

TEST(FileVersion, ACopyOfOurProgramCarriesOurVersion) {
  TempDir dir;
  std::filesystem::copy_file(platform::ExecutablePath(), dir.File("x0u0p"));
  EXPECT_EQ(Sto_GetFmtFileVersion(dir.File("x0u0p"), "%d.%d.%d.%d"), build::kVersionText);
}

TEST(FileVersion, BuildTimeIsPlausible) {
  const sys_seconds built = LinkerTimestamp();
  EXPECT_GT(built, sys_days{2024y / January / 1});
  EXPECT_LT(built, floor<seconds>(system_clock::now()) + days{2});
  const double days = LinkerTimestampDays();
  EXPECT_NEAR(days, built.time_since_epoch().count() / 86400.0 + 25569.0, 1e-9);
}

TEST(ProgramPath, IsTheFolderOfTheRunningExecutable) {
  const std::string folder = ProgramPath();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(platform::ExecutablePath().rfind(folder, 0), 0u);
}

TEST(TerminateProcessByID, EndsAChildAndRefusesBadIds) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::pause();
    ::_exit(0);
  }
  EXPECT_TRUE(platform::TerminateProcessByID(child));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(platform::TerminateProcessByID(child));  // gone now
  EXPECT_FALSE(platform::TerminateProcessByID(0));      // would address our process group
  EXPECT_FALSE(platform::TerminateProcessByID(-1));     // would address every process
}

TEST(CodePage, Windows1250RoundTripAndReplacement) {
  EXPECT_EQ(platform::Utf8ToAnsi("Łódź"), "\xA3\xF3\x64\x9F");
  EXPECT_EQ(platform::AnsiToUtf8("\xA3\xF3\x64\x9F"), "Łódź");
  EXPECT_EQ(platform::Utf8ToAnsi("a\xF0\x9F\x98\x80z"), "a?z");
  EXPECT_EQ(platform::Utf8ToAnsi("a\xFFz"), "a?z");
}

TEST(CodePage, TransliteratesWhatTheTargetLacksWhenAsked) {
  using platform::Unmappable;
  EXPECT_EQ(platform::Utf8ToCodePage("100 €", "CP852"), "100 ?");
  EXPECT_EQ(platform::Utf8ToCodePage("100 €", "CP852", Unmappable::kTransliterate), "100 EUR");
  EXPECT_EQ(platform::Utf8ToCodePage("ł €", "CP1250", Unmappable::kTransliterate), "\xB3 \x80");
  EXPECT_EQ(platform::Utf8ToCodePage("ł", "CP852"), "\x88");
  EXPECT_EQ(platform::CodePageToUtf8("\x88", "CP852"), "ł");
}

TEST(Translate, SourceTextUnlessATranslatorAnswers) {
  EXPECT_EQ(platform::translate("TDane", "Restart programu."), "Restart programu.");
  platform::SetTranslator([](const char* context, const char* source) -> std::string {
    if (std::string(context) == "TDane" && std::string(source) == "Restart programu.")
      return "Program restart.";
    return "";
  });
  EXPECT_EQ(platform::translate("TDane", "Restart programu."), "Program restart.");
  EXPECT_EQ(platform::translate("TDane", "Błąd pobierania pliku."), "Błąd pobierania pliku.");
  platform::SetTranslator(nullptr);
  EXPECT_EQ(platform::translate("TDane", "Restart programu."), "Restart programu.");
}

}  // namespace
}  // namespace zunar::app
