// The template part of td_session.h.
#pragma once

#include "ui/app/wait_window.h"

namespace zunar::ui {

template <class R>
R RunWithWaitWindow(QWidget* over, std::function<R()> work) {
  if (app::Form20 != nullptr) app::Form20->doWait(over, nullptr);
  platform::AsyncCall<R> call = platform::StartAsync<R>(std::move(work));
  platform::WaitPumpingEvents(call);
  if (app::Form20 != nullptr) app::Form20->hide();
  if (over != nullptr) {
    over->setEnabled(true);
    over->raise();
    over->activateWindow();
  }
  if constexpr (!std::is_void_v<R>) {
    auto result = call.Result();
    return result ? std::move(*result) : R{};
  }
}

}  // namespace zunar::ui
