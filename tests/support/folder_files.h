// Every file and folder below a folder with its bytes, to show that an operation that failed
// changed, added or left behind nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace zunar::testing {

// Names relative to `root`; a folder reads as "<folder>". Names in `ignored` are left out.
std::map<std::string, std::string> FolderFiles(const std::string& root, const std::vector<std::string>& ignored = {});

// The names alone, with the sizes of the files: a failure message that prints short.
std::vector<std::string> FileNames(const std::map<std::string, std::string>& files);

}  // namespace zunar::testing
