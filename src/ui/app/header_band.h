// The main window's header band: a colour band on the left that fades into a plain area on the
// right, where the TecDoc picture and the logo stand. The colours can be set from the style sheet
// (qproperty-bandColor and friends).
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

namespace zunar::app {

class THeaderBand : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor)
  Q_PROPERTY(QColor bandEndColor READ bandEndColor WRITE setBandEndColor)
  Q_PROPERTY(QColor plainColor READ plainColor WRITE setPlainColor)
 public:
  explicit THeaderBand(QWidget* parent = nullptr);

  // Width of the plain area at the right end (the pictures).
  void setPlainWidth(int width);

  QColor bandColor() const { return band_; }
  void setBandColor(const QColor& c) { band_ = c; update(); }
  QColor bandEndColor() const { return bandEnd_; }
  void setBandEndColor(const QColor& c) { bandEnd_ = c; update(); }
  QColor plainColor() const { return plain_; }
  void setPlainColor(const QColor& c) { plain_ = c; update(); }

  static constexpr int kFadeWidth = 160;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor band_{0x1b, 0x42, 0x6d};
  QColor bandEnd_{0x2f, 0x6d, 0xb0};
  QColor plain_{Qt::white};
  int plainWidth_ = 0;
};

// A picture of the header (logo, TecDoc sign): drawn as it is also while a modal window has
// disabled the main window, where a label would grey it out.
class THeaderPicture : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunar::app
