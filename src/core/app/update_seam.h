// What start-up needs from the update subsystem. The subsystem installs its implementation with
// SetUpdateSeam; until then the defaults do nothing (no pending data update is installed, no new
// program can be downloaded).
#pragma once

#include <string>

namespace zunar::app {

struct StartPaths;

class UpdateSeam {
 public:
  virtual ~UpdateSeam() = default;

  // Installs the catalogue data update waiting in program folder + "download" (its "done.txt"
  // exists). Returns when the installation has ended; waits keep processing events.
  virtual void InstallPendingDataUpdate(const StartPaths& paths);

  // Downloads the new program to ".\update.zip" and deletes it again unless its MD5 equals
  // `rem_md5`. True when the archive is there afterwards.
  virtual bool GetUpdate(const StartPaths& paths, const std::string& rem_md5);

  // Starts program folder + the updater copy, hidden, with the program folder as working folder.
  virtual bool StartUpdaterCopy(const StartPaths& paths);
};

// The installed implementation (a do-nothing default when none is installed). Not owned.
void SetUpdateSeam(UpdateSeam* seam);
UpdateSeam& Updates();

}  // namespace zunar::app
