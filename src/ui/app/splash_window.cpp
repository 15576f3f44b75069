#include "ui/app/splash_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace zunar::app {

TForm8::TForm8(QString picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      picturePath_(std::move(picturePath)) {
  setObjectName(QStringLiteral("Form8"));
  setAttribute(Qt::WA_TranslucentBackground);
  timer_.setSingleShot(true);
  timer_.setInterval(kTickMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TForm8::tick);
}

// The picture's fuchsia pixels are see-through, as in the splash pictures made for the client.
static QImage FuchsiaTransparent(const QImage& picture) {
  QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0x00FFFFFF) == 0x00FF00FF) line[x] = 0;
    }
  }
  return image;
}

void TForm8::start() { timer_.start(); }

QImage SplashFrame(const QImage& picture, int alpha) {
  QImage frame = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&frame);
  QPen band(QColor(255, 255, 255, alpha), frame.width() + 10);
  band.setCapStyle(Qt::FlatCap);
  p.setPen(band);
  const qreal middle = frame.height() / 2.0;
  p.drawLine(QPointF(0, middle), QPointF(frame.width(), middle));
  return frame;
}

void TForm8::tick() {
  timer_.stop();
  if (done_) return;
  if (!QFile::exists(picturePath_)) {
    finish();
    return;
  }
  if (picture_.isNull()) {
    if (!picture_.load(picturePath_)) {
      finish();
      return;
    }
    picture_ = FuchsiaTransparent(picture_);
  }
  if (alpha == 255) {
    setFixedSize(picture_.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect desk = screen->geometry();
      move(desk.x() + (desk.width() - width()) / 2, desk.y() + (desk.height() - height()) / 2);
    }
    show();
    raise();
  }
  alpha = std::max(0, alpha - kStep);
  frame_ = SplashFrame(picture_, alpha);
  repaint();
  if (alpha != 0) {
    timer_.start();
  } else {
    QTimer::singleShot(kHoldMs, this, &TForm8::finish);
  }
}

void TForm8::paintEvent(QPaintEvent*) {
  if (frame_.isNull()) return;
  QPainter p(this);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, frame_);
}

void TForm8::finish() {
  if (done_) return;
  done_ = true;
  close();
  emit finished();
}

}  // namespace zunar::app
