// A folder that `install-client` fills, opened once and written through its descriptor: files are
// created with O_EXCL|O_NOFOLLOW relative to it (a file of the same name is unlinked first), so a
// link planted in the folder (or the folder swapped for a link after it was opened) never sends a
// write elsewhere. A strict folder (the command runs as root) is made fresh with the given mode,
// or, when it exists, must belong to the running user and be writable by nobody else.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace zunar::server {

class CreatedFolder {
 public:
  // Makes `path` with `mode` (its parents as needed) and opens it. Throws std::runtime_error.
  CreatedFolder(const std::filesystem::path& path, bool strict, mode_t mode);
  ~CreatedFolder();
  CreatedFolder(const CreatedFolder&) = delete;
  CreatedFolder& operator=(const CreatedFolder&) = delete;
  CreatedFolder(CreatedFolder&& other) noexcept
      : fd_(other.fd_), path_(std::move(other.path_)), strict_(other.strict_) {
    other.fd_ = -1;
  }

  // The sub-folder `name`, made when missing.
  CreatedFolder Sub(const std::string& name, mode_t mode) const;

  void WriteFile(const std::string& name, std::string_view data, mode_t mode) const;
  void CopyFile(const std::filesystem::path& from, const std::string& name, mode_t mode) const;
  // Copies a file or a folder with everything under it (links are skipped).
  void CopyTree(const std::filesystem::path& from, const std::string& name) const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  CreatedFolder(int fd, std::filesystem::path path, bool strict);
  int OpenNew(const std::string& name, mode_t mode) const;
  void CheckOwner(bool existed) const;

  int fd_ = -1;
  std::filesystem::path path_;
  bool strict_ = false;
};

}  // namespace zunar::server
