// Small text helpers shared by the windows.
#pragma once

#include <string>

namespace zunar::app {

// `kod` left-padded with "0" to `count` characters (UTF-8 characters, not bytes); longer input is
// returned unchanged.
std::string zeroL(const std::string& kod, int count);

// One string carried as an object (the data of tree nodes and list entries).
class TString {
 public:
  explicit TString(std::string str) : fStr(std::move(str)) {}
  std::string fStr;
};

}  // namespace zunar::app
