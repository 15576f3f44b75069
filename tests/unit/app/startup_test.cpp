#include "core/app/start_prologue.h"
#include "core/app/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/start_mode.h"
#include "core/app/update_seam.h"
#include "platform/process.h"
#include "platform/single_instance_lock.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using platform::SingleInstanceLock;
using testing::TempDir;

TEST(StartMode, ChosenByTheExactFileName) {
  const std::pair<const char*, StartMode> cases[] = {
      {"x0u0p", StartMode::UpdaterCopy},
      {"/opt/zunar/x0u0p", StartMode::UpdaterCopy},
      {"./x0u0p", StartMode::UpdaterCopy},
      {"X0U0P", StartMode::Normal},  // compared case-sensitively
      {"x0u0p.exe", StartMode::Normal},
      {"/opt/zunar/zunar2", StartMode::Normal},
      {"/opt/x0u0p/zunar2", StartMode::Normal},
      {"", StartMode::Normal},
  };
  for (const auto& [path, mode] : cases) EXPECT_EQ(SelectStartMode(path), mode) << path;
  EXPECT_EQ(UpdaterExecutableName(), "x0u0p");
  EXPECT_EQ(NormalExecutableName(), "zunar2");
}

TEST(SingleInstanceLock, SecondInstanceIsRefusedAndReleaseDeletesTheFile) {
  TempDir dir;
  const std::string pidFile = dir.File("zunar.pid");
  auto first = SingleInstanceLock::Acquire(pidFile);
  ASSERT_TRUE(first);
  EXPECT_EQ(platform::ReadPidFile(pidFile), platform::CurrentProcessId());
  EXPECT_TRUE(platform::IsLockHeld(pidFile));

  EXPECT_FALSE(SingleInstanceLock::Acquire(pidFile));
  EXPECT_TRUE(dir.Exists("zunar.pid"));  // the refused start did not disturb it

  first->Release();
  EXPECT_FALSE(dir.Exists("zunar.pid"));
  EXPECT_FALSE(platform::IsLockHeld(pidFile));
  EXPECT_TRUE(SingleInstanceLock::Acquire(pidFile));
}

TEST(SingleInstanceLock, StaleFileIsTakenOverAndRewritten) {
  TempDir dir;
  dir.Write("zunar.pid", "99999999 left by a crashed run\nsecond line\n");
  auto lock = SingleInstanceLock::Acquire(dir.File("zunar.pid"));
  ASSERT_TRUE(lock);
  EXPECT_EQ(dir.Read("zunar.pid"), std::to_string(platform::CurrentProcessId()) + "\n");
}

TEST(SingleInstanceLock, ProcessEndReleasesTheLockButLeavesTheFile) {
  TempDir dir;
  { auto lock = SingleInstanceLock::Acquire(dir.File("zunar.pid")); ASSERT_TRUE(lock); }
  EXPECT_TRUE(dir.Exists("zunar.pid"));
  EXPECT_FALSE(platform::IsLockHeld(dir.File("zunar.pid")));
}

TEST(SingleInstanceLock, PidFileReading) {
  TempDir dir;
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"1234\r\n", 1234}, {"1234", 1234}, {"", std::nullopt}, {"abc\n", std::nullopt},
      {"-5\n", std::nullopt}, {"12345678901\n", std::nullopt},
  };
  for (const auto& [text, pid] : cases) {
    dir.Write("p", text);
    EXPECT_EQ(platform::ReadPidFile(dir.File("p")), pid) << text;
  }
  EXPECT_EQ(platform::ReadPidFile(dir.File("missing")), std::nullopt);
}

// Starts a child that holds the lock on `pidFile` like a running instance, and waits until it does.
// A stubborn holder ignores SIGTERM and has started a helper process of its own (`helper`), which
// shares its lock as a browser helper would.
pid_t StartLockHolder(const std::string& pidFile, bool stubborn = false, pid_t* helper = nullptr) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    // Only system calls here: the parent may have other threads.
    if (stubborn) ::signal(SIGTERM, SIG_IGN);
    int fd = ::open(pidFile.c_str(), O_RDWR | O_CREAT, 0644);
    ::flock(fd, LOCK_EX);
    char line[32];
    int n = std::snprintf(line, sizeof line, "%d\n", static_cast<int>(::getpid()));
    if (::write(fd, line, static_cast<std::size_t>(n)) < 0) ::_exit(2);
    pid_t grandchild = 0;
    if (stubborn) {
      grandchild = ::fork();
      if (grandchild == 0) {
        for (;;) ::pause();
      }
    }
    if (::write(ready[1], &grandchild, sizeof grandchild) < 0) ::_exit(2);
    for (;;) ::pause();
  }
  pid_t grandchild = 0;
  ::close(ready[1]);
  if (::read(ready[0], &grandchild, sizeof grandchild) != sizeof grandchild) child = -1;
  ::close(ready[0]);
  if (helper) *helper = grandchild;
  return child;
}

