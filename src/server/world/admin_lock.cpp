#include "server/world/admin_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <stdexcept>

namespace zunar::server {

AdminLock::AdminLock(const std::filesystem::path& worldDir, std::ostream& log) {
  const std::filesystem::path file = worldDir / "admin.lock";
  // Read-only and readable by all: whichever user made it, the service user can lock it too.
  fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd_ < 0) throw std::runtime_error("cannot open " + file.string());
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  log << "waiting for another publish or import on this world to end" << std::endl;
  if (::flock(fd_, LOCK_EX) != 0) {
    ::close(fd_);
    throw std::runtime_error("cannot lock " + file.string());
  }
}

AdminLock::~AdminLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zunar::server
