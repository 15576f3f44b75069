// TForm20: the wait window, a small spinner shown over a window while a server call runs. While it
// shows, the window it stands over (`fParentForm`, or the main window) is disabled. Given a running
// call it hides itself when the call has finished; otherwise its owner hides it. Esc sets `cancel`
// and asks a registered worker to stop; the HTTP exchanges of calls started while it shows end
// too. While it shows, the other windows' input is held back (see input_hold.h), and Esc pressed
// in any of them counts as Esc here.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

#include "platform/async_call.h"

namespace zunar::app {

class TInputHold;

class TForm20 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm20(QWidget* parent = nullptr);
  ~TForm20() override;

  int activ = 0;        // the highlighted spoke, 0 to 15
  bool cancel = false;  // Esc was pressed
  // Asks the worker of the running call to stop; set by callers that can stop their worker.
  std::function<void()> Thread;
  QPointer<QWidget> fParentForm;  // the window disabled while this one shows; empty: main window
  std::function<bool()> fasync;   // true once the call has finished; empty: no call to follow

  // Shows the window over `parentForm` (empty: the main window) until `finished` returns true.
  void doWait(QWidget* parentForm, std::function<bool()> finished);
  template <class R>
  void doWait(QWidget* parentForm, const platform::AsyncCall<R>& call) {
    doWait(parentForm, [call] { return call.Finished(); });
  }

  static constexpr int kSpokes = 16;
  static constexpr int kTickMs = 30;

  // One timer tick: advances the spinner and follows the call.
  void tick();

  // What Esc does: `cancel` := true and a registered worker is asked to stop.
  void escape();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* disabledWindow() const;
  QTimer timer_;
  QPointer<QWidget> disabled_;
  QPointer<QWidget> activeBefore_;  // the window that was active when this one showed
  QPointer<QWidget> focusBefore_;   // the widget that had the focus then
  std::unique_ptr<TInputHold> hold_;
  std::shared_ptr<std::atomic<bool>> stop_;  // the calls' stop flag while this window shows
};

// The wait window of the running program (created at start-up).
extern TForm20* Form20;

}  // namespace zunar::app
