// Read-only connections to one database file, reused across requests of several threads: a lease
// hands one connection to one thread and returns it when it ends. A file replaced by a rename (new
// data published while the server runs) is seen by the next lease: connections to the old file
// are dropped.
#pragma once

#include <cstdint>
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
    Lease(const SqlitePool& pool, std::unique_ptr<SqliteDatabase> db, std::uint64_t file)
        : pool_(pool), db_(std::move(db)), file_(file) {}
    ~Lease() { pool_.Release(std::move(db_), file_); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    const SqliteDatabase& Db() const { return *db_; }

   private:
    const SqlitePool& pool_;
    std::unique_ptr<SqliteDatabase> db_;
    std::uint64_t file_;
  };

  // Throws CatalogueError when the file cannot be opened.
  Lease Acquire() const;
  bool Exists() const { return std::filesystem::exists(file_); }

 private:
  void Release(std::unique_ptr<SqliteDatabase> db, std::uint64_t file) const;

  std::filesystem::path file_;
  mutable std::uint64_t identity_ = 0;  // device and inode of the file the idle connections read
  mutable std::mutex mutex_;
  mutable std::vector<std::unique_ptr<SqliteDatabase>> idle_;
};

}  // namespace zunar::catalogue
