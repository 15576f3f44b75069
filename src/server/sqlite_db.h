// A thin RAII layer over SQLite for the server's state.
//
// Every statement binds its values; no SQL text is ever built from request data. Each thread gets
// its own connection to the world's database (`SqliteDb::ForThread`), the database runs in WAL
// mode so readers never wait for the writer, and writers wait (busy timeout) instead of failing.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zunar::server {

class SqliteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqliteDb;

// One prepared statement. Bind with 1-based indexes, then Step() until it returns false.
class SqliteStatement {
 public:
  SqliteStatement(SqliteDb& db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  SqliteStatement& Bind(int index, std::string_view value);
  SqliteStatement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
  SqliteStatement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
  SqliteStatement& Bind(int index, int64_t value);
  SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<int64_t>(value)); }
  SqliteStatement& Bind(int index, double value);
  SqliteStatement& BindNull(int index);

  // Runs one step; true while a row is available.
  bool Step();
  // Runs the statement to its end (for statements without rows).
  void Run();
  // Makes the statement ready for new bindings.
  void Reset();

  std::string Text(int column) const;
  int64_t Int(int column) const;
  double Double(int column) const;
  bool IsNull(int column) const;

 private:
  SqliteDb& db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// One connection.
class SqliteDb {
 public:
  explicit SqliteDb(const std::filesystem::path& file);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // The calling thread's connection to `file` (opened on first use, kept for the thread's life).
  static SqliteDb& ForThread(const std::filesystem::path& file);

  void Exec(std::string_view sql);
  int64_t LastInsertId() const;
  int Changes() const;
  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  sqlite3* db_ = nullptr;
};

// A write transaction (BEGIN IMMEDIATE, so two writers never dead-lock on an upgrade); rolled back
// unless Commit() was called.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db);
  ~SqliteTransaction();
  void Commit();

 private:
  SqliteDb& db_;
  bool done_ = false;
};

}  // namespace zunar::server
