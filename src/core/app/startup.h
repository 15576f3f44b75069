// The start-up and shutdown steps of the client that need no window, as functions the entry
// routine calls in order. Paths written ".\x" are relative to the working folder, the others to the
// program folder; StartPaths names both so tests can point them at temporary folders.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/app/config.h"
#include "core/app/installation_layout.h"
#include "platform/single_instance_lock.h"

namespace zunar::app {

// A portable installation works in its program folder and a system-wide one (installation_layout.h)
// in the user's data folder, whatever folder the program was started from; a system-wide one reads
// the read-only program files from the installation's shared folder.
struct StartPaths {
  std::string workDir;        // the working folder, with a trailing '/'
  std::string programFolder;  // ProgramPath(), with a trailing '/'
  std::string programFiles = programFolder;  // img/, raport/, Style.qss; with a trailing '/'

  // Portable: ProgramPath() for all three. System-wide: the user's data folder and the shared files.
  static StartPaths Current();
  std::string Work(const std::string& name) const { return workDir + name; }
  std::string Program(const std::string& name) const { return programFolder + name; }
  std::string ProgramFile(const std::string& name) const { return programFiles + name; }
};

// The paths of an installation with this layout.
StartPaths StartPathsFor(const InstallationLayout& layout);

// Makes the installation's folder the working folder, so that every ".\" path lands there: the
// program folder of a portable installation, the user's data folder of a system-wide one, which is
// created when missing and given mode 0700 at every start (it holds the password). False when the
// folder cannot be made or entered.
bool EnterDataFolder(const InstallationLayout& layout);

// ---- updater-copy mode ------------------------------------------------------------------------

// Program folder + "update.zip" exists (without it the copy ends at once with exit code 1).
bool UpdateArchivePresent(const StartPaths& paths);

// When ".\zunar.pid" is held by a running instance, asks the process whose id it names to end and
// waits up to `grace` for the lock to go; then ends it and its helper processes hard. True when a
// process was ended.
bool StopRunningInstance(const StartPaths& paths, std::chrono::milliseconds grace = std::chrono::seconds(30));

// Applies the culture of a non-empty "langID" in `config` (both modes and the data module do this).
// True when a language was applied.
bool ApplyConfiguredLanguage(const TConfig& config);

// ---- normal mode ------------------------------------------------------------------------------

// Copies `path` over `path` + ".old" (replacing it) and deletes `path`; nothing when it is missing.
void RotateFile(const std::string& path);

// Steps 1 to 11 of a normal start that need no window: the single-instance lock (".\zunar.pid"),
// rotation of ".\zunar.log", the "db" folder, removal of a leftover ".\x0u0p", the "." decimal
// separator, processor affinity, MainConfig from ".\zunar2.cfg", rotation of program folder +
// "run.log", a pending data update (through the update seam) and the emptied "download" folder
// (kept when the installation failed, for another attempt).
// Returns the held lock, or nullopt when another instance runs (exit code 1, silently).
std::optional<platform::SingleInstanceLock> NormalStartPrologue(const StartPaths& paths);

// The parts of the prologue, in order, for the entry routine and the tests.
std::optional<platform::SingleInstanceLock> AcquireInstanceLock(const StartPaths& paths);
void CreateCatalogueFolder(const StartPaths& paths);       // program folder + "db"
void DeleteLeftoverUpdaterCopy(const StartPaths& paths);   // ".\x0u0p"
void UsePointDecimalSeparator();                           // numbers use "." everywhere
bool HasPendingDataUpdate(const StartPaths& paths);        // "download/done.txt" exists
void PrepareDownloadFolder(const StartPaths& paths);       // create and empty "download"

// Step 18: when `remwersja` is not empty, compares it with `wersja`. A newer server version logs
// "Nowa wersja :" + remwersja and returns true (the hand-off follows); otherwise "Wersja aktualna :"
// + wersja is logged. An empty `remwersja` logs nothing and returns false. `handedOffBefore`: this
// installation already handed over for the same announcement; a newer version then logs one line
// saying the program stays as it is, and returns false.
bool CheckForNewerVersion(const std::string& remwersja, const std::string& wersja, bool handedOffBefore = false);

// Hand-off step: copies the running executable to program folder + the updater name, replacing an
// existing copy. False when the copy failed.
bool CopyExecutableForUpdater(const StartPaths& paths);

// Shutdown: releases and deletes the pid file, frees MainConfig.
void NormalShutdown(std::optional<platform::SingleInstanceLock>& lock);

}  // namespace zunar::app
