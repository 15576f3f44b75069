#include "server/admin/world_backup.h"

#include "server/world/sqlite_db.h"
#include "server/world/world_schema.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

// Copies the whole database in one step: a single read of the source, which in WAL mode lets
// writers go on; a copy made in several steps would start over after every write.
void Copy(SqliteDb& source, const fs::path& target) {
  sqlite3* to = nullptr;
  if (sqlite3_open_v2(target.c_str(), &to, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    const std::string message = to ? sqlite3_errmsg(to) : "out of memory";
    sqlite3_close(to);
    throw std::runtime_error(target.string() + ": " + message);
  }
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", source.Handle(), "main");
  if (!backup) {
    const std::string message = sqlite3_errmsg(to);
    sqlite3_close(to);
    throw std::runtime_error("backup cannot start: " + message);
  }
  int rc = SQLITE_OK;
  // Busy only while another connection changes the schema or recovers the journal: try again.
  for (int tries = 0; tries < 1000; ++tries) {
    rc = sqlite3_backup_step(backup, -1);
    if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    sqlite3_sleep(10);
  }
  sqlite3_backup_finish(backup);
  const std::string message = sqlite3_errmsg(to);
  if (rc != SQLITE_DONE) {
    sqlite3_close(to);
    throw std::runtime_error("backup failed: " + message);
  }
  char* error = nullptr;
  std::string check;
  sqlite3_exec(
      to, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &check, &error);
  sqlite3_free(error);
  sqlite3_close(to);
  if (check != "ok") throw std::runtime_error("the backup does not pass its check: " + check);
}

}  // namespace

void BackupWorld(const fs::path& worldDir, const fs::path& file, std::ostream& log) {
  SqliteDb db(ExistingWorldDatabase(worldDir), SqliteDb::Mode::kShared);
  const fs::path partial = file.string() + ".part";
  fs::remove(partial);
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot write " + partial.string());
  ::close(fd);
  try {
    Copy(db, partial);
    for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(partial.string() + suffix);
    fs::rename(partial, file);
  } catch (...) {
    fs::remove(partial);
    throw;
  }
  log << "world backed up to " << file.string() << " (" << fs::file_size(file) << " bytes)" << std::endl;
}

}  // namespace zunar::server
