/*
 * Wraps SQLite connections, statements and write transactions, and turns each failing call into a
 * CatalogueError. SqliteDatabase opens a connection with flags chosen by its Mode and a busy
 * handler that polls every millisecond; kShared connections also set WAL, full sync and foreign
 * keys. A statement is either owned (Prepare and the query helpers) and finalised when it goes, or
 * lent from the connection's kept_ map by Cached and reset back into it. ForThread keeps one
 * kShared connection per path for each thread. SqliteTransaction pairs BEGIN IMMEDIATE with a
 * rollback in its destructor unless Commit succeeded.
 */
#include "core/catalogue/sqlite_db.h"

#include <map>
#include <memory>

#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  // A null handle means the open could not even allocate a connection, so there is no SQLite
  // message to fetch.
  throw CatalogueError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// Waits for another connection's write lock in steps of a millisecond, up to the limit in
// milliseconds that `limit` points to. SQLite's own handler sleeps up to 100 ms between tries, so
// a waiter could miss every short gap of a writer that commits often and briefly (a publish or an
// import): the waiter would then wait for the whole of it.
int PollEveryMillisecond(void* limit, int tries) {
  // `tries` counts the earlier calls for this wait, and returning 0 makes the waiting call fail
  // with SQLITE_BUSY. With 1 ms sleeps, a limit of 10000 tries is at least about 10 s.
  if (tries >= *static_cast<const int*>(limit)) return 0;
  sqlite3_sleep(1);
  return 1;
}

constexpr int kSharedWaitMs = 10000;
constexpr int kOwnWaitMs = 5000;

}  // namespace

SqliteDatabase::SqliteDatabase(const std::filesystem::path& path, Mode mode) {
  // FULLMUTEX opens the connection in serialized mode, so calls on one connection from different
  // threads are serialised by SQLite.
  int flags = SQLITE_OPEN_FULLMUTEX;
  switch (mode) {
    case Mode::kReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case Mode::kReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::kCreate:
    case Mode::kShared: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
  }
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    // The open may hand back a handle even when it fails, and a throwing constructor never reaches
    // the destructor, so the handle is closed here.
    sqlite3_close(db_);
    db_ = nullptr;
    throw CatalogueError(path.string() + ": " + message);
  }
  // These are static so that the pointers given to the busy handler stay valid for as long as any
  // connection lives.
  static const int sharedWait = kSharedWaitMs, ownWait = kOwnWaitMs;
  sqlite3_busy_handler(db_, PollEveryMillisecond,
                       const_cast<int*>(mode == Mode::kShared ? &sharedWait : &ownWait));
  if (mode == Mode::kShared) {
    try {
      Exec("PRAGMA journal_mode=WAL");
      // Every commit reaches the disk before it returns: the server answers an order as taken
      // only once a power cut can no longer lose it (NORMAL syncs the WAL only at checkpoints).
      Exec("PRAGMA synchronous=FULL");
      // foreign_keys applies only to this connection, so each kShared connection sets it again.
      Exec("PRAGMA foreign_keys=ON");
    } catch (...) {
      // The destructor does not run after a throwing constructor, so the connection is closed here
      // before the error goes on.
      sqlite3_close_v2(db_);
      throw;
    }
  }
}

SqliteDatabase::~SqliteDatabase() {
  // Kept statements are finalised first; sqlite3_close_v2 would otherwise defer the real close
  // until they were.
  for (auto& [sql, kept] : kept_) sqlite3_finalize(kept.stmt);
  sqlite3_close_v2(db_);
}

SqliteDatabase& SqliteDatabase::ForThread(const std::filesystem::path& path) {
  // Each thread has its own map, so a connection is used only by the thread that opened it and
  // goes when that thread ends. Keys are path strings, so two spellings of one file open two
  // connections.
  thread_local std::map<std::string, std::unique_ptr<SqliteDatabase>> connections;
  auto& slot = connections[path.string()];
  if (!slot) slot = std::make_unique<SqliteDatabase>(path, Mode::kShared);
  return *slot;
}

std::int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db_); }

void SqliteDatabase::Exec(const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw CatalogueError("SQL failed: " + message);
  }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(db_, sql); }

SqliteStatement SqliteDatabase::Cached(std::string_view sql) {
  // TextHash is transparent and equality is std::equal_to<>, so the lookup takes the string_view
  // without building a std::string.
  auto it = kept_.find(sql);
  if (it == kept_.end()) {
    sqlite3_stmt* stmt = nullptr;
    // PERSISTENT tells SQLite the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                           nullptr) != SQLITE_OK)
      Fail(db_, "SQL cannot be prepared (" + std::string(sql.substr(0, 200)) + ")");
    // Text holding only whitespace or comments compiles to no statement.
    if (!stmt) throw CatalogueError("SQL is empty");
    it = kept_.emplace(std::string(sql), KeptStatement{stmt, false}).first;
  }
  // A nested use of the same SQL gets its own owned statement, finalised when it goes, while the
  // kept one stays with its first borrower.
  if (it->second.inUse) return SqliteStatement(db_, sql);
  it->second.inUse = true;
  // The returned object keeps a pointer to `inUse`; elements of an unordered_map keep their
  // address when others are added, so the pointer stays valid.
  return SqliteStatement(db_, it->second.stmt, &it->second.inUse);
}

