#include "debug_capture.h"

#include "platform/debug_sink.h"

namespace zunar::testing {

DebugCapture::DebugCapture() {
  platform::SetDebugListener([this](const std::string& message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
  });
}

DebugCapture::~DebugCapture() { platform::SetDebugListener(nullptr); }

std::vector<std::string> DebugCapture::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

}  // namespace zunar::testing
