#include "platform/durable_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/write_all.h"

namespace zunar::platform {
namespace {

bool SyncPath(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

bool SyncFile(const std::filesystem::path& file) { return SyncPath(file, O_RDONLY); }

bool SyncFolder(const std::filesystem::path& folder) { return SyncPath(folder, O_RDONLY | O_DIRECTORY); }

bool WriteFileDurably(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::path partial = file;
  partial += ".writing";
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !written || std::rename(partial.c_str(), file.c_str()) != 0) {
    ::unlink(partial.c_str());
    return false;
  }
  return SyncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
}

}  // namespace zunar::platform