TEST(UpdaterCopy, TerminatesTheInstanceThatHoldsThePidFile) {
  TempDir dir;
  StartPaths paths{dir.path(), dir.path()};
  EXPECT_FALSE(StopRunningInstance(paths));  // no pid file
  dir.Write("zunar.pid", "1\n");             // stale file naming init: never touched
  EXPECT_FALSE(StopRunningInstance(paths));

  std::filesystem::remove(dir.File("zunar.pid"));
  pid_t holder = StartLockHolder(dir.File("zunar.pid"));
  ASSERT_GT(holder, 0);
  EXPECT_TRUE(platform::IsLockHeld(dir.File("zunar.pid")));
  EXPECT_TRUE(StopRunningInstance(paths));
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_FALSE(platform::IsLockHeld(dir.File("zunar.pid")));
}

TEST(UpdaterCopy, AProgramThatDoesNotEndInTimeIsEndedHardWithItsHelpers) {
  TempDir dir;
  StartPaths paths{dir.path(), dir.path()};
  pid_t helper = 0;
  pid_t holder = StartLockHolder(dir.File("zunar.pid"), true, &helper);
  ASSERT_GT(holder, 0);
  ASSERT_GT(helper, 0);
  EXPECT_TRUE(StopRunningInstance(paths, std::chrono::milliseconds(300)));
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // The helper went too: it is gone (or a zombie waiting for init) and no longer holds the lock.
  std::string state;
  for (int i = 0; i < 100; ++i) {
    std::ifstream stat("/proc/" + std::to_string(helper) + "/stat");
    std::string line;
    std::getline(stat, line);
    state = line.empty() ? "gone" : line.substr(line.rfind(')') + 2, 1);
    if (state == "gone" || state == "Z") break;
    ::usleep(20000);
  }
  EXPECT_TRUE(state == "gone" || state == "Z") << state;
  EXPECT_FALSE(platform::IsLockHeld(dir.File("zunar.pid")));
}

TEST(UpdaterCopy, NeedsTheArchiveInTheProgramFolder) {
  TempDir dir;
  StartPaths paths{dir.File("work/"), dir.File("prog/")};
  dir.Write("work/update.zip", "PK");
  EXPECT_FALSE(UpdateArchivePresent(paths));
  dir.Write("prog/update.zip", "PK");
  EXPECT_TRUE(UpdateArchivePresent(paths));
}

TEST(UpdaterCopy, LanguageFromTheConfiguration) {
  TempDir dir;
  dir.Write("zunar2.cfg", R"({"langID":1029})");
  EXPECT_TRUE(ApplyConfiguredLanguage(TConfig(dir.File("zunar2.cfg"))));
  EXPECT_EQ(CurrentLang(), "CZ");
  dir.Write("zunar2.cfg", R"({"langID":0})");
  EXPECT_FALSE(ApplyConfiguredLanguage(TConfig(dir.File("zunar2.cfg"))));
  EXPECT_EQ(CurrentLang(), "CZ");  // nothing configured: the language stays as it was
  SetCurrentCulture(0);
}

TEST(RotateFile, CopiesOverOldAndDeletes) {
  TempDir dir;
  dir.Write("run.log", "new");
  dir.Write("run.log.old", "older");
  RotateFile(dir.File("run.log"));
  EXPECT_FALSE(dir.Exists("run.log"));
  EXPECT_EQ(dir.Read("run.log.old"), "new");
  RotateFile(dir.File("run.log"));  // nothing to rotate: the old copy stays
  EXPECT_EQ(dir.Read("run.log.old"), "new");
}

class RecordingSeam : public UpdateSeam {
 public:
  explicit RecordingSeam(const TempDir& dir) : dir_(dir) {}
  bool InstallPendingDataUpdate(const StartPaths&) override {
    ++installs;
    downloadStillFull = dir_.Exists("prog/download/a.gz");
    daneDuringInstall = Dane != nullptr;
    return succeed;
  }
  bool succeed = true;
  int installs = 0;
  bool downloadStillFull = false;
  bool daneDuringInstall = false;

 private:
  const TempDir& dir_;
};

