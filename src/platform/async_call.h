// The async-call pattern of the server calls: the work runs on a pool worker while the caller waits
// in a loop that keeps processing window events, so the windows stay alive but the caller's own code
// does not go on until the call has finished.
//
// A server call routine is then a few lines:
//
//     int AsyncSqlCall_DOS(...) {
//       return platform::RunCall<int>("DOS", [&] { ...build, post, apply inside a section...; }, 500);
//     }
//
// RunCall writes "AsyncSqlCall_DOS:Start" and ":Stop" to the debug window around the call.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/main_thread.h"
#include "platform/worker_pool.h"

namespace zunar::platform {

namespace detail {
template <class R>
using StoredResult = std::conditional_t<std::is_void_v<R>, std::monostate, R>;

template <class R>
struct CallState {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
  std::optional<StoredResult<R>> result;  // empty when the work threw
  std::string error;                      // what() of the exception, if any
};

// Writes a start or stop marker to the debug window.
void WriteCallMarker(const std::string& text);

// Makes `flag` the call stop flag of this thread while it lives.
class CallStopScope {
 public:
  explicit CallStopScope(std::shared_ptr<const std::atomic<bool>> flag);
  ~CallStopScope();
  CallStopScope(const CallStopScope&) = delete;
  CallStopScope& operator=(const CallStopScope&) = delete;

 private:
  std::shared_ptr<const std::atomic<bool>> previous_;
};
}  // namespace detail

using StopFlag = std::shared_ptr<const std::atomic<bool>>;

// The stop flag that calls started from now on take along to their worker: the wait window sets
// it while it shows, so that Esc on it ends the HTTP exchanges of whatever call it stands over.
void SetWaitStopFlag(StopFlag flag);
StopFlag WaitStopFlag();

// On a worker: the stop flag its call took along (empty outside a call or without one).
const StopFlag& CallStopFlag();

// Handle to one running call.
template <class R>
class AsyncCall {
 public:
  AsyncCall() = default;
  explicit AsyncCall(std::shared_ptr<detail::CallState<R>> state) : state_(std::move(state)) {}

  bool valid() const { return state_ != nullptr; }

  bool Finished() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished;
  }

  // Waits up to `timeout` for the end of the call; true when it has finished.
  bool WaitFor(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->done.wait_for(lock, timeout, [&] { return state_->finished; });
  }

  // True when the work ended by an exception (nothing was stored).
  bool Failed() const {
    std::lock_guard lock(state_->mutex);
    return state_->finished && !state_->result.has_value();
  }

  std::string Error() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }

  // The value the work returned; empty before the end or after an exception.
  std::optional<detail::StoredResult<R>> Result() const {
    std::lock_guard lock(state_->mutex);
    return state_->result;
  }

 private:
  std::shared_ptr<detail::CallState<R>> state_;
};

// Starts `work` on a worker of `pool`.
template <class R>
AsyncCall<R> StartAsync(std::function<R()> work, WorkerPool& pool = WorkerPool::Shared()) {
  auto state = std::make_shared<detail::CallState<R>>();
  pool.Post([state, work = std::move(work), stop = WaitStopFlag()]() mutable {
    const detail::CallStopScope stopScope(stop);
    std::optional<detail::StoredResult<R>> result;
    std::string error;
    try {
      if constexpr (std::is_void_v<R>) {
        work();
        result.emplace();
      } else {
        result.emplace(work());
      }
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "unknown exception";
    }
    {
      std::lock_guard lock(state->mutex);
      state->result = std::move(result);
      state->error = std::move(error);
      state->finished = true;
    }
    state->done.notify_all();
    Events().Wake();  // the caller's wait loop need not sit out its timeout
  });
  return AsyncCall<R>(std::move(state));
}

// The caller's wait loop: processes events until the call has finished.
template <class R>
void WaitPumpingEvents(const AsyncCall<R>& call) {
  // The short wait on the call also keeps a pump that returns at once from spinning the processor.
  while (!call.WaitFor(std::chrono::milliseconds(1))) {
    Events().ProcessEvents(std::chrono::milliseconds(20));
  }
}

// The whole calling pattern: start marker, work on the pool, wait loop, stop marker. Returns what the
// work returned, or `onFailure` when the work threw. `stopMarker` is "Stop" or "Finished".
template <class R>
R RunCall(const std::string& name, std::function<R()> work,
          detail::StoredResult<R> onFailure = {}, const std::string& stopMarker = "Stop") {
  detail::WriteCallMarker("AsyncSqlCall_" + name + ":Start");
  AsyncCall<R> call = StartAsync<R>(std::move(work));
  WaitPumpingEvents(call);
  detail::WriteCallMarker("AsyncSqlCall_" + name + ":" + stopMarker);
  if constexpr (std::is_void_v<R>) {
    (void)onFailure;
    return;
  } else {
    auto result = call.Result();
    return result ? std::move(*result) : std::move(onFailure);
  }
}

}  // namespace zunar::platform
