#include "server/admin/created_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  throw std::runtime_error("cannot " + what + " " + path.string() + ": " + std::strerror(errno));
}

void WriteAll(int fd, const char* data, std::size_t size, const fs::path& path) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("write", path);
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

CreatedFolder::CreatedFolder(const fs::path& path, bool strict, mode_t mode) : path_(path), strict_(strict) {
  // "dir/" names dir: its parent, not dir itself, is made on the way (else it would get the
  // default mode instead of `mode`).
  fs::path folder = path;
  while (folder.has_relative_path() && folder.filename().empty()) folder = folder.parent_path();
  if (folder.has_parent_path()) fs::create_directories(folder.parent_path());
  bool existed = false;
  if (::mkdir(folder.c_str(), mode) != 0) {
    if (errno != EEXIST) Fail("make", path);
    existed = true;
  }
  fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) Fail("open the folder", path);
  CheckOwner(existed);
}

CreatedFolder::CreatedFolder(int fd, fs::path path, bool strict) : fd_(fd), path_(std::move(path)), strict_(strict) {}

CreatedFolder::~CreatedFolder() {
  if (fd_ >= 0) ::close(fd_);
}

void CreatedFolder::CheckOwner(bool existed) const {
  if (!strict_ || !existed) return;
  struct stat st {};
  if (::fstat(fd_, &st) != 0) Fail("look at", path_);
  if (st.st_uid != ::geteuid() || (st.st_mode & 022) != 0) {
    throw std::runtime_error(path_.string() + " exists and belongs to another user or others may write it; "
                             "as root install-client writes only into a folder it makes: remove it or name another");
  }
}

CreatedFolder CreatedFolder::Sub(const std::string& name, mode_t mode) const {
  bool existed = false;
  if (::mkdirat(fd_, name.c_str(), mode) != 0) {
    if (errno != EEXIST) Fail("make", path_ / name);
    existed = true;
  }
  int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Fail("open the folder", path_ / name);
  CreatedFolder sub(fd, path_ / name, strict_);
  sub.CheckOwner(existed);
  return sub;
}

int CreatedFolder::OpenNew(const std::string& name, mode_t mode) const {
  if (::unlinkat(fd_, name.c_str(), 0) != 0 && errno != ENOENT) Fail("replace", path_ / name);
  int fd = ::openat(fd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) Fail("create", path_ / name);
  ::fchmod(fd, mode);  // whatever the umask
  return fd;
}

void CreatedFolder::WriteFile(const std::string& name, std::string_view data, mode_t mode) const {
  int fd = OpenNew(name, mode);
  try {
    WriteAll(fd, data.data(), data.size(), path_ / name);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) Fail("write", path_ / name);
}

void CreatedFolder::CopyFile(const fs::path& from, const std::string& name, mode_t mode) const {
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail("read", from);
  int out = -1;
  try {
    out = OpenNew(name, mode);
    std::vector<char> buf(1 << 16);
    for (;;) {
      ssize_t n = ::read(in, buf.data(), buf.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        Fail("read", from);
      }
      if (n == 0) break;
      WriteAll(out, buf.data(), static_cast<std::size_t>(n), path_ / name);
    }
  } catch (...) {
    ::close(in);
    if (out >= 0) ::close(out);
    throw;
  }
  ::close(in);
  if (::close(out) != 0) Fail("write", path_ / name);
}

void CreatedFolder::CopyTree(const fs::path& from, const std::string& name) const {
  const fs::file_status st = fs::symlink_status(from);
  if (fs::is_symlink(st)) return;
  if (fs::is_directory(st)) {
    CreatedFolder sub = Sub(name, 0755);
    for (const auto& e : fs::directory_iterator(from)) sub.CopyTree(e.path(), e.path().filename().string());
  } else if (fs::is_regular_file(st)) {
    const mode_t mode = (static_cast<mode_t>(st.permissions()) & 0111) ? 0755 : 0644;
    CopyFile(from, name, mode);
  }
}

}  // namespace zunar::server
