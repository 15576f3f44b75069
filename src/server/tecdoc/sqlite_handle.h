// Thin RAII wrappers over SQLite for the TecDoc and media worlds: a connection and a prepared
// statement with bound parameters. Errors throw std::runtime_error with SQLite's message.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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

// Read-only connections to one database file, reused across requests of several threads: a
// lease hands one connection to one thread and returns it when it ends.
class SqlitePool {
 public:
  explicit SqlitePool(std::filesystem::path file) : file_(std::move(file)) {}

  class Lease {
   public:
    Lease(const SqlitePool& pool, std::unique_ptr<SqliteDb> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease() { pool_.Release(std::move(db_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    const SqliteDb& Db() const { return *db_; }

   private:
    const SqlitePool& pool_;
    std::unique_ptr<SqliteDb> db_;
  };

  // Throws when the file cannot be opened.
  Lease Acquire() const;
  bool Exists() const { return std::filesystem::exists(file_); }

 private:
  void Release(std::unique_ptr<SqliteDb> db) const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<SqliteDb>> idle_;
};

}  // namespace zunar::server::tecdoc
