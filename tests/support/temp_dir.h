// A temporary folder for one test, removed with everything in it when the object goes.
#pragma once

#include <string>

namespace zunar::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, with a trailing '/'.
  const std::string& path() const { return path_; }
  // path() + name.
  std::string File(const std::string& name) const { return path_ + name; }

  // Writes `bytes` to path() + name (creating parent folders); reads a file whole ("" if missing).
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// Reads any file whole; "" when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace zunar::testing
