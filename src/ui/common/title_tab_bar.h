// The one-tab title bar: a strip whose single tab carries the window's title. Pressing the strip or
// the tab with the left mouse button drags the window it belongs to. An optional close button sits
// at the right end.
#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

class QTabBar;
class QToolButton;

namespace zunar::ui {

class TitleTabBar : public QWidget {
  Q_OBJECT
 public:
  explicit TitleTabBar(QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const;
  QTabBar* tabBar() const { return tabs_; }

  // Shows a close button at the right that emits closeClicked.
  void setCloseButtonVisible(bool visible);
  QToolButton* closeButton() const { return close_; }

 signals:
  void closeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool beginDrag(const QPoint& globalPos);
  void dragTo(const QPoint& globalPos);

  QTabBar* tabs_;
  QToolButton* close_;
  bool dragging_ = false;
  QPoint dragOffset_;  // press position relative to the window's top-left corner
};

// The fill colour the active theme gives title bars (read from a rendered strip, so a replacing
// style sheet is honoured).
QColor TitleStripFillColour();

}  // namespace zunar::ui
