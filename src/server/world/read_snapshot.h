// Several reads from one snapshot of the world's database, which also takes SQLite's shared lock
// once for all of them instead of once per statement. Ended when the object goes.
#pragma once

#include "server/world/sqlite_db.h"

namespace zunar::server {

class ReadSnapshot {
 public:
  explicit ReadSnapshot(SqliteDb& db) : db_(db) { db_.Cached("BEGIN").Run(); }
  ~ReadSnapshot() {
    try {
      db_.Cached("COMMIT").Run();
    } catch (...) {
    }
  }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;

 private:
  SqliteDb& db_;
};

}  // namespace zunar::server
