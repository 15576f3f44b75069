#include "core/update/data_install.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
#include "core/app/write_failure.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/index_rebuild.h"
#include "core/catalogue/sqlite_db.h"
#include "core/update/file_md5.h"
#include "core/update/update_manifest.h"
#include "platform/durable_files.h"
#include "platform/translate.h"
#include "platform/write_all.h"

namespace zunar::update {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStagingFolder = "staging";    // inside db/: renames stay on one file system
constexpr const char* kReadyMarker = "ready";        // in staging: the new set is whole on disk, swap it in
constexpr const char* kUndoMarker = "rollback";      // in staging: the swap failed, put the old set back
constexpr const char* kBackupFolder = "previous";    // inside db/: the files the swap replaces
constexpr const char* kPartialBackup = "previous.partial";
constexpr const char* kFailedFile = "failed.txt";    // in the download folder

// A file of the new set as it was when the marker was written.
struct TSetFile {
  std::string name;
  std::uintmax_t size = 0;
  std::string md5;  // "" in a marker of an older program: not checked
};
using TFileSet = std::vector<TSetFile>;

std::string MarkerText(const TFileSet& set) {
  app::Json files = app::Json::array();
  for (const TSetFile& f : set) files.push_back({{"name", f.name}, {"size", f.size}, {"md5", f.md5}});
  return app::ToWireJson(app::Json{{"files", files}});
}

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

// `from` copied to `to` (replaced), with its permissions. std::filesystem::copy_file reports a
// short copy as an I/O error; here the system's cause (a full disk) is kept for the message.
std::error_code CopyBytes(const fs::path& from, const fs::path& to) {
  const auto lastError = [] { return std::error_code(errno ? errno : EIO, std::generic_category()); };
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return lastError();
  struct stat st {};
  const mode_t mode = ::fstat(in, &st) == 0 ? (st.st_mode & 0777) : 0644;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (out < 0) {
    const std::error_code error = lastError();
    ::close(in);
    return error;
  }
  std::error_code error;
  std::string block(1 << 20, '\0');
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = lastError();
    if (n <= 0) break;
    const auto got = static_cast<std::size_t>(n);
    if (!platform::WriteAll(out, got == block.size() ? block : block.substr(0, got))) {
      error = lastError();
      break;
    }
  }
  if (::close(out) != 0 && !error) error = lastError();
  ::close(in);
  return error;
}

// One installation attempt and what it found.
class TInstallation {
 public:
  TInstallation(const app::StartPaths& paths, const std::function<void()>& step,
                const TInstallCheckpoint& checkpoint, TInstallReport& report)
      : download_(paths.Work("download")), db_(paths.Work("db")), staging_(db_ / kStagingFolder),
        backup_(db_ / kBackupFolder), step_(step), checkpoint_(checkpoint), report_(report) {}

  enum class Recovery { kNothing, kInstalled, kUndone, kFailed };

