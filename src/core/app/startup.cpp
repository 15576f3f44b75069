#include "core/app/startup.h"
#include "core/app/start_prologue.h"

#include <chrono>
#include <clocale>
#include <filesystem>
#include <thread>

#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/erase_files.h"
#include "core/app/log.h"
#include "core/app/program_path.h"
#include "core/app/start_mode.h"
#include "core/app/update_seam.h"
#include "core/app/version_compare.h"
#include "platform/process.h"

namespace zunar::app {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPidFile = "zunar.pid";
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}
}  // namespace

StartPaths StartPaths::Current() { return StartPathsFor(CurrentInstallationLayout()); }

StartPaths StartPathsFor(const InstallationLayout& layout) {
  // Both kinds work in their own folder, never in whatever folder the program was started from:
  // a configuration planted there must not be read.
  return StartPaths{layout.dataFolder, layout.dataFolder, layout.programFiles};
}

bool EnterDataFolder(const InstallationLayout& layout) {
  std::error_code ec;
  if (layout.kind == InstallationKind::SystemWide) {
    if (!fs::is_directory(layout.dataFolder, ec)) {
      fs::create_directories(layout.dataFolder, ec);
      if (ec) return false;
    }
    // It holds the password: the user's alone, also when it was copied in or made by another program.
    fs::permissions(layout.dataFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  fs::current_path(layout.dataFolder, ec);
  return !ec;
}

bool UpdateArchivePresent(const StartPaths& paths) {
  return Exists(paths.Program("update.zip"));
}

bool StopRunningInstance(const StartPaths& paths, std::chrono::milliseconds grace) {
  const std::string pidPath = paths.Work(kPidFile);
  if (!platform::IsLockHeld(pidPath)) return false;
  auto pid = platform::ReadPidFile(pidPath);
  if (!pid || *pid == platform::CurrentProcessId()) return false;
  // Asked first, so it closes as by "Koniec" and takes its helper processes along; the hard stop
  // only when it does not end in time.
  if (!platform::AskProcessToEnd(*pid)) return false;
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (platform::IsLockHeld(pidPath) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (!platform::IsLockHeld(pidPath)) return true;
  return platform::TerminateProcessTree(*pid);
}

bool ApplyConfiguredLanguage(const TConfig& config) {
  const std::int64_t langId = config.GetInt(kCfgLangId);
  if (langId == 0) return false;
  SetCurrentCulture(static_cast<int>(langId));
  return CurrentCulture() != nullptr;
}

void RotateFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return;
  fs::copy_file(path, path + ".old", fs::copy_options::overwrite_existing, ec);
  fs::remove(path, ec);
}

std::optional<platform::SingleInstanceLock> AcquireInstanceLock(const StartPaths& paths,
                                                                std::string* ioError) {
  std::string error;
  auto lock = platform::SingleInstanceLock::Acquire(paths.Work(kPidFile), &error);
  // Another instance is the silent case; anything else is an I/O error the user must see.
  if (!lock && ioError && !platform::IsLockHeld(paths.Work(kPidFile))) *ioError = error;
  return lock;
}

std::optional<platform::SingleInstanceLock> AcquireInstanceLock(const StartPaths& paths) {
  return AcquireInstanceLock(paths, nullptr);
}

void CreateCatalogueFolder(const StartPaths& paths) {
  std::error_code ec;
  fs::create_directories(paths.Program("db"), ec);
}

void DeleteLeftoverUpdaterCopy(const StartPaths& paths) {
  std::error_code ec;
  fs::remove(paths.Work(UpdaterExecutableName()), ec);
}

void UsePointDecimalSeparator() { std::setlocale(LC_NUMERIC, "C"); }

bool HasPendingDataUpdate(const StartPaths& paths) {
  return Exists(paths.Program("download/done.txt"));
}

void PrepareDownloadFolder(const StartPaths& paths) {
  const std::string folder = paths.Program("download");
  std::error_code ec;
  fs::create_directories(folder, ec);
  EraseFiles(folder, "*.*");
}

std::optional<platform::SingleInstanceLock> NormalStartPrologue(const StartPaths& paths,
                                                                std::string* ioError) {
  auto lock = AcquireInstanceLock(paths, ioError);             // 1, 2
  if (!lock) return std::nullopt;
  RotateFile(paths.Work("zunar.log"));                         // 3
  CreateCatalogueFolder(paths);                                // 4
  DeleteLeftoverUpdaterCopy(paths);                            // 5
  UsePointDecimalSeparator();                                  // 6
  platform::BindToFirstProcessor();                            // 7
  MainConfig = TConfig::Create(paths.Work("zunar2.cfg"));      // 8
  RotateFile(paths.Program("run.log"));                        // 9
  bool installed = true;
  if (HasPendingDataUpdate(paths)) {                           // 10
    // The data module exists while the installer runs (its texts, the language), as in the
    // updater copy; the update seam adds the strings module and the updater window.
    const bool ownDane = !Dane;
    if (ownDane) Dane = std::make_unique<TDane>(paths.programFolder);
    installed = Updates().InstallPendingDataUpdate(paths);
    if (ownDane) Dane.reset();
  }
  // A failed installation keeps its download for another attempt.
  if (installed) PrepareDownloadFolder(paths);                 // 11
  return lock;
}

std::optional<platform::SingleInstanceLock> NormalStartPrologue(const StartPaths& paths) {
  return NormalStartPrologue(paths, nullptr);
}

bool CheckForNewerVersion(const std::string& remwersja, const std::string& wersja, bool handedOffBefore) {
  if (remwersja.empty()) return false;
  if (IsNewerVersion(remwersja, wersja)) {
    if (handedOffBefore) {
      // The update already ran and this program is still older: handing over again would loop.
      toLog("Aktualizacja do wersji " + remwersja + " bez zmiany programu, wersja :" + wersja);
      return false;
    }
    toLog("Nowa wersja :" + remwersja);
    return true;
  }
  toLog("Wersja aktualna :" + wersja);
  return false;
}

bool CopyExecutableForUpdater(const StartPaths& paths) {
  const std::string exe = platform::ExecutablePath();
  if (exe.empty()) return false;
  std::error_code ec;
  fs::copy_file(exe, paths.Program(UpdaterExecutableName()), fs::copy_options::overwrite_existing,
                ec);
  return !ec;
}

void NormalShutdown(std::optional<platform::SingleInstanceLock>& lock) {
  if (lock) lock->Release();
  lock.reset();
  MainConfig.reset();
}

}  // namespace zunar::app