std::optional<std::string> SqliteDatabase::QueryText(std::string_view sql) {
  SqliteStatement s(db_, sql);
  // Only the first row is read; the statement is finalised when `s` goes.
  if (!s.Step() || s.IsNull(0)) return std::nullopt;
  return s.Text(0);
}

std::int64_t SqliteDatabase::QueryInt(std::string_view sql, std::int64_t whenNone) {
  SqliteStatement s(db_, sql);
  if (!s.Step() || s.IsNull(0)) return whenNone;
  return s.Int(0);
}

bool SqliteDatabase::TableExists(std::string_view name) {
  SqliteStatement s(db_, "SELECT count(*) FROM sqlite_master WHERE type='table' AND upper(name)=upper(?)");
  s.Bind(1, name);
  return s.Step() && s.Int(0) > 0;
}

bool SqliteDatabase::IndexExists(std::string_view name) {
  SqliteStatement s(db_, "SELECT count(*) FROM sqlite_master WHERE type='index' AND upper(name)=upper(?)");
  s.Bind(1, name);
  return s.Step() && s.Int(0) > 0;
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
    Fail(db, "SQL cannot be prepared (" + std::string(sql.substr(0, 200)) + ")");
  }
  if (!stmt_) throw CatalogueError("SQL is empty");
}

SqliteStatement::~SqliteStatement() {
  // An owned statement is finalised. A moved-from object has null stmt_ and lent_ and ends here
  // too, and finalising null does nothing.
  if (!lent_) {
    sqlite3_finalize(stmt_);
    return;
  }
  if (!stmt_) return;
  // The reset ends any unfinished read and the bindings are dropped, so the next borrower starts
  // unbound; clearing the flag then gives the statement back.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  *lent_ = false;
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), lent_(other.lent_) {
  // The source is left with nothing to finalise or give back.
  other.stmt_ = nullptr;
  other.lent_ = nullptr;
}

SqliteStatement& SqliteStatement::Bind(int i, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so `text` need not outlive the call.
  if (sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "SQL bind failed");
  }
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int i, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, i, value) != SQLITE_OK) Fail(db_, "SQL bind failed");
  return *this;
}

SqliteStatement& SqliteStatement::Bind(int i, double value) {
  if (sqlite3_bind_double(stmt_, i, value) != SQLITE_OK) Fail(db_, "SQL bind failed");
  return *this;
}

SqliteStatement& SqliteStatement::BindNull(int i) {
  if (sqlite3_bind_null(stmt_, i) != SQLITE_OK) Fail(db_, "SQL bind failed");
  return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int i, std::string_view bytes) {
  if (sqlite3_bind_blob64(stmt_, i, bytes.data(), bytes.size(), SQLITE_TRANSIENT) != SQLITE_OK) {
    Fail(db_, "SQL bind failed");
  }
  return *this;
}

bool SqliteStatement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Any other code, such as SQLITE_BUSY once the busy handler gives up or a constraint error,
  // throws; Fail never returns.
  Fail(db_, "SQL failed");
}

void SqliteStatement::Run() {
  while (Step()) {
  }
  // The bindings are cleared as well, so each run binds every value anew.
  Reset();
}

void SqliteStatement::Reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

std::string SqliteStatement::ColumnName(int i) const {
  const char* n = sqlite3_column_name(stmt_, i);
  return n ? n : "";
}

std::string SqliteStatement::Text(int i) const {
  const auto* p = sqlite3_column_text(stmt_, i);
  if (!p) return {};
  // The length comes from sqlite3_column_bytes, read after the text pointer, so embedded NUL bytes
  // are kept.
  return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i)));
}

std::string_view SqliteStatement::Bytes(int i) const {
  const void* p = sqlite3_column_blob(stmt_, i);
  // A zero-length blob also comes back as a null pointer, so it reads the same as NULL: an empty
  // view.
  if (!p) return {};
  return {static_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, i))};
}

std::int64_t SqliteStatement::Int(int i) const { return sqlite3_column_int64(stmt_, i); }

double SqliteStatement::Double(int i) const { return sqlite3_column_double(stmt_, i); }

bool SqliteStatement::IsNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }

// IMMEDIATE takes the write lock at once; another writer is waited for through the busy handler,
// and the constructor throws if the wait runs out.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  // A failing rollback is swallowed, since an exception leaving a destructor during unwinding
  // would end the program.
  try {
    db_.Exec("ROLLBACK");
  } catch (...) {
  }
}

void SqliteTransaction::Commit() {
  db_.Exec("COMMIT");
  // `done_` is set only after COMMIT succeeds, so a throwing COMMIT still leaves the destructor to
  // try ROLLBACK.
  done_ = true;
}

std::string SqlQuote(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // Each single quote is doubled, so it's becomes 'it''s'.
    if (c == '\'') out += '\'';
    out += c;
  }
  out += '\'';
  return out;
}

}  // namespace zunar::catalogue
