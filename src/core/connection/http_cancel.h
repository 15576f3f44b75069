// Lets a waiting user stop an action that talks to a server. While a TCancelScope lives on a
// thread, every HTTP exchange that thread makes ends within about a second of the flag being set,
// as a transport failure; a flag set before the exchange stops it at once.
#pragma once

#include <atomic>
#include <memory>

namespace zunar::connection {

using CancelFlag = std::shared_ptr<const std::atomic<bool>>;

class TCancelScope {
 public:
  explicit TCancelScope(CancelFlag flag);
  ~TCancelScope();
  TCancelScope(const TCancelScope&) = delete;
  TCancelScope& operator=(const TCancelScope&) = delete;

 private:
  CancelFlag previous_;
};

// The flag of the innermost scope on this thread; outside a scope, the stop flag that the call
// running on this worker took along from the wait window (platform::CallStopFlag), if any.
const CancelFlag& CurrentCancelFlag();

}  // namespace zunar::connection
