// Runs one step of a user action on a worker under the wait window: the windows keep painting and
// answering, the window below the spinner is disabled, no other action starts (input_hold.h), and
// Esc ends the wait at once. A cancelled step's HTTP exchanges stop soon after (see
// http_cancel.h); what it would have returned is dropped. The keyboard focus is where it was
// before the wait.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/connection/http_cancel.h"
#include "platform/async_call.h"
#include "ui/app/wait_window.h"
#include "ui/common/main_window.h"

namespace zunar::ui {

// How many wait scopes are open now (nested ones each count).
inline int& RunningWaits() {
  static int running = 0;
  return running;
}

// The wait window over `over` (empty: the main window) for as long as the scope lives; Esc sets
// `stopFlag()`. A scope opened while another one is open (by the work of the outer one) shares its
// spinner: Esc stops both, and the spinner and the disabled window stay until the outer one ends.
class TWaitScope {
 public:
  explicit TWaitScope(QWidget* over)
      : over_(over), stop_(std::make_shared<std::atomic<bool>>(false)), focused_(QApplication::focusWidget()),
        wait_(app::Form20), nested_(RunningWaits() > 0) {
    if (wait_ != nullptr) {
      if (nested_) {
        outerStop_ = wait_->Thread;
        outerParent_ = wait_->fParentForm;
      }
      wait_->doWait(over, nullptr);
      wait_->Thread = [stop = stop_, outerStop = outerStop_] {
        stop->store(true);
        if (outerStop) outerStop();
      };
    }
    ++RunningWaits();
  }

  ~TWaitScope() {
    --RunningWaits();
    if (wait_ != nullptr && app::Form20 == wait_) {
      if (nested_) {
        wait_->Thread = outerStop_;
        wait_->fParentForm = outerParent_;
      } else {
        wait_->Thread = nullptr;
        wait_->hide();
      }
    }
    if (over_ && !nested_) {
      over_->setEnabled(true);
      // Never over a modal window that opened meanwhile (the panel's refresh stands over the main window).
      ui::BringForwardUnlessModalShowing(over_);
    }
    if (focused_ && focused_->isVisible() && focused_->isEnabled()) focused_->setFocus(Qt::OtherFocusReason);
  }

  TWaitScope(const TWaitScope&) = delete;
  TWaitScope& operator=(const TWaitScope&) = delete;

  // Set by Esc; the flag a worker's HTTP exchanges watch.
  const std::shared_ptr<std::atomic<bool>>& stopFlag() const { return stop_; }
  bool stopped() const { return stop_->load(); }

 private:
  QPointer<QWidget> over_;
  std::shared_ptr<std::atomic<bool>> stop_;
  QPointer<QWidget> focused_;
  QPointer<app::TForm20> wait_;
  bool nested_;
  std::function<void()> outerStop_;
  QPointer<QWidget> outerParent_;
};

// The value of `work`; empty when the user cancelled or the work threw.
template <class R>
std::optional<platform::detail::StoredResult<R>> RunUnderWaitWindow(QWidget* over, std::function<R()> work) {
  const TWaitScope scope(over);
  platform::AsyncCall<R> call = platform::StartAsync<R>([cancel = scope.stopFlag(), work = std::move(work)]() -> R {
    const connection::TCancelScope cancelScope(cancel);
    return work();
  });
  while (!call.WaitFor(std::chrono::milliseconds(1)) && !scope.stopped())
    platform::Events().ProcessEvents(std::chrono::milliseconds(20));
  // Cancelled: the worker ends on its own. Esc ends its exchange as a transport failure, which
  // may come back before this point; it must not be reported as one.
  if (scope.stopped() || !call.Finished()) return std::nullopt;
  return call.Result();
}

// The same for a server call that the debug window names as RunCall does:
// "AsyncSqlCall_<name>:Start" before it and ":Stop" after it.
template <class R>
std::optional<platform::detail::StoredResult<R>> RunCallUnderWaitWindow(QWidget* over, const std::string& name,
                                                                        std::function<R()> work) {
  platform::detail::WriteCallMarker("AsyncSqlCall_" + name + ":Start");
  auto result = RunUnderWaitWindow<R>(over, std::move(work));
  platform::detail::WriteCallMarker("AsyncSqlCall_" + name + ":Stop");
  return result;
}

}  // namespace zunar::ui
