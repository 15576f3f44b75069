#include "core/app/erase_files.h"

#include <fnmatch.h>

#include <filesystem>

namespace zunar::app {

bool EraseFiles(const std::string& Source, const std::string& patern) {
  namespace fs = std::filesystem;
  // "*.*" matches every name on the original platform, also names without a point.
  const std::string pattern = patern == "*.*" ? "*" : patern;
  std::error_code ec;
  fs::directory_iterator it(Source, ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    const fs::directory_entry& entry = *it;
    std::error_code typeError;
    // A link is removed itself (never followed); folders are skipped.
    if (!entry.is_symlink(typeError) && entry.is_directory(typeError)) continue;
    const std::string name = entry.path().filename().string();
    if (::fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    std::error_code removeError;
    if (!fs::remove(entry.path(), removeError) || removeError) return false;
  }
  return !ec;
}

}  // namespace zunar::app
