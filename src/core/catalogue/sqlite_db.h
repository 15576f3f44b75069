// SQLite access for the catalogue database (tervin.db3), the tools and the reference server: one RAII
// connection, prepared statements with bound values, write transactions. The client opens a database
// for each use and closes it right after; the server keeps one connection per thread (ForThread)
// and its statements on it (Cached), so that a request compiles no SQL.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zunar::catalogue {

class SqliteStatement;

class SqliteDatabase {
 public:
  // kShared: read-write, created when missing, for a file several threads' connections use at once:
  // WAL journal (readers never wait for the writer), writers wait up to 10 s instead of failing,
  // foreign keys enforced.
  enum class Mode { kReadOnly, kReadWrite, kCreate, kShared };

  // Opens the database; throws CatalogueError (with SQLite's message) on failure. kReadOnly and
  // kReadWrite never create a missing file.
  explicit SqliteDatabase(const std::filesystem::path& path, Mode mode = Mode::kReadWrite);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // The calling thread's kShared connection to `path` (opened on first use, kept for the thread's life).
  static SqliteDatabase& ForThread(const std::filesystem::path& path);

  // Runs one or more statements without results.
  void Exec(const std::string& sql);
  SqliteStatement Prepare(std::string_view sql);
  // The statement for `sql`, compiled on the first call and kept on this connection. It comes with
  // no values bound and goes back reset (its read ended) when the returned object goes. Asked for
  // again while still in use, it is compiled afresh for that use.
  SqliteStatement Cached(std::string_view sql);
  // The first column of the first row, or nothing when there is no row or it is NULL.
  std::optional<std::string> QueryText(std::string_view sql);
  std::int64_t QueryInt(std::string_view sql, std::int64_t whenNone = 0);
  // Whether a table (or index) of that name exists; names compared case-insensitively.
  bool TableExists(std::string_view name);
  bool IndexExists(std::string_view name);

  std::int64_t LastInsertId() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int Changes() const;

  sqlite3* Handle() const { return db_; }

 private:
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  struct KeptStatement {
    sqlite3_stmt* stmt = nullptr;
    bool inUse = false;
  };

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, KeptStatement, TextHash, std::equal_to<>> kept_;
};

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  SqliteStatement(const SqliteDatabase& db, std::string_view sql) : SqliteStatement(db.Handle(), sql) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&&) = delete;
  SqliteStatement(const SqliteStatement&) = delete;
  // A connection's kept statement, lent until this object goes (SqliteDatabase::Cached).
  SqliteStatement(sqlite3* db, sqlite3_stmt* kept, bool* inUse) : db_(db), stmt_(kept), lent_(inUse) {}

  // Binds parameter i (1-based).
  SqliteStatement& Bind(int i, std::string_view text);
  SqliteStatement& Bind(int i, std::int64_t value);
  SqliteStatement& Bind(int i, int value) { return Bind(i, static_cast<std::int64_t>(value)); }
  SqliteStatement& Bind(int i, double value);
  SqliteStatement& BindNull(int i);
  SqliteStatement& BindBlob(int i, std::string_view bytes);

  // Advances to the next row; false when done. Throws CatalogueError on an error.
  bool Step();
  // Runs a statement without rows and makes it ready to run again with new values.
  void Run();
  void Reset();

  int ColumnCount() const;
  std::string ColumnName(int i) const;
  std::string Text(int i) const;  // NULL gives ""
  // The column's bytes as stored, valid until the next Step or Reset.
  std::string_view Bytes(int i) const;
  std::int64_t Int(int i) const;
  double Double(int i) const;
  bool IsNull(int i) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  bool* lent_ = nullptr;  // set for a kept statement: reset and given back instead of finalised
};

// A write transaction (BEGIN IMMEDIATE, so two writers never dead-lock on an upgrade); rolled back
// unless Commit() was called.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDatabase& db);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteDatabase& db_;
  bool done_ = false;
};

// Quotes a text as an SQL string literal (single quotes doubled).
std::string SqlQuote(std::string_view text);

}  // namespace zunar::catalogue