  // An installation that a kill or a power cut interrupted, before anything else: a swap whose new
  // set is on disk as its marker says is finished, one whose set lost a write is undone, an undo is
  // finished. Without a marker the leftovers of an attempt are dropped: the catalogue is whole.
  Recovery FinishInterrupted() {
    std::error_code ec;
    if (fs::exists(staging_ / kUndoMarker, ec)) {
      return RollBack(ReadMarker(kUndoMarker)) ? Recovery::kUndone : Recovery::kFailed;
    }
    if (fs::exists(staging_ / kReadyMarker, ec)) {
      const TFileSet set = ReadMarker(kReadyMarker);
      if (const std::string lost = LostWrite(set); !lost.empty()) {
        app::toLog("Instalacja danych: plik " + lost + " nie został zapisany w całości, instalacja od nowa");
        return RollBack(set) ? Recovery::kUndone : Recovery::kFailed;
      }
      return Swap(set) ? Recovery::kInstalled : Recovery::kFailed;
    }
    fs::remove_all(staging_, ec);
    fs::remove_all(backup_, ec);
    fs::remove_all(db_ / kPartialBackup, ec);
    return Recovery::kNothing;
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

  // A folder (or anything but a file) under the name of a catalogue file would stop the swap
  // halfway, and taking it away could lose what someone keeps in it: the installation does not
  // begin, and the user learns which name to free.
  bool TargetsAreFiles() {
    std::vector<std::string> names = CatalogueFiles();
    names.insert(names.end(), names_.begin(), names_.end());
    for (const std::string& name : names) {
      std::error_code ec;
      if (!IsPlainFileName(name)) continue;
      const fs::file_status status = fs::symlink_status(db_ / name, ec);
      if (!ec && fs::exists(status) && !fs::is_regular_file(status)) {
        Problem(name + ": " + platform::translate("DataInstall", "w katalogu db jest folder o tej nazwie, nie plik"));
      }
    }
    return !Failed();
  }

  // The download's files, then the installed catalogue files it does not replace (their indexes
  // are rebuilt too, and the swap then moves one consistent set).
  void StageFiles() {
    std::error_code ec;
    fs::remove_all(staging_, ec);
    fs::create_directories(staging_, ec);
    if (ec) {
      Problem(staging_.string() + ": " + app::WriteFailureText(ec));
      return;
    }
    for (const std::string& name : names_) {
      if (!IsPlainFileName(name)) {
        Problem("refused file name: " + name);
      } else if (fs::exists(download_ / name, ec) && Reached("stage " + name)) {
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

  // The point of no return: every staged file and the folder reach the disk, then the marker
  // naming them (with their sizes and digests, so that a write the disk lost shows at the next
  // start) is written; from here on the next start finishes the swap. Returns the set.
  TFileSet Commit() {
    TFileSet set;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(staging_, ec)) {
      std::error_code typeError;
      if (!entry.is_regular_file(typeError)) continue;
      TSetFile file{entry.path().filename().string(), entry.file_size(typeError), FileMd5Hex(entry.path().string())};
      if (typeError || file.md5.empty() || !platform::SyncFile(entry.path())) {
        Problem(file.name + ": cannot be written to disk");
      }
      set.push_back(std::move(file));
    }
    if (ec || !platform::SyncFolder(staging_)) Problem(staging_.string() + ": cannot be written to disk");
    if (Failed() || !Reached("mark")) return {};
    if (!platform::WriteFileDurably(staging_ / kReadyMarker, MarkerText(set))) {
      Problem((staging_ / kReadyMarker).string() + ": cannot be written");
      fs::remove(staging_ / kReadyMarker, ec);
    }
    return set;
  }

  // Each file of the set into db/ by one rename, after the files it replaces were kept aside; a
  // rename that fails puts the old set back. Then the marker goes, then what was kept aside.
  bool Swap(const TFileSet& set) {
    std::lock_guard replacing(catalogue::CatalogueReplacementLock());
    std::error_code ec;
    if (!fs::exists(backup_, ec) && !KeepOldFiles(set)) return RollBack(set) && false;
    for (const TSetFile& file : set) {
      if (!fs::exists(staging_ / file.name, ec)) continue;  // moved before an interruption
      if (!Reached("swap " + file.name)) break;
      std::error_code renameError;
      fs::rename(staging_ / file.name, db_ / file.name, renameError);
      if (renameError) {
        Problem(file.name + ": " + renameError.message());
        break;
      }
    }
    if (!Failed() && !platform::SyncFolder(db_)) Problem(db_.string() + ": cannot be written to disk");
    if (Failed()) return RollBack(set) && false;
    if (!Reached("unmark")) return false;
    fs::remove(staging_ / kReadyMarker, ec);
    platform::SyncFolder(staging_);
    if (!Reached("clean")) return false;
    fs::remove_all(backup_, ec);
    fs::remove_all(staging_, ec);
    report_.installed = true;
    return true;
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
  // Whether the installation goes on past `step`; a test ends the process there or fails the step.
  bool Reached(const std::string& step) {
    if (!checkpoint_ || checkpoint_(step)) return true;
    Problem(step + ": failed");
    return false;
  }

  // The set a marker names; a marker of an older program names nothing: the staged files then.
  TFileSet ReadMarker(const char* marker) const {
    TFileSet set;
    const app::Json text = app::ParseJsonObject(ReadAll(staging_ / marker));
    if (auto files = text.find("files"); files != text.end() && files->is_array()) {
      for (const app::Json& f : *files) {
        if (!f.is_object() || !IsPlainFileName(Text(f, "name"))) continue;
        auto size = f.find("size");
        set.push_back({Text(f, "name"), size != f.end() && size->is_number_unsigned() ? size->get<std::uintmax_t>() : 0,
                       Text(f, "md5")});
      }
      return set;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(staging_, ec)) {
      const std::string name = entry.path().filename().string();
      std::error_code typeError;
      if (name != kReadyMarker && name != kUndoMarker && entry.is_regular_file(typeError)) set.push_back({name, 0, ""});
    }
    return set;
  }

  // The first file of the set that is not as the marker says (still staged or already moved).
  std::string LostWrite(const TFileSet& set) const {
    for (const TSetFile& file : set) {
      if (file.md5.empty()) continue;
      std::error_code ec;
      const fs::path staged = staging_ / file.name;
      const fs::path path = fs::exists(staged, ec) ? staged : db_ / file.name;
      const std::uintmax_t size = fs::file_size(path, ec);
      if (ec || size != file.size || !Md5Matches(FileMd5Hex(path.string()), file.md5)) return file.name;
    }
    return {};
  }

  // The installed files the set replaces, linked into the backup folder, which gets its name only
  // when all of them are there (a half backup is dropped at the next start).
  bool KeepOldFiles(const TFileSet& set) {
    const fs::path partial = db_ / kPartialBackup;
    std::error_code ec;
    fs::remove_all(partial, ec);
    fs::create_directories(partial, ec);
    bool kept = !ec;
    for (const TSetFile& file : set) {
      if (!kept || !fs::is_regular_file(db_ / file.name, ec)) continue;
      kept = Reached("keep " + file.name);
      if (kept) kept = Preserve(db_ / file.name, partial / file.name);
    }
    kept = kept && platform::SyncFolder(partial) && Reached("kept");
    if (kept) fs::rename(partial, backup_, ec);
    if (kept && (ec || !platform::SyncFolder(db_))) kept = false;
    if (!kept) Problem(backup_.string() + ": the installed catalogue cannot be kept aside");
    return kept;
  }

  // A second name for a file (a copy where the file system has no hard links).
  static bool Preserve(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove(to, ec);
    fs::create_hard_link(from, to, ec);
    if (!ec) return true;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return !ec && platform::SyncFile(to);
  }

  // The old set back in db/: each file kept aside takes its name again, a file the old set did not
  // have goes. The marker turns into the undo marker first, so that an interrupted undo is
  // finished, not the swap. Until the backup folder was complete nothing was moved.
  bool RollBack(const TFileSet& set) {
    std::error_code ec;
    if (fs::exists(staging_ / kReadyMarker, ec)) {
      if (!Reached("undo")) return false;
      fs::rename(staging_ / kReadyMarker, staging_ / kUndoMarker, ec);
      if (ec || !platform::SyncFolder(staging_)) {
        Problem(staging_.string() + ": the installation cannot be undone");
        return false;
      }
    }
    bool restored = true;
    if (fs::exists(backup_, ec)) {
      for (const TSetFile& file : set) {
        if (!Reached("restore " + file.name)) return false;
        const fs::path kept = backup_ / file.name;
        const fs::path target = db_ / file.name;
        std::error_code fileError;
        if (fs::exists(kept, fileError)) {
          // Through a second name, so that the file kept aside stays until the undo is over.
          fs::path restoring = target;
          restoring += ".restoring";
          if (Preserve(kept, restoring)) {
            fs::rename(restoring, target, fileError);
            // A rename between two names of one file (one not moved yet) does nothing.
            std::error_code ignored;
            fs::remove(restoring, ignored);
          } else {
            fileError = std::make_error_code(std::errc::io_error);
          }
        } else if (std::error_code typeError; !fs::is_directory(fs::symlink_status(target, typeError))) {
          fs::remove(target, fileError);  // a file of the new set only (never a folder someone made)
        }
        if (fileError) {
          Problem(file.name + ": the installed catalogue cannot be put back (" + fileError.message() + ")");
          restored = false;
        }
      }
      if (restored && !platform::SyncFolder(db_)) restored = false;
    }
    if (!restored || !Reached("undone")) return false;
    fs::remove(staging_ / kUndoMarker, ec);
    platform::SyncFolder(staging_);
    fs::remove_all(backup_, ec);
    fs::remove_all(staging_, ec);
    return true;
  }

  // Copied under another name and renamed, so a staged file is always whole.
  bool Copy(const fs::path& from, const fs::path& to) {
    fs::path partial = to;
    partial += ".copying";
    std::error_code ec = CopyBytes(from, partial);
    if (!ec) fs::rename(partial, to, ec);
    if (!ec) return true;
    std::error_code ignored;
    fs::remove(partial, ignored);
    // The cause is what the user can act on (a full disk above all).
    Problem(from.filename().string() + ": " + app::WriteFailureText(ec));
    return false;
  }

  // Names in the staging folder are shown without it; a repeated line (a table that failed its
  // check and then its index) is kept once.
  void Problem(std::string text) {
    // Errors of the catalogue files carry the system's own words; a full or read-only disk is
    // named for the user too, as what they can act on.
    for (int error : {ENOSPC, EROFS}) {
      const std::string named = app::WriteFailureText(error);
      if (text.find(std::strerror(error)) != std::string::npos && text.find(named) == std::string::npos)
        text += " (" + named + ")";
    }
    const std::string prefix = staging_.string() + "/";
    for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix)) text.erase(at, prefix.size());
    for (const std::string& known : report_.problems)
      if (known == text) return;
    report_.problems.push_back(std::move(text));
  }

  fs::path download_, db_, staging_, backup_;
  std::string key_;
  std::vector<std::string> names_;
  const std::function<void()>& step_;
  const TInstallCheckpoint& checkpoint_;
  TInstallReport& report_;
};

}  // namespace

std::string TInstallReport::Reason() const {
  std::string reason;
  for (const std::string& problem : problems) reason += (reason.empty() ? "" : "; ") + problem;
  return reason;
}

TInstallReport InstallDataUpdate(const app::StartPaths& paths, const std::function<void()>& step,
                                 const TInstallCheckpoint& checkpoint) {
  TInstallReport report;
  TInstallation installation(paths, step, checkpoint, report);
  switch (installation.FinishInterrupted()) {
    case TInstallation::Recovery::kInstalled:
      installation.ForgetFailure();
      return report;
    case TInstallation::Recovery::kFailed:
      if (installation.Failed()) installation.RecordFailure();
      return report;
    case TInstallation::Recovery::kNothing:
    case TInstallation::Recovery::kUndone:
      break;  // the download is installed afresh
  }
  if (installation.ReadManifest() && installation.TargetsAreFiles()) {
    installation.StageFiles();
    installation.VerifyStagedFiles();
    // The database's search indexes and the tables' indexes are different files.
    installation.BuildStagedIndexes([](const fs::path& staging) {
      catalogue::AddCatalogueSqlIndexes(staging / catalogue::kCatalogueDatabase);
    });
  }
  TFileSet set;
  if (!installation.Failed()) set = installation.Commit();
  if (installation.Failed()) {
    installation.Discard();
    installation.RecordFailure();
    return report;
  }
  if (!installation.Swap(set)) {
    if (installation.Failed()) installation.RecordFailure();
    return report;
  }
  installation.ForgetFailure();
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
