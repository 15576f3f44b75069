#include "ui/common/transient_hint.h"

#include <QGuiApplication>
#include <QWidget>

#if defined(ZUNAR_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace zunar::ui {

void WriteTransientHint(QWidget* window, QWidget* owner) {
  if (window == nullptr || owner == nullptr) return;
#if defined(ZUNAR_HAVE_XCB)
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_window_t parent = static_cast<xcb_window_t>(owner->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parent);
  xcb_flush(connection);
#endif
}

}  // namespace zunar::ui
