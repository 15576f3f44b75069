#include "support/small_disk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zunar::testing {
namespace {

constexpr const char* kFiller = ".filler";

std::string Options(std::uintmax_t bytes) { return "size=" + std::to_string(bytes) + ",mode=0755"; }

}  // namespace

SmallDisk::SmallDisk(std::uintmax_t bytes, const std::string& at) : bytes_(bytes), ownFolder_(at.empty()) {
  std::string pattern = at.empty() ? "/tmp/zunar-disk-XXXXXX" : at;
  while (pattern.size() > 1 && pattern.back() == '/') pattern.pop_back();
  if (ownFolder_ ? !::mkdtemp(pattern.data()) : (::mkdir(pattern.c_str(), 0755) != 0 && errno != EEXIST)) {
    skipReason_ = std::string("no folder to mount on: ") + std::strerror(errno);
    return;
  }
  path_ = pattern + "/";
  if (::mount("tmpfs", pattern.c_str(), "tmpfs", 0, Options(bytes).c_str()) != 0) {
    skipReason_ = "a small file system cannot be mounted here (mount of a tmpfs: " + std::string(std::strerror(errno)) +
                  "); run the tests as root for these cases";
    if (ownFolder_) ::rmdir(pattern.c_str());
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() {
  if (path_.empty()) return;
  const std::string folder = path_.substr(0, path_.size() - 1);
  // Lazily: a file a test left open must not keep the mount behind.
  if (mounted_) ::umount2(folder.c_str(), MNT_DETACH);
  if (ownFolder_) ::rmdir(folder.c_str());
}

std::uintmax_t SmallDisk::Free() const {
  struct statvfs st {};
  if (!mounted_ || ::statvfs(path_.c_str(), &st) != 0) return 0;
  return static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize;
}

std::uintmax_t SmallDisk::Fill(std::uintmax_t leave) {
  if (!mounted_) return 0;
  const std::string filler = File(kFiller);
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return Free();
  const std::vector<char> block(4096, 'F');
  while (Free() > leave) {
    const std::uintmax_t want = Free() - leave;
    const std::size_t n = want < block.size() ? static_cast<std::size_t>(want) : block.size();
    if (::write(fd, block.data(), n) <= 0) break;
  }
  ::close(fd);
  return Free();
}

void SmallDisk::Unfill() {
  if (mounted_) ::unlink(File(kFiller).c_str());
}

bool SmallDisk::SetReadOnly(bool readOnly) {
  if (!mounted_) return false;
  const std::string folder = path_.substr(0, path_.size() - 1);
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  return ::mount("tmpfs", folder.c_str(), "tmpfs", flags, Options(bytes_).c_str()) == 0;
}

}  // namespace zunar::testing
