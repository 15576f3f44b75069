// The application's main window (the first window created), which dialogs centre on and which the
// wait window disables when no other window is named.
#pragma once

#include <QWidget>

namespace zunar::ui {

void SetMainWindow(QWidget* window);
QWidget* MainWindow();

// Centres `window` on the main window, or on its screen when there is no visible main window.
void CentreOnMainWindow(QWidget* window);

// Keeps `window` above the main window without making it a child (a disabled main window would
// otherwise disable it too).
void StayAboveMainWindow(QWidget* window);

}  // namespace zunar::ui
