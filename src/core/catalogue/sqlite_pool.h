// Read-only connections to one database file, reused across requests of several threads: a lease
// hands one connection to one thread and returns it when it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "core/catalogue/sqlite_db.h"

namespace zunar::catalogue {

class SqlitePool {
 public:
  explicit SqlitePool(std::filesystem::path file) : file_(std::move(file)) {}

  class Lease {
   public:
    Lease(const SqlitePool& pool, std::unique_ptr<SqliteDatabase> db) : pool_(pool), db_(std::move(db)) {}
    ~Lease() { pool_.Release(std::move(db_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    const SqliteDatabase& Db() const { return *db_; }

   private:
    const SqlitePool& pool_;
    std::unique_ptr<SqliteDatabase> db_;
  };

  // Throws CatalogueError when the file cannot be opened.
  Lease Acquire() const;
  bool Exists() const { return std::filesystem::exists(file_); }

 private:
  void Release(std::unique_ptr<SqliteDatabase> db) const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<SqliteDatabase>> idle_;
};

}  // namespace zunar::catalogue
