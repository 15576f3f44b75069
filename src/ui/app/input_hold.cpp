#include "ui/app/input_hold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>
#include <vector>

namespace zunar::app {
namespace {

int& Holds() {
  static int holds = 0;
  return holds;
}

struct PendingAction {
  QPointer<QObject> context;
  bool hadContext = false;
  std::function<void()> action;
};

std::vector<PendingAction>& Pending() {
  static std::vector<PendingAction> pending;
  return pending;
}

void RunPending() {
  while (!InputHeld() && !Pending().empty()) {
    PendingAction next = std::move(Pending().front());
    Pending().erase(Pending().begin());
    if (!next.hadContext || next.context) next.action();
  }
}

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
      return true;
    default:
      return false;
  }
}

// The top-level widget that an event for `receiver` is meant for (none for a shortcut of an action
// or a window that belongs to no widget).
QWidget* WindowOf(QObject* receiver) {
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window();
  if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
    return shortcut->parentWidget() ? shortcut->parentWidget()->window() : nullptr;
  if (auto* window = qobject_cast<QWindow*>(receiver)) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->windowHandle() == window) return top;
  }
  return nullptr;
}

}  // namespace

TInputHold::TInputHold(QWidget* waitWindow, std::function<void()> onEscape)
    : waitWindow_(waitWindow), onEscape_(std::move(onEscape)) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top != waitWindow) heldWindows_.insert(top);
  ++Holds();
  QApplication::instance()->installEventFilter(this);
}

TInputHold::~TInputHold() {
  QApplication::instance()->removeEventFilter(this);
  if (--Holds() == 0 && !Pending().empty()) QTimer::singleShot(0, QApplication::instance(), &RunPending);
}

bool TInputHold::takesInput(QObject* receiver) const {
  QWidget* window = WindowOf(receiver);
  // An action's shortcut belongs to whichever window is active.
  if (window == nullptr) window = QApplication::activeWindow();
  if (window == nullptr) return false;
  if (window == waitWindow_) return true;
  return !heldWindows_.contains(window);
}

bool TInputHold::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type()) || takesInput(watched)) return false;
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();  // taken by the focus widget: no shortcut fires
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
             onEscape_) {
    onEscape_();
  }
  return true;
}

bool InputHeld() { return Holds() > 0; }

void AfterWaits(QObject* context, std::function<void()> action) {
  if (!InputHeld() && Pending().empty()) {
    action();
    return;
  }
  Pending().push_back({context, context != nullptr, std::move(action)});
  if (!InputHeld()) QTimer::singleShot(0, QApplication::instance(), &RunPending);
}

}  // namespace zunar::app
