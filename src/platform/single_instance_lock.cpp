#include "platform/single_instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/process.h"
#include "platform/write_all.h"

namespace zunar::platform {
namespace {

// True when `fd` is still the file named `path` (the holder may delete the file between our open
// and our lock; a lock on a deleted file guards nothing).
bool StillNamed(int fd, const std::string& path) {
  struct stat byFd {}, byName {};
  if (::fstat(fd, &byFd) != 0 || ::stat(path.c_str(), &byName) != 0) return false;
  return byFd.st_dev == byName.st_dev && byFd.st_ino == byName.st_ino;
}

}  // namespace

std::optional<SingleInstanceLock> SingleInstanceLock::Acquire(const std::string& path,
                                                              std::string* error) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (error) *error = path + ": " + std::strerror(errno);
      return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      int err = errno;
      ::close(fd);
      if (error) *error = err == EWOULDBLOCK ? "held by another instance" : std::strerror(err);
      return std::nullopt;
    }
    if (!StillNamed(fd, path)) {
      ::close(fd);
      continue;
    }
    // A stale file from a crashed instance is taken over: rewrite it with our id.
    std::string line = std::to_string(CurrentProcessId()) + "\n";
    if (::ftruncate(fd, 0) != 0 || !WriteAll(fd, line) || ::fsync(fd) != 0) {
      if (error) *error = path + ": " + std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    return SingleInstanceLock(fd, path);
  }
  if (error) *error = path + ": replaced repeatedly while locking";
  return std::nullopt;
}

SingleInstanceLock::SingleInstanceLock(SingleInstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

SingleInstanceLock& SingleInstanceLock::operator=(SingleInstanceLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

SingleInstanceLock::~SingleInstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

void SingleInstanceLock::Release() {
  if (fd_ < 0) return;
  // Delete while the lock is still ours, so no other instance can take over a file we then remove.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
}

bool IsLockHeld(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

std::optional<int> ReadPidFile(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  if (line.empty() || line.size() > 9) return std::nullopt;
  int pid = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return std::nullopt;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace zunar::platform
