#include "ui/product/photo_enlarged_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace zunar::ui {

TFormPhoto_View::TFormPhoto_View(const QPixmap& picture, QWidget* parent)
    : QDialog(parent), Picture(new QLabel(this)) {
  setObjectName(QStringLiteral("FormPhoto_View"));
  Picture->setObjectName(QStringLiteral("Picture"));
  Picture->setPixmap(picture);
  Picture->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Picture);
  setFixedSize(picture.width() + 20, picture.height() + 32);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->availableGeometry();
    move(desktop.center() - QPoint(width() / 2, height() / 2));
  }
}

}  // namespace zunar::ui
