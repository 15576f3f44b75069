#include "ui/common/main_window.h"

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

void StayAboveMainWindow(QWidget* window) {
  if (!g_mainWindow || g_mainWindow == window) return;
  window->winId();
  g_mainWindow->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(g_mainWindow->windowHandle());
}

}  // namespace zunar::ui
