#include "ui/common/modal.h"

#include <QApplication>
#include <QDialog>

#include "ui/common/main_window.h"

namespace zunar::ui {

QList<QPointer<QWidget>> DisableProcessWindows(QWidget* activeWindow) {
  QList<QPointer<QWidget>> disabled;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == activeWindow || !w->isWindow() || !w->isVisible() || !w->isEnabled()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    w->setEnabled(false);
    disabled.append(w);
  }
  return disabled;
}

void EnableWindows(const QList<QPointer<QWidget>>& windows) {
  for (const QPointer<QWidget>& w : windows) {
    if (w) w->setEnabled(true);
  }
}

int FormShowModal(QDialog* form) {
  // Before the other windows are disabled and before the form's own modality counts.
  StayAboveOpener(form);
  const QList<QPointer<QWidget>> disabled = DisableProcessWindows(form);
  struct Restore {
    const QList<QPointer<QWidget>>& windows;
    ~Restore() { EnableWindows(windows); }
  } restore{disabled};
  return form->exec();
}

}  // namespace zunar::ui
