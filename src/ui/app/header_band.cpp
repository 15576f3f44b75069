#include "ui/app/header_band.h"

#include <QLinearGradient>
#include <QPainter>

namespace zunar::app {

THeaderBand::THeaderBand(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("MainHeader")); }

void THeaderBand::setPlainWidth(int width) {
  plainWidth_ = width;
  update();
}

void THeaderBand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  const int fadeEnd = std::max(0, w - plainWidth_);
  const int fadeStart = std::max(0, fadeEnd - kFadeWidth);
  p.fillRect(rect(), plain_);
  QLinearGradient band(0, 0, fadeStart, 0);
  band.setColorAt(0, band_);
  band.setColorAt(1, bandEnd_);
  p.fillRect(QRect(0, 0, fadeStart, h), band);
  QLinearGradient fade(fadeStart, 0, fadeEnd, 0);
  fade.setColorAt(0, bandEnd_);
  fade.setColorAt(1, plain_);
  p.fillRect(QRect(fadeStart, 0, fadeEnd - fadeStart, h), fade);
  // A thin rule closes the band towards the pages.
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(0, h - 1, w, h - 1);
}

void THeaderPicture::paintEvent(QPaintEvent* event) {
  const QPixmap picture = pixmap();
  if (picture.isNull()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  const QSize size = picture.deviceIndependentSize().toSize();
  QRect target(QPoint(0, 0), size);
  target.moveCenter(rect().center());
  p.drawPixmap(target, picture);
}

}  // namespace zunar::app
