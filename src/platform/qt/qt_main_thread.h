// Main-thread sections and the wait loop's event pump on the Qt event loop: a worker's section is
// queued to the GUI thread with Qt::BlockingQueuedConnection, and waiting loops process window
// events, so windows repaint, timers fire and queued sections run while a call is under way.
#pragma once

#include "platform/main_thread.h"

namespace zunar::platform {

class QtMainThread : public MainThreadSections, public EventPump {
 public:
  void RunOnMainThread(const std::function<void()>& section) override;
  bool IsMainThread() const override;
  void ProcessEvents(std::chrono::milliseconds maxWait) override;
  void Wake() override;

  // Makes this pair the process-wide one (call on the GUI thread once the QApplication exists).
  static void Install();
};

}  // namespace zunar::platform
