#include "core/connection/http_cancel.h"

#include "platform/async_call.h"

namespace zunar::connection {
namespace {
thread_local CancelFlag currentFlag;
}

TCancelScope::TCancelScope(CancelFlag flag) : previous_(std::move(currentFlag)) { currentFlag = std::move(flag); }

TCancelScope::~TCancelScope() { currentFlag = std::move(previous_); }

const CancelFlag& CurrentCancelFlag() { return currentFlag ? currentFlag : platform::CallStopFlag(); }

}  // namespace zunar::connection
