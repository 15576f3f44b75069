// The single-instance lock: an exclusive flock held on an open pid file for the whole run.
//
// The lock, not the file's existence, decides: a file left by a crashed instance carries no lock and
// is simply taken over and rewritten with the new process id. Locks belong to the open file
// description, so two locks taken in one process on the same path also exclude each other.
#pragma once

#include <optional>
#include <string>

namespace zunar::platform {

class SingleInstanceLock {
 public:
  // Creates or opens `path`, takes the lock without waiting and writes one line with our process id.
  // nullopt when another instance holds it (or the file cannot be opened; see `error`).
  static std::optional<SingleInstanceLock> Acquire(const std::string& path,
                                                   std::string* error = nullptr);

  SingleInstanceLock(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock& operator=(SingleInstanceLock&& other) noexcept;
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
  // Closes the file (releasing the lock) but leaves it in place, as a process end does.
  ~SingleInstanceLock();

  // Orderly shutdown: deletes the file while still holding the lock, then closes it.
  void Release();

  bool held() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

 private:
  SingleInstanceLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// True when some open file description holds the lock on `path` (a running instance).
bool IsLockHeld(const std::string& path);

// The process id written on the first line of the pid file; nullopt when missing or not a number.
std::optional<int> ReadPidFile(const std::string& path);

}  // namespace zunar::platform
