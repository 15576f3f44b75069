#include "ui/common/title_tab_bar.h"

#include <QHBoxLayout>
#include <QImage>
#include <QMouseEvent>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>

namespace zunar::ui {

TitleTabBar::TitleTabBar(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), close_(new QToolButton(this)) {
  setObjectName(QStringLiteral("TitleStrip"));
  setAttribute(Qt::WA_StyledBackground);
  tabs_->setObjectName(QStringLiteral("TitleTab"));
  tabs_->setDrawBase(false);
  tabs_->setExpanding(false);
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->addTab(QString());
  tabs_->installEventFilter(this);

  close_->setObjectName(QStringLiteral("TitleCloseButton"));
  close_->setText(QStringLiteral("\u2715"));
  close_->setAutoRaise(true);
  close_->setFocusPolicy(Qt::NoFocus);
  close_->setCursor(Qt::ArrowCursor);
  close_->hide();
  connect(close_, &QToolButton::clicked, this, &TitleTabBar::closeClicked);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_, 0, Qt::AlignBottom);
  layout->addStretch(1);
  layout->addWidget(close_);
  setMinimumHeight(30);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TitleTabBar::setCaption(const QString& caption) { tabs_->setTabText(0, caption); }

QString TitleTabBar::caption() const { return tabs_->tabText(0); }

void TitleTabBar::setCloseButtonVisible(bool visible) { close_->setVisible(visible); }

bool TitleTabBar::beginDrag(const QPoint& globalPos) {
  QWidget* win = window();
  // The window manager moves the window where it can; elsewhere we follow the mouse ourselves.
  if (QWindow* handle = win->windowHandle(); handle && handle->startSystemMove()) return false;
  dragging_ = true;
  dragOffset_ = globalPos - win->frameGeometry().topLeft();
  return true;
}

void TitleTabBar::dragTo(const QPoint& globalPos) {
  if (dragging_) window()->move(globalPos - dragOffset_);
}

bool TitleTabBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabs_) {
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) beginDrag(e->globalPosition().toPoint());
        return true;  // the single tab never changes
      }
      case QEvent::MouseMove:
        dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return dragging_;
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TitleTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) beginDrag(event->globalPosition().toPoint());
}

void TitleTabBar::mouseMoveEvent(QMouseEvent* event) { dragTo(event->globalPosition().toPoint()); }

void TitleTabBar::mouseReleaseEvent(QMouseEvent*) { dragging_ = false; }

QColor TitleStripFillColour() {
  TitleTabBar strip;
  strip.setCaption(QStringLiteral("x"));
  strip.resize(200, 30);
  strip.ensurePolished();
  const QImage picture = strip.grab().toImage();
  // Right of the tab, above the bottom line: plain strip.
  return picture.isNull() ? QColor() : QColor(picture.pixel(picture.width() - 4, 4));
}

}  // namespace zunar::ui
