#include "core/update/data_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/app/log.h"
#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/index_rebuild.h"
#include "core/catalogue/sqlite_db.h"
#include "core/update/update_manifest.h"

namespace zunar::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingFolder = "staging";  // inside db/: renames stay on one file system
constexpr const char* kReadyMarker = "ready";      // in the staging folder: all checked, swap it in
constexpr const char* kFailedFile = "failed.txt";  // in the download folder

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Text(const app::Json& object, const char* name) {
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The catalogue files the installation replaces as one set.
std::vector<std::string> CatalogueFiles() {
  std::vector<std::string> files;
  for (const catalogue::CatalogueTable* table : catalogue::IndexedTables()) files.push_back(table->file);
  files.push_back(catalogue::kCatalogueDatabase);
  return files;
}

// One installation attempt and what it found.
class TInstallation {
 public:
  TInstallation(const app::StartPaths& paths, const std::function<void()>& step, TInstallReport& report)
      : download_(paths.Work("download")), db_(paths.Work("db")), staging_(db_ / kStagingFolder), step_(step),
        report_(report) {}

  // A swap that a kill cut off is finished before anything else.
  bool SwapWasCommitted() const {
    std::error_code ec;
    return fs::exists(staging_ / kReadyMarker, ec);
  }

  bool ReadManifest() {
    const app::Json done = app::ParseJsonObject(ReadAll(download_ / "done.txt"));
    auto files = done.find("files");
    if (files == done.end() || !files->is_array()) {
      Problem("done.txt: no list of files");
      return false;
    }
    key_ = Text(done, "allmd5");
    for (const app::Json& file : *files) names_.push_back(file.is_object() ? Text(file, "updatefile") : std::string());
    return true;
  }

  // The download's files, then the installed catalogue files it does not replace (their indexes
  // are rebuilt too, and the swap then moves one consistent set).
  void StageFiles() {
    std::error_code ec;
    fs::remove_all(staging_, ec);
    fs::create_directories(staging_, ec);
    if (ec) {
      Problem(staging_.string() + ": " + ec.message());
      return;
    }
    for (const std::string& name : names_) {
      if (!IsPlainFileName(name)) {
        Problem("refused file name: " + name);
      } else if (fs::exists(download_ / name, ec)) {
        if (Copy(download_ / name, staging_ / name)) ++report_.copied;
      }
      if (step_) step_();
    }
    for (const std::string& name : CatalogueFiles()) {
      if (!fs::exists(staging_ / name, ec) && fs::exists(db_ / name, ec)) Copy(db_ / name, staging_ / name);
    }
  }

  // Every table opens with the key, is whole and has the client's layout; the database is sound.
  void VerifyStagedFiles() {
    std::error_code ec;
    for (const catalogue::CatalogueTable* layout : catalogue::IndexedTables()) {
      const fs::path path = staging_ / layout->file;
      if (!fs::exists(path, ec)) continue;
      try {
        catalogue::DbfTable table(path, key_);
        for (const std::string& problem : catalogue::LayoutProblems(table, *layout)) Problem(problem);
      } catch (const catalogue::CatalogueError& e) {
        Problem(e.what());
      }
    }
    const fs::path database = staging_ / catalogue::kCatalogueDatabase;
    if (!fs::exists(database, ec)) return;
    try {
      catalogue::SqliteDatabase db(database, catalogue::SqliteDatabase::Mode::kReadOnly);
      const std::string verdict = db.QueryText("PRAGMA quick_check").value_or("");
      if (verdict != "ok") Problem(std::string(catalogue::kCatalogueDatabase) + ": " + verdict);
    } catch (const std::exception& e) {
      Problem(std::string(catalogue::kCatalogueDatabase) + ": " + e.what());
    }
  }

  // Every table is tried, so one broken table does not hide another. `alongside` (further work on
  // the staged catalogue, given the folder) runs meanwhile on a thread of its own: it must not touch
  // the tables or their indexes. What it throws fails the installation like a broken table, named
  // after the tables' problems. The progress steps come from this thread only.
  void BuildStagedIndexes(const std::function<void(const fs::path& staging)>& alongside) {
    std::exception_ptr alongsideError;
    std::thread worker([&] {
      try {
        alongside(staging_);
      } catch (...) {
        alongsideError = std::current_exception();
      }
    });
    std::vector<std::string> problems;
    try {
      problems = catalogue::RebuildCatalogueIndexes(staging_, key_, [&](const std::string& table, const std::string& tag) {
        if (!tag.empty() && table != catalogue::kWarehouseTable && step_) step_();
      });
    } catch (...) {
      worker.join();
      throw;
    }
    worker.join();
    for (const std::string& problem : problems) Problem(problem);
    if (!alongsideError) return;
    try {
      std::rethrow_exception(alongsideError);
    } catch (const std::exception& e) {
      Problem(e.what());
    }
  }

  // The point of no return: from here on the next start finishes the swap.
  void Commit() {
    const fs::path marker = staging_ / kReadyMarker;
    const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::fsync(fd) != 0) Problem(marker.string() + ": cannot be written");
    if (fd >= 0) ::close(fd);
  }

  // Each staged file into db/ by one rename; the marker goes last.
  void Swap() {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(staging_, ec)) {
      const std::string name = entry.path().filename().string();
      std::error_code typeError;
      if (name != kReadyMarker && entry.is_regular_file(typeError)) names.push_back(name);
    }
    if (ec) Problem(staging_.string() + ": " + ec.message());
    std::lock_guard replacing(catalogue::CatalogueReplacementLock());
    for (const std::string& name : names) {
      std::error_code renameError;
      fs::rename(staging_ / name, db_ / name, renameError);
      if (renameError) Problem(name + ": " + renameError.message());
    }
    if (!report_.problems.empty()) return;  // the marker stays: the next start tries again
    fs::remove_all(staging_, ec);
    report_.installed = true;
  }

  void Discard() {
    std::error_code ec;
    fs::remove_all(staging_, ec);
  }

  bool Failed() const { return !report_.problems.empty(); }

  // The failure goes to run.log every time; whether the user saw the same one already is kept
  // beside the download.
  void RecordFailure() {
    const std::string reason = report_.Reason();
    app::toLog("Instalacja danych nie powiodła się: " + reason);
    const fs::path failed = download_ / kFailedFile;
    report_.reportedBefore = ReadAll(failed) == reason;
    std::ofstream(failed, std::ios::binary | std::ios::trunc) << reason;
  }

  void ForgetFailure() {
    std::error_code ec;
    fs::remove(download_ / kFailedFile, ec);
  }

 private:
  // Copied under another name and renamed, so a staged file is always whole.
  bool Copy(const fs::path& from, const fs::path& to) {
    fs::path partial = to;
    partial += ".copying";
    std::error_code ec;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(partial, to, ec);
    if (!ec) return true;
    fs::remove(partial, ec);
    Problem(from.filename().string() + ": cannot be copied");
    return false;
  }

  // Names in the staging folder are shown without it; a repeated line (a table that failed its
  // check and then its index) is kept once.
  void Problem(std::string text) {
    const std::string prefix = staging_.string() + "/";
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, prefix.size());
    for (const std::string& known : report_.problems)
      if (known == text) return;
    report_.problems.push_back(std::move(text));
  }

  fs::path download_, db_, staging_;
  std::string key_;
  std::vector<std::string> names_;
  const std::function<void()>& step_;
  TInstallReport& report_;
};

}  // namespace

