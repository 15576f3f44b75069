// The hint by which a window manager keeps a window above the window it belongs to (X11:
// WM_TRANSIENT_FOR). Qt writes it only when it maps a window; a window that already shows needs it
// written anew when the window it belongs to has been given a new native window.
#pragma once

class QWidget;

namespace zunar::ui {

// Names `owner`'s native window in the hint of `window`'s native window, where the platform keeps
// such a hint (X11); elsewhere does nothing. Both must have native windows.
void WriteTransientHint(QWidget* window, QWidget* owner);

}  // namespace zunar::ui
