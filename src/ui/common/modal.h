// Modal windows: a modal window disables every other window of the process while it shows and
// enables again exactly those it disabled. Results use the values the client's dialogs return.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QDialog;

namespace zunar::ui {

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Disables the visible and enabled top-level windows of the process other than `activeWindow`;
// returns the windows it disabled.
QList<QPointer<QWidget>> DisableProcessWindows(QWidget* activeWindow);

// Enables again the windows that DisableProcessWindows returned (those still alive).
void EnableWindows(const QList<QPointer<QWidget>>& windows);

// Disables the other windows, shows `form` modally, transient for the window it opens over (see
// StayAboveOpener), and enables again exactly the windows it disabled, also when showing fails.
// Returns the modal result.
int FormShowModal(QDialog* form);

}  // namespace zunar::ui
