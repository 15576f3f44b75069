#include "ui/common/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/common/transient_hint.h"

namespace zunar::ui {
namespace {
QPointer<QWidget> g_mainWindow;
}

void SetMainWindow(QWidget* window) { g_mainWindow = window; }

QWidget* MainWindow() { return g_mainWindow.data(); }

void CentreOnMainWindow(QWidget* window) {
  QRect area;
  if (g_mainWindow && g_mainWindow->isVisible() && g_mainWindow != window) {
    area = g_mainWindow->frameGeometry();
  } else if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  window->move(frame.topLeft());
}

namespace {

// Keeps each window that stays above another transient for it while either of the two is given a
// new native window. Qt re-creates a top-level window when its first web view starts rendering
// (the main window at the panel's first answer or the start page's first load, a dialog at its
// first page): a window then shows again with a hint naming no window (Qt's group leader, which
// keeps nothing above), and a window above the re-created one names a window that is gone while
// the new one is mapped over it.
class TransientKeeper : public QObject {
 public:
  static TransientKeeper& Instance() {
    static TransientKeeper* keeper = new TransientKeeper;
    return *keeper;
  }

  void keep(QWidget* window, QWidget* opener) {
    prune();
    // Last opened last: repaired in this order, windows opened over others end above them.
    pairs_.removeIf([window](const Pair& pair) { return pair.window == window; });
    pairs_.append(Pair{window, opener});
    watch(window);
    watch(opener);
    // The native windows made here are the first ones, not replacements.
    attaching_ = true;
    attach(window, opener);
    attaching_ = false;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Sent with the new native window, before Qt maps it (and with none when it is destroyed).
    if (event->type() == QEvent::WinIdChange && !attaching_ && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->internalWinId() != 0) {
      auto* widget = static_cast<QWidget*>(watched);
      bool involved = false;
      for (const Pair& pair : pairs_) {
        if (pair.window == widget && pair.opener) {
          // So that Qt writes the hint itself when it maps the new window.
          attach(pair.window, pair.opener, false);
          involved = true;
        }
        if (pair.opener == widget) involved = true;
      }
      if (involved) scheduleRepair();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  struct Pair {
    QPointer<QWidget> window;
    QPointer<QWidget> opener;
  };

  void prune() {
    pairs_.removeIf([](const Pair& pair) { return !pair.window || !pair.opener; });
  }

  void watch(QWidget* widget) {
    // Installing twice would filter twice; removing first keeps one.
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
  }

  // `create`: gives the two their native windows first (the window is about to be shown).
  static void attach(QWidget* window, QWidget* opener, bool create = true) {
    if (create) {
      window->winId();
      opener->winId();
    }
    QWindow* handle = window->windowHandle();
    if (handle && opener->windowHandle() && handle != opener->windowHandle())
      handle->setTransientParent(opener->windowHandle());
  }

  // Once the new native windows are mapped (the window manager knows a window only then), every
  // showing window names its opener again and goes back above it, in the order they opened.
  void scheduleRepair() {
    repairTries_ = 0;
    if (repairTimer_ == nullptr) {
      repairTimer_ = new QTimer(this);
      repairTimer_->setInterval(50);
      connect(repairTimer_, &QTimer::timeout, this, &TransientKeeper::repairWhenMapped);
    }
    repairTimer_->start();
  }

  void repairWhenMapped() {
    prune();
    bool waiting = false;
    for (const Pair& pair : pairs_) {
      if (!pair.window->isVisible() || !pair.opener->isVisible()) continue;
      const QWindow* a = pair.window->windowHandle();
      const QWindow* b = pair.opener->windowHandle();
      if (!a || !b || !a->isExposed() || !b->isExposed()) waiting = true;
    }
    if (waiting && ++repairTries_ < 100) return;
    repairTimer_->stop();
    for (const Pair& pair : pairs_) {
      if (!pair.window->isVisible() || !pair.opener->isVisible()) continue;
      attach(pair.window, pair.opener, false);
      WriteTransientHint(pair.window, pair.opener);
      pair.window->raise();
    }
    // A new main window takes the activation from the modal window the user works in.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* active = QApplication::activeWindow();
    if (modal && modal->isVisible() && (active == nullptr || active == MainWindow())) modal->activateWindow();
  }

  QList<Pair> pairs_;
  bool attaching_ = false;
  QTimer* repairTimer_ = nullptr;
  int repairTries_ = 0;
};

// The window `window` opens over: the modal window of the program that shows, otherwise the main
// window.
QWidget* OpenerOf(QWidget* window) {
  QWidget* opener = QApplication::activeModalWidget();
  if (opener == window || (opener && !opener->isVisible())) opener = nullptr;
  if (!opener && g_mainWindow && g_mainWindow != window && g_mainWindow->isVisible()) opener = g_mainWindow;
  return opener ? opener->window() : nullptr;
}

}  // namespace

void StayAboveOpener(QWidget* window) {
  if (window == nullptr || !window->isWindow()) return;
  StayAbove(window, OpenerOf(window));
}

void StayAbove(QWidget* window, QWidget* opener) {
  if (window == nullptr || opener == nullptr || !window->isWindow()) return;
  opener = opener->window();
  if (opener == window) return;
  TransientKeeper::Instance().keep(window, opener);
}

namespace {
bool ModalShowingOver(const QWidget* window) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != window->window();
}
}  // namespace

void RaiseUnlessModalShowing(QWidget* window) {
  if (window == nullptr || ModalShowingOver(window)) return;
  window->raise();
}

void BringForwardUnlessModalShowing(QWidget* window) {
  if (window == nullptr || ModalShowingOver(window)) return;
  window->raise();
  window->activateWindow();
}

}  // namespace zunar::ui
