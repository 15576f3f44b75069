// While the wait window shows, no action of any window starts: the user's mouse, wheel, key and
// shortcut input to the windows that were open when the wait began is held back, HTML views drop
// the submits and clicks that reach them meanwhile, and timers hand their actions to AfterWaits.
// Esc pressed anywhere ends the wait as Esc on the spinner does. A window that opens during the
// wait (a message box) takes input as usual, so it can never stand unanswerable behind the hold.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>

namespace zunar::app {

class TInputHold : public QObject {
 public:
  // `waitWindow` takes input; `onEscape` runs for Esc pressed in any other window.
  TInputHold(QWidget* waitWindow, std::function<void()> onEscape);
  ~TInputHold() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool takesInput(QObject* receiver) const;

  QPointer<QWidget> waitWindow_;
  std::function<void()> onEscape_;
  QSet<QWidget*> heldWindows_;  // the top-level windows shown when the hold began
};

// True while a hold is on (the wait window shows).
bool InputHeld();

// Runs `action` now when no wait runs; otherwise once the last wait has ended (dropped when
// `context` is gone by then). Actions that timers start go through here.
void AfterWaits(QObject* context, std::function<void()> action);

}  // namespace zunar::app
