// What start-up needs from the update subsystem. The subsystem installs its implementation with
// SetUpdateSeam; until then the defaults do nothing (no pending data update is installed, no new
// program can be downloaded).
#pragma once

#include <cstdint>
#include <string>

namespace zunar::app {

struct StartPaths;

// Where the download of a catalogue data update stands; the main window's caption shows it.
struct DataUpdateProgress {
  bool downloadFailed = false;  // the manifest or a file failed
  std::int64_t suma = 0;        // bytes of every listed file
  std::int64_t rest = 0;        // bytes of the files completed so far
};

// The program "/version.json" announces.
struct AnnouncedProgram {
  std::string remwersja;  // "ver"
  std::string rem_md5;    // "md5", upper-cased
  std::string rem_sig;    // "sig": the signature of a signed update (update/update_signature.h), or ""
};

// How the download of the announced program ended.
struct ProgramDownload {
  bool verified = false;  // ".\update.zip" is there and may be installed
  std::string refusal;    // it arrived, but its signature was refused: why (translated)
  std::string problem;    // it could not be saved (a full disk): why (translated)
};

class UpdateSeam {
 public:
  virtual ~UpdateSeam() = default;

  // Installs the catalogue data update waiting in program folder + "download" (its "done.txt"
  // exists). Returns when the installation has ended; waits keep processing events. False when it
  // failed: the download stays for another attempt.
  virtual bool InstallPendingDataUpdate(const StartPaths& paths);

  // Downloads the new program to ".\update.zip" and deletes it again unless its MD5 equals the
  // announced one and, in an installation that holds the update key, its signature verifies.
  virtual ProgramDownload GetUpdate(const StartPaths& paths, const AnnouncedProgram& announced);

  // Starts program folder + the updater copy, hidden, with the program folder as working folder.
  virtual bool StartUpdaterCopy(const StartPaths& paths);

  // The download phase of the catalogue data update: the menu item "Aktualizacja danych", and the
  // first start without catalogue files. Returns when the download has ended; waits keep
  // processing events. The default downloads nothing.
  virtual void DownloadDataUpdate(const StartPaths& paths);

  // The state of the running (or last) download.
  virtual DataUpdateProgress DownloadProgress() const;
};

// The installed implementation (a do-nothing default when none is installed). Not owned.
void SetUpdateSeam(UpdateSeam* seam);
UpdateSeam& Updates();

}  // namespace zunar::app
