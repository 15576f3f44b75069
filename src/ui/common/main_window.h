// The application's main window (the first window created), which dialogs centre on and which the
// wait window disables when no other window is named.
#pragma once

#include <QWidget>

namespace zunar::ui {

void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Centres `window` on the main window, or on its screen when there is no visible main window.
void CentreOnMainWindow(QWidget* window);

// Makes `window` transient for the window it opens over: the modal window of the program that
// shows, otherwise the main window. A window manager keeps a window above its transient parent
// only; the window is not made a child (disabling the opener would disable it too).
void StayAboveOpener(QWidget* window);

// Makes `window` transient for `opener`'s window, and keeps it so (and above it) when Qt gives
// either of the two a new native window while they show.
void StayAbove(QWidget* window, QWidget* opener);

// Raises `window` only while no modal window of the program shows: raised over the modal window,
// it would hide the one window that takes input, and the program would look frozen.
void RaiseUnlessModalShowing(QWidget* window);

// Raises and activates `window` under the same condition.
void BringForwardUnlessModalShowing(QWidget* window);

}  // namespace zunar::ui
