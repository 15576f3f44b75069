// Runs one step of a user action on a worker under the wait window: the windows keep painting and
// answering, the window below the spinner is disabled, and Esc on the spinner ends the wait at once.
// A cancelled step's HTTP exchanges stop soon after (see http_cancel.h); what it would have
// returned is dropped. The keyboard focus is where it was before the wait.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "core/connection/http_cancel.h"
#include "platform/async_call.h"
#include "ui/app/wait_window.h"
#include "ui/common/main_window.h"

namespace zunar::ui {

// How many of these waits are running now (nested ones each count).
inline int& RunningWaits() {
  static int running = 0;
  return running;
}

// The value of `work`; empty when the user cancelled or the work threw.
template <class R>
std::optional<platform::detail::StoredResult<R>> RunUnderWaitWindow(QWidget* over, std::function<R()> work) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  const QPointer<QWidget> focused = QApplication::focusWidget();
  app::TForm20* wait = app::Form20;
  // A wait that starts while another one runs (from the events that one processes) shares its
  // spinner: Esc stops both, and the spinner and the disabled window stay until the outer one ends.
  const bool nested = RunningWaits() > 0;
  std::function<void()> outerStop;
  QPointer<QWidget> outerParent;
  if (wait != nullptr) {
    if (nested) {
      outerStop = wait->Thread;
      outerParent = wait->fParentForm;
    }
    wait->doWait(over, nullptr);
    wait->Thread = [cancel, outerStop] {
      cancel->store(true);
      if (outerStop) outerStop();
    };
  }
  platform::AsyncCall<R> call = platform::StartAsync<R>([cancel, work = std::move(work)]() -> R {
    const connection::TCancelScope scope(cancel);
    return work();
  });
  ++RunningWaits();
  while (!call.WaitFor(std::chrono::milliseconds(1)) && !cancel->load())
    platform::Events().ProcessEvents(std::chrono::milliseconds(20));
  --RunningWaits();
  if (wait != nullptr && app::Form20 == wait) {
    if (nested) {
      wait->Thread = outerStop;
      wait->fParentForm = outerParent;
    } else {
      wait->Thread = nullptr;
      wait->hide();
    }
  }
  if (over != nullptr && !nested) {
    over->setEnabled(true);
    // Never over a modal window that opened meanwhile (the panel's refresh stands over the main window).
    ui::BringForwardUnlessModalShowing(over);
  }
  if (focused && focused->isVisible() && focused->isEnabled()) focused->setFocus(Qt::OtherFocusReason);
  // Cancelled: the worker ends on its own. Esc ends its exchange as a transport failure, which
  // may come back before this point; it must not be reported as one.
  if (cancel->load() || !call.Finished()) return std::nullopt;
  return call.Result();
}

}  // namespace zunar::ui
