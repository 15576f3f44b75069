// Waits that keep the windows alive.
#pragma once

namespace zunar::ui {

// Processes window events for `ms` milliseconds.
void WaitProcessingEvents(int ms);

}  // namespace zunar::ui
