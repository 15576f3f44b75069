// TFormPhoto_View: an enlarged picture in a plain window, 20 pixels wider and 32 pixels taller than
// the picture, centred on the desktop, closed by Esc.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

namespace zunar::ui {

class TFormPhoto_View : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPhoto_View(const QPixmap& picture, QWidget* parent = nullptr);

  QLabel* Picture;
};

}  // namespace zunar::ui
