// The template part of td_session.h.
#pragma once

#include "ui/app/wait_call.h"

namespace zunar::ui {

template <class R>
R RunWithWaitWindow(QWidget* over, std::function<R()> work) {
  auto result = RunUnderWaitWindow<R>(over, std::move(work));
  if constexpr (!std::is_void_v<R>) return result ? std::move(*result) : R{};
}

}  // namespace zunar::ui
