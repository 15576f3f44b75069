#include "support/folder_files.h"

#include <algorithm>
#include <filesystem>

#include "support/temp_dir.h"

namespace zunar::testing {

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderFiles(const std::string& root, const std::vector<std::string>& ignored) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = fs::relative(it->path(), root).string();
    if (std::find(ignored.begin(), ignored.end(), name) != ignored.end()) continue;
    std::error_code typeError;
    files[name] = it->is_regular_file(typeError) ? ReadFileBytes(it->path().string()) : "<folder>";
  }
  return files;
}

std::vector<std::string> FileNames(const std::map<std::string, std::string>& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files)
    names.push_back(bytes == "<folder>" ? name + "/" : name + " (" + std::to_string(bytes.size()) + ")");
  return names;
}

}  // namespace zunar::testing
