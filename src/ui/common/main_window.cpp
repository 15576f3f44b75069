#include "ui/common/main_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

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

void StayAboveOpener(QWidget* window) {
  if (window == nullptr || !window->isWindow()) return;
  QWidget* opener = QApplication::activeModalWidget();
  if (opener == window || (opener && !opener->isVisible())) opener = nullptr;
  if (!opener && g_mainWindow && g_mainWindow != window && g_mainWindow->isVisible()) opener = g_mainWindow;
  if (!opener) return;
  opener = opener->window();
  window->winId();
  opener->winId();
  QWindow* handle = window->windowHandle();
  if (handle && handle != opener->windowHandle()) handle->setTransientParent(opener->windowHandle());
}

void RaiseUnlessModalShowing(QWidget* window) {
  if (window == nullptr) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != window->window()) return;
  window->raise();
}

}  // namespace zunar::ui
