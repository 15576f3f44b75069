#include "platform/debug_sink.h"

#include <memory>
#include <mutex>

namespace zunar::platform {
namespace {
std::mutex g_mutex;
std::shared_ptr<const DebugListener> g_listener;
}  // namespace

void SetDebugListener(DebugListener listener) {
  auto next = listener ? std::make_shared<const DebugListener>(std::move(listener)) : nullptr;
  std::lock_guard lock(g_mutex);
  g_listener = std::move(next);
}

void EmitDebugMessage(const std::string& message) {
  std::shared_ptr<const DebugListener> listener;
  {
    std::lock_guard lock(g_mutex);
    listener = g_listener;
  }
  // Called outside the lock: the listener may hand the text to another thread.
  if (listener) (*listener)(message);
}

}  // namespace zunar::platform
