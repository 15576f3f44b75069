// Thin RAII wrappers over SQLite for the TecDoc and media worlds: a connection and a prepared
// statement with bound parameters. Errors throw std::runtime_error with SQLite's message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace zunar::server::tecdoc {

class SqliteDb {
 public:
  enum class Mode { kReadOnly, kCreate };
  SqliteDb(const std::filesystem::path& file, Mode mode);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  void Exec(const std::string& sql);
  sqlite3* Handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(const SqliteDb& db, const std::string& sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Parameters count from 1, as in SQLite.
  SqliteStatement& Bind(int index, const std::string& value);
  SqliteStatement& Bind(int index, std::int64_t value);
  SqliteStatement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }

  // Steps once: true while there is a row.
  bool Step();
  // Runs an insert or update to completion and resets the statement for the next use.
  void Run();
  void Reset();

  std::string Text(int column) const;
  std::int64_t Int(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  sqlite3* db_;
};

}  // namespace zunar::server::tecdoc
