// TForm8: the splash picture ".\img\splash.png", faded in from white over 51 ticks of 30 ms,
// held 400 ms and closed. Without the picture nothing is shown and the splash is done at once.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace zunar::app {

class TForm8 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm8(QString picturePath = QStringLiteral("img/splash.png"), QWidget* parent = nullptr);

  // Enables the 30 ms timer; the first tick shows the window if the picture exists.
  void start();
  // The splash has ended (closed, or never shown for want of a picture).
  bool done() const { return done_; }

  int alpha = 255;  // opacity of the white band over the picture

  static constexpr int kTickMs = 30;
  static constexpr int kStep = 5;
  static constexpr int kHoldMs = 400;

  // One timer tick (public so tests can step the fade).
  void tick();

 signals:
  void finished();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void finish();
  QString picturePath_;
  QImage picture_;
  QImage frame_;
  QTimer timer_;
  bool done_ = false;
};

// The picture after `alpha`: a white band of opacity alpha over its middle, picture width + 10
// pixels thick, drawn across the whole width.
QImage SplashFrame(const QImage& picture, int alpha);

}  // namespace zunar::app
