// The installation phase of the catalogue data update, at start-up before any table is open: the
// files named by "done.txt" are copied from the download folder into the catalogue folder, the old
// index files deleted and the indexes of the five indexed tables rebuilt with the key the download
// stored ("allmd5"); tervin.db3 then gets the client's search indexes (catalogue_sql_indexes.h).
//
// Nothing is lost when the program is killed meanwhile: each file is copied under another name and
// renamed into place, and "done.txt" stays until start-up empties the download folder after the
// installation, so the next start installs again.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zunar::app {
struct StartPaths;
}

namespace zunar::update {

struct TInstallReport {
  int copied = 0;                     // files copied into the catalogue folder
  std::vector<std::string> problems;  // what could not be done (a refused name, a broken table)
};

// The installation: program folder + "download/done.txt" is read; each "updatefile" is copied from
// ".\download\" to ".\db\" (a missing one is skipped, a name that is not a plain file name is
// refused); then the indexes are rebuilt. `step` runs after each copied file and each created index
// (the nmg table's excepted), from the thread that runs the installation.
TInstallReport InstallDataUpdate(const app::StartPaths& paths, const std::function<void()>& step = {});

}  // namespace zunar::update
