#include "platform/async_call.h"

#include "platform/debug_sink.h"

namespace zunar::platform {
namespace {

thread_local StopFlag callStop;

std::mutex& WaitStopMutex() {
  static std::mutex mutex;
  return mutex;
}

StopFlag& WaitStop() {
  static StopFlag flag;
  return flag;
}

}  // namespace

namespace detail {

void WriteCallMarker(const std::string& text) { EmitDebugMessage(text); }

CallStopScope::CallStopScope(std::shared_ptr<const std::atomic<bool>> flag) : previous_(std::move(callStop)) {
  callStop = std::move(flag);
}

CallStopScope::~CallStopScope() { callStop = std::move(previous_); }

}  // namespace detail

void SetWaitStopFlag(StopFlag flag) {
  std::lock_guard lock(WaitStopMutex());
  WaitStop() = std::move(flag);
}

StopFlag WaitStopFlag() {
  std::lock_guard lock(WaitStopMutex());
  return WaitStop();
}

const StopFlag& CallStopFlag() { return callStop; }

}  // namespace zunar::platform
