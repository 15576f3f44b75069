/*
 * Hands out pooled read-only connections and takes them back, tied to the file's device and inode
 * so that connections to a replaced file are not reused. Acquire takes an idle connection or opens
 * a new one, and Release, run from a Lease's destructor, keeps a connection only while the file is
 * unchanged and fewer than 16 are idle.
 */
#include "core/catalogue/sqlite_pool.h"

#include <sys/stat.h>

namespace zunar::catalogue {
namespace {

std::uint64_t FileIdentity(const std::filesystem::path& file) {
  struct stat st {};
  // A file that cannot be stat'ed gives 0.
  if (::stat(file.c_str(), &st) != 0) return 0;
  return (static_cast<std::uint64_t>(st.st_dev) << 40) ^ static_cast<std::uint64_t>(st.st_ino);
}

}  // namespace

SqlitePool::Lease SqlitePool::Acquire() const {
  const std::uint64_t identity = FileIdentity(file_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A changed identity clears the idle list, closing every connection to the old file.
    if (identity != identity_) {
      idle_.clear();
      identity_ = identity;
    }
    if (!idle_.empty()) {
      std::unique_ptr<SqliteDatabase> db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(db), identity);
    }
  }
  // A new connection is opened outside the lock, so a slow open does not hold up other threads.
  return Lease(*this, std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::kReadOnly), identity);
}

void SqlitePool::Release(std::unique_ptr<SqliteDatabase> db, std::uint64_t file) const {
  if (!db) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // Otherwise `db` is destroyed here, which closes the connection.
  if (file == identity_ && idle_.size() < 16) idle_.push_back(std::move(db));
}

}  // namespace zunar::catalogue
