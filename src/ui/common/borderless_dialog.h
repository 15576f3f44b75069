// Base of the client's dialogs: no system caption bar but a thick frame that resizes the window, a
// one-tab title bar that carries the title and drags the window, centred on the main window when
// shown. Subclasses put their controls into contentArea().
//
// Dialogs are top-level windows without a parent widget, so that disabling another window (the
// modal helper does) never disables them.
#pragma once

#include <QColor>
#include <QDialog>

#include "ui/common/title_tab_bar.h"

namespace zunar::ui {

class BorderlessDialog : public QDialog {
  Q_OBJECT
  Q_PROPERTY(QColor frameColor READ frameColor WRITE setFrameColor)
 public:
  explicit BorderlessDialog(QWidget* parent = nullptr);

  // The title tab's caption (the window title follows it, for the task bar).
  void setTitleCaption(const QString& caption);
  QString titleCaption() const { return titleBar_->caption(); }
  TitleTabBar* titleBar() const { return titleBar_; }

  // Where subclasses put their layout.
  QWidget* contentArea() const { return content_; }

  // Whether Esc closes the window (with reject()); on by default.
  void setEscapeCloses(bool closes) { escapeCloses_ = closes; }

  QColor frameColor() const { return frameColor_; }
  void setFrameColor(const QColor& color);

  static constexpr int kFrameWidth = 5;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  Qt::Edges edgesAt(const QPoint& pos) const;
  void resizeTo(const QPoint& globalPos);

  TitleTabBar* titleBar_;
  QWidget* content_;
  QColor frameColor_{0x24, 0x54, 0x8a};
  bool escapeCloses_ = true;
  bool placed_ = false;
  Qt::Edges resizing_;
  QRect startGeometry_;
  QPoint startPos_;
};

}  // namespace zunar::ui
