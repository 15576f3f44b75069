#include "core/catalogue/sqlite_pool.h"

namespace zunar::catalogue {

SqlitePool::Lease SqlitePool::Acquire() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<SqliteDatabase> db = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(db));
    }
  }
  return Lease(*this, std::make_unique<SqliteDatabase>(file_, SqliteDatabase::Mode::kReadOnly));
}

void SqlitePool::Release(std::unique_ptr<SqliteDatabase> db) const {
  if (!db) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (idle_.size() < 16) idle_.push_back(std::move(db));
}

}  // namespace zunar::catalogue
