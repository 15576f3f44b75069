// A small file system of its own for one test (a tmpfs mounted on a temporary folder), to make the
// disk run full or turn read-only under the program. Mounting needs root (or CAP_SYS_ADMIN): where
// it is not permitted, Mounted() is false and SkipReason() says why. Unmounted when the object goes.
#pragma once

#include <cstdint>
#include <string>

namespace zunar::testing {

class SmallDisk {
 public:
  // Mounted on a temporary folder of its own, or on `at` (made when missing, left when the object
  // goes): a program folder's "db" on a disk apart from the rest.
  explicit SmallDisk(std::uintmax_t bytes, const std::string& at = {});
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& SkipReason() const { return skipReason_; }

  // The mount point, with a trailing '/'.
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }

  // Takes the free space with a filler file until at most `leave` bytes stay free (0: the disk is
  // full). Returns the bytes still free.
  std::uintmax_t Fill(std::uintmax_t leave = 0);
  // Frees the filler's space again.
  void Unfill();
  // Bytes free now.
  std::uintmax_t Free() const;

  // Mounts the file system again, read-only or writable; false when the remount failed.
  bool SetReadOnly(bool readOnly);

 private:
  std::string path_;
  std::uintmax_t bytes_;
  bool mounted_ = false;
  bool ownFolder_ = true;
  std::string skipReason_;
};

}  // namespace zunar::testing