TEST(NormalStart, PrologueTakesTheLockRotatesLogsAndPreparesFolders) {
  TempDir dir;
  StartPaths paths{dir.File("work/"), dir.File("prog/")};
  dir.Write("work/zunar.log", "previous");
  dir.Write("work/x0u0p", "leftover copy");
  dir.Write("work/zunar2.cfg", R"({"dbfd_adr":"serwer","dbfd_port":"8443"})");
  dir.Write("prog/run.log", "last run");
  dir.Write("prog/download/a.gz", "data");
  dir.Write("prog/download/done.txt", "");

  RecordingSeam seam(dir);
  SetUpdateSeam(&seam);
  auto lock = NormalStartPrologue(paths);
  SetUpdateSeam(nullptr);
  ASSERT_TRUE(lock);

  EXPECT_EQ(dir.Read("work/zunar.pid"), std::to_string(platform::CurrentProcessId()) + "\n");
  EXPECT_EQ(dir.Read("work/zunar.log.old"), "previous");
  EXPECT_FALSE(dir.Exists("work/zunar.log"));
  EXPECT_FALSE(dir.Exists("work/x0u0p"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("prog/db")));
  EXPECT_EQ(dir.Read("prog/run.log.old"), "last run");
  EXPECT_FALSE(dir.Exists("prog/run.log"));
  // The waiting update was installed before the download folder was emptied.
  EXPECT_EQ(seam.installs, 1);
  EXPECT_TRUE(seam.downloadStillFull);
  // The data module exists while the installer runs, and is gone again afterwards.
  EXPECT_TRUE(seam.daneDuringInstall);
  EXPECT_FALSE(Dane);
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("prog/download")));
  EXPECT_TRUE(std::filesystem::is_empty(dir.File("prog/download")));
  ASSERT_TRUE(MainConfig);
  EXPECT_EQ(MainConfig->GetString(kCfgServerAddress), "serwer");

  // A second start while the first runs ends silently and changes nothing.
  dir.Write("prog/run.log", "current");
  EXPECT_FALSE(NormalStartPrologue(paths));
  EXPECT_EQ(dir.Read("prog/run.log"), "current");

  NormalShutdown(lock);
  EXPECT_FALSE(dir.Exists("work/zunar.pid"));
  EXPECT_FALSE(MainConfig);
}

TEST(NormalStart, AFailedInstallationKeepsItsDownload) {
  TempDir dir;
  StartPaths paths{dir.File("work/"), dir.File("prog/")};
  std::filesystem::create_directories(dir.File("work"));
  dir.Write("prog/download/a.gz", "data");
  dir.Write("prog/download/done.txt", "");
  RecordingSeam seam(dir);
  seam.succeed = false;
  SetUpdateSeam(&seam);
  auto lock = NormalStartPrologue(paths);
  SetUpdateSeam(nullptr);
  ASSERT_TRUE(lock);
  EXPECT_EQ(seam.installs, 1);
  EXPECT_TRUE(dir.Exists("prog/download/a.gz"));
  EXPECT_TRUE(dir.Exists("prog/download/done.txt"));
  NormalShutdown(lock);
}

TEST(NormalStart, APidFileThatCannotBeMadeIsAnIoErrorButAnotherInstanceIsNot) {
  TempDir dir;
  // The working folder does not exist: the pid file cannot be created.
  StartPaths missing{dir.File("no/such/folder/"), dir.File("prog/")};
  std::string ioError;
  EXPECT_FALSE(NormalStartPrologue(missing, &ioError));
  EXPECT_NE(ioError.find("zunar.pid"), std::string::npos) << ioError;

  StartPaths paths{dir.File("work/"), dir.File("prog/")};
  std::filesystem::create_directories(dir.File("work"));
  auto first = NormalStartPrologue(paths);
  ASSERT_TRUE(first);
  std::string none;
  EXPECT_FALSE(NormalStartPrologue(paths, &none));
  EXPECT_EQ(none, "");
  NormalShutdown(first);
}

TEST(NormalStart, NoPendingUpdateWithoutTheMarker) {
  TempDir dir;
  StartPaths paths{dir.File("work/"), dir.File("prog/")};
  std::filesystem::create_directories(dir.File("work"));
  dir.Write("prog/download/a.gz", "partial download");
  RecordingSeam seam(dir);
  SetUpdateSeam(&seam);
  auto lock = NormalStartPrologue(paths);
  SetUpdateSeam(nullptr);
  ASSERT_TRUE(lock);
  EXPECT_EQ(seam.installs, 0);
  EXPECT_FALSE(dir.Exists("prog/download/a.gz"));
  EXPECT_TRUE(MainConfig && MainConfig->Empty());  // no configuration file: empty
  NormalShutdown(lock);
}

}  // namespace
}  // namespace zunar::app
