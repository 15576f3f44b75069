// One publish or import at a time on a world: they rebuild the same staged tables, and an import
// checks its rows against the products a publish would replace meanwhile. Held for the object's
// life (an flock on DIR/admin.lock, so that a command that dies lets go of it at once).
#pragma once

#include <filesystem>
#include <ostream>

namespace zunar::server {

class AdminLock {
 public:
  // Waits while another command holds the lock (saying so on `log`). Throws std::runtime_error
  // when the lock file cannot be made.
  AdminLock(const std::filesystem::path& worldDir, std::ostream& log);
  ~AdminLock();
  AdminLock(const AdminLock&) = delete;
  AdminLock& operator=(const AdminLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace zunar::server
