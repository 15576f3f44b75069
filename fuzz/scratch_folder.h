// A fuzz target's own folder for the files its reader needs on disk: made on first use below the
// temporary folder, named after the target and the process, and removed with everything in it
// when the process ends (a replay, or a fuzzing run that stops by itself), so runs leave nothing
// behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace zunar::fuzzing {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& target)
      : path_(std::filesystem::temp_directory_path() / ("zunar_fuzz_" + target + "_" + std::to_string(getpid()))) {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace zunar::fuzzing
