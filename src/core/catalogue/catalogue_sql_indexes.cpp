#include "core/catalogue/catalogue_sql_indexes.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/trigram_index.h"
#include "platform/durable_files.h"

namespace zunar::catalogue {
namespace {

constexpr int kVersion = 1;
constexpr const char* kVersionTable = "search_index_version";

struct FreeDeleter {
  void operator()(std::uint32_t* p) const { std::free(p); }
};

// The posting lists of one source, filled row by row in rowid order: each trigram's list grows at
// its end, and a trigram seen twice in one row is written once.
class PostingLists {
 public:
  explicit PostingLists(TrigramSource source)
      : source_(source), slotOf_(static_cast<std::uint32_t*>(std::calloc(1u << 24, sizeof(std::uint32_t)))) {
    // calloc leaves the pages of trigrams that never occur unmapped.
    if (!slotOf_) throw CatalogueError("out of memory for the search index");
  }

  void Add(std::int64_t rowid, std::string_view text) {
    keys_.clear();
    AppendTrigrams(text, keys_);
    for (std::uint32_t key : keys_) {
      std::uint32_t& slot = slotOf_.get()[key];
      if (slot == 0) {
        lists_.push_back({key, rowid, {}});
        AppendPosting(lists_.back().blob, 0, rowid);
        slot = static_cast<std::uint32_t>(lists_.size());
        continue;
      }
      List& list = lists_[slot - 1];
      if (list.last == rowid) continue;
      AppendPosting(list.blob, list.last, rowid);
      list.last = rowid;
    }
  }

  void Write(SqliteStatement& insert) {
    std::sort(lists_.begin(), lists_.end(), [](const List& a, const List& b) { return a.key < b.key; });
    for (List& list : lists_) {
      insert.Bind(1, TrigramRowId(source_, list.key)).BindBlob(2, list.blob);
      insert.Run();
      std::string().swap(list.blob);
    }
  }