std::string TInstallReport::Reason() const {
  std::string reason;
  for (const std::string& problem : problems) reason += (reason.empty() ? "" : "; ") + problem;
  return reason;
}

TInstallReport InstallDataUpdate(const app::StartPaths& paths, const std::function<void()>& step) {
  TInstallReport report;
  TInstallation installation(paths, step, report);
  if (!installation.SwapWasCommitted()) {
    if (installation.ReadManifest()) {
      installation.StageFiles();
      installation.VerifyStagedFiles();
      // The database's search indexes and the tables' indexes are different files.
      installation.BuildStagedIndexes([](const fs::path& staging) {
        catalogue::AddCatalogueSqlIndexes(staging / catalogue::kCatalogueDatabase);
      });
    }
    if (installation.Failed()) {
      installation.Discard();
      installation.RecordFailure();
      return report;
    }
    installation.Commit();
  }
  if (!installation.Failed()) installation.Swap();
  if (installation.Failed()) {
    installation.RecordFailure();
  } else {
    installation.ForgetFailure();
  }
  return report;
}

bool DataInstallationFailed(const app::StartPaths& paths) {
  std::error_code ec;
  return fs::exists(fs::path(paths.Work("download")) / kFailedFile, ec);
}

void ForgetDownloadMarkers(const std::string& downloadFolder) {
  std::error_code ec;
  fs::remove(fs::path(downloadFolder) / "done.txt", ec);
  fs::remove(fs::path(downloadFolder) / kFailedFile, ec);
}

}  // namespace zunar::update
