// The installation phase of the catalogue data update, at start-up before any table is open.
//
// All or nothing, across a kill or a power cut: the files named by "done.txt" are copied from the
// download folder into a staging folder inside the catalogue folder (db/staging), together with the
// catalogue files the update does not bring, and there every table is checked and every index
// built. Only when all of that succeeded, and every staged file and the folder reached the disk, is
// the marker db/staging/ready written, naming each file with its size and MD5. The installed files
// about to be replaced get second names in db/previous (hard links), then each staged file is
// renamed into db/, db/ is synced, the marker goes and db/previous with it. A rename that fails
// turns the marker into db/staging/rollback and puts the kept files back.
// A start that finds "ready" first checks the staged (or already moved) files against it: whole,
// the swap is finished; a write the disk lost, the old set is put back and the download installed
// afresh. A start that finds "rollback" finishes putting the old set back. So db/ only ever holds
// the old catalogue whole or the new one whole. On failure the staging folder is dropped, the
// download and "done.txt" stay for another attempt, the reason goes to run.log and to
// "download/failed.txt".
// Before the swap tervin.db3 also gets the client's search indexes (catalogue_sql_indexes.h).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zunar::app {
struct StartPaths;
}

namespace zunar::update {

struct TInstallReport {
  int copied = 0;                     // files of the download staged
  bool installed = false;             // the new catalogue took the place of the old one
  std::vector<std::string> problems;  // why not (a refused name, a broken table, a failed rename)
  bool reportedBefore = false;        // the last attempt failed for the same reasons
  // The reasons as one line for the user and run.log.
  std::string Reason() const;
};

// Called before each step that changes the disk, with the step's name ("stage noferta.dbf",
// "mark", "keep ...", "kept", "swap ...", "unmark", "clean", "undo", "restore ...", "undone"). A
// test ends the process there, or returns false: the step fails.
using TInstallCheckpoint = std::function<bool(const std::string& step)>;

// The installation. `step` runs after each staged file of the download and each created index
// (the nmg table's excepted), from the thread that runs the installation.
TInstallReport InstallDataUpdate(const app::StartPaths& paths, const std::function<void()>& step = {},
                                 const TInstallCheckpoint& checkpoint = {});

// The last installation of the waiting download failed (its "failed.txt" exists): a new download
// may replace it.
bool DataInstallationFailed(const app::StartPaths& paths);

// The files of the download phase that a new download makes stale: the marker of a complete
// download and the record of its failed installation.
void ForgetDownloadMarkers(const std::string& downloadFolder);

}  // namespace zunar::update