 private:
  struct List {
    std::uint32_t key;
    std::int64_t last;
    std::string blob;
  };
  TrigramSource source_;
  std::unique_ptr<std::uint32_t, FreeDeleter> slotOf_;  // trigram -> 1 + index in lists_, 0 for none
  std::vector<List> lists_;
  std::vector<std::uint32_t> keys_;
};

void WriteProductPostings(SqliteDatabase& db, SqliteStatement& insert) {
  PostingLists names(TrigramSource::kProductName), symbols(TrigramSource::kProductSymbols);
  {
    SqliteStatement st = db.Prepare("select rowid, nazwa_, symbol_, symbol2_ from towary order by rowid");
    while (st.Step()) {
      const std::int64_t rowid = st.Int(0);
      names.Add(rowid, st.Bytes(1));
      symbols.Add(rowid, st.Bytes(2));
      symbols.Add(rowid, st.Bytes(3));
    }
  }
  names.Write(insert);
  symbols.Write(insert);
}

void WriteFurtherSymbolPostings(SqliteDatabase& db, SqliteStatement& insert) {
  PostingLists symbols(TrigramSource::kFurtherSymbols);
  {
    SqliteStatement st = db.Prepare("select rowid, symbol_ from soryg order by rowid");
    while (st.Step()) symbols.Add(st.Int(0), st.Bytes(1));
  }
  symbols.Write(insert);
}

// Whether some index of `table` starts with `column`.
bool HasIndexOn(SqliteDatabase& db, const std::string& table, const std::string& column) {
  SqliteStatement st = db.Prepare(
      "select count(*) from pragma_index_list(?1) as l, pragma_index_info(l.name) as i where i.seqno = 0 and "
      "i.name = ?2 collate nocase");
  st.Bind(1, table).Bind(2, column);
  return st.Step() && st.Int(0) > 0;
}

}  // namespace

bool HasCatalogueSqlIndexes(SqliteDatabase& db) {
  if (!db.TableExists(kVersionTable)) return false;
  return db.QueryInt(std::string("select max(version) from ") + kVersionTable) == kVersion;
}

bool HasCatalogueSqlIndexes(const std::filesystem::path& database) {
  try {
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    return HasCatalogueSqlIndexes(db);
  } catch (const CatalogueError&) {
    return false;
  }
}

namespace {

// Whether the database holds any table the indexes are made for. An empty file opens as an empty
// database: marking it indexed would make it pass for a catalogue.
bool HoldsIndexedTables(SqliteDatabase& db) {
  return db.TableExists("towary") || db.TableExists("soryg") || db.TableExists("mmt");
}

}  // namespace

void AddCatalogueSqlIndexes(const std::filesystem::path& database, const std::atomic<bool>* stop) {
  std::error_code ec;
  if (!std::filesystem::exists(database, ec)) return;
  SqliteDatabase db(database, SqliteDatabase::Mode::kReadWrite);
  if (HasCatalogueSqlIndexes(db) || !HoldsIndexedTables(db)) return;
  if (stop) {
    // SQLite asks now and then during every statement; a stop ends the statement as interrupted.
    sqlite3_progress_handler(
        db.Handle(), 1000, [](void* flag) { return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0; },
        const_cast<std::atomic<bool>*>(stop));
  }
  db.Exec("PRAGMA cache_size=-32768");
  SqliteTransaction transaction(db);
  if (db.TableExists("mmt") && !HasIndexOn(db, "mmt", "numerp")) db.Exec("CREATE INDEX mmt_numerp ON mmt (numerp)");
  if (db.TableExists("towary") && !HasIndexOn(db, "towary", "numer")) db.Exec("CREATE INDEX towary_numer ON towary (numer)");
  db.Exec(std::string("DROP TABLE IF EXISTS ") + kTrigramTable);
  db.Exec(std::string("CREATE TABLE ") + kTrigramTable + " (id INTEGER PRIMARY KEY, rows BLOB)");
  {
    SqliteStatement insert = db.Prepare(std::string("INSERT INTO ") + kTrigramTable + " VALUES (?, ?)");
    if (db.TableExists("towary")) WriteProductPostings(db, insert);
    if (db.TableExists("soryg")) WriteFurtherSymbolPostings(db, insert);
  }
  db.Exec(std::string("DROP TABLE IF EXISTS ") + kVersionTable);
  db.Exec(std::string("CREATE TABLE ") + kVersionTable + " (version INTEGER)");
  db.Exec(std::string("INSERT INTO ") + kVersionTable + " VALUES (" + std::to_string(kVersion) + ")");
  transaction.Commit();
}

std::mutex& CatalogueReplacementLock() {
  static std::mutex lock;
  return lock;
}

namespace {

// What tells one file from another put under the same name.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};
  bool operator==(const FileIdentity& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec;
  }
};

std::optional<FileIdentity> IdentityOf(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

}  // namespace

std::filesystem::path IndexingCopyOf(const std::filesystem::path& database) {
  std::filesystem::path copy = database;
  copy += ".indexing";
  return copy;
}

bool AddCatalogueSqlIndexesBeside(const std::filesystem::path& database, const std::atomic<bool>* stop) {
  // One copy at a time: a second caller finds the work done.
  static std::mutex running;
  std::lock_guard lock(running);
  std::error_code ec;
  const std::optional<FileIdentity> copied = IdentityOf(database);
  if (!copied || HasCatalogueSqlIndexes(database)) return false;
  {
    // Nothing to index (an empty or foreign file): left as it is, for the start to report.
    SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
    if (!HoldsIndexedTables(db)) throw CatalogueError(database.string() + ": no catalogue tables to index");
  }
  const std::filesystem::path copy = IndexingCopyOf(database);
  std::filesystem::remove(copy, ec);
  try {
    std::filesystem::copy_file(database, copy, std::filesystem::copy_options::overwrite_existing);
    AddCatalogueSqlIndexes(copy, stop);
    // The copy's bytes reach the disk before its name replaces the catalogue's.
    if (!platform::SyncFile(copy)) throw CatalogueError(copy.string() + ": cannot be written to disk");
    std::lock_guard replacing(CatalogueReplacementLock());
    if (IdentityOf(database) != copied || (stop && stop->load())) {
      std::filesystem::remove(copy, ec);
      return false;
    }
    std::filesystem::rename(copy, database);
    platform::SyncFolder(database.has_parent_path() ? database.parent_path() : std::filesystem::path("."));
  } catch (const std::filesystem::filesystem_error& e) {
    std::filesystem::remove(copy, ec);
    throw CatalogueError(database.string() + ": the search indexes cannot be added (" + e.what() + ")");
  } catch (...) {
    std::filesystem::remove(copy, ec);
    throw;
  }
  return true;
}

}  // namespace zunar::catalogue
