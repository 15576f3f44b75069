// Collects the debug-window messages produced while the object lives (it registers itself as the
// debug listener and removes itself at the end).
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace zunar::testing {

class DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> Messages() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
};

}  // namespace zunar::testing
