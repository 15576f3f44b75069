#include "ui/common/borderless_dialog.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

#include "ui/common/main_window.h"

namespace zunar::ui {

BorderlessDialog::BorderlessDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      titleBar_(new TitleTabBar(this)), content_(new QWidget(this)) {
  setMouseTracking(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
  layout->setSpacing(0);
  layout->addWidget(titleBar_);
  layout->addWidget(content_, 1);
  connect(titleBar_, &TitleTabBar::closeClicked, this, &QDialog::reject);
}

void BorderlessDialog::setTitleCaption(const QString& caption) {
  titleBar_->setCaption(caption);
  setWindowTitle(caption.trimmed());
}

void BorderlessDialog::setFrameColor(const QColor& color) {
  frameColor_ = color;
  update();
}

void BorderlessDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  StayAboveOpener(this);
  if (!placed_) {
    placed_ = true;
    CentreOnMainWindow(this);
  }
}

void BorderlessDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && !escapeCloses_) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void BorderlessDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  const QRect r = rect();
  p.fillRect(QRect(0, 0, r.width(), kFrameWidth), frameColor_);
  p.fillRect(QRect(0, r.height() - kFrameWidth, r.width(), kFrameWidth), frameColor_);
  p.fillRect(QRect(0, 0, kFrameWidth, r.height()), frameColor_);
  p.fillRect(QRect(r.width() - kFrameWidth, 0, kFrameWidth, r.height()), frameColor_);
}

Qt::Edges BorderlessDialog::edgesAt(const QPoint& pos) const {
  // Corners get a larger grip than the frame itself.
  const int grip = kFrameWidth + 3;
  Qt::Edges edges;
  if (pos.x() < grip) edges |= Qt::LeftEdge;
  if (pos.x() >= width() - grip) edges |= Qt::RightEdge;
  if (pos.y() < grip) edges |= Qt::TopEdge;
  if (pos.y() >= height() - grip) edges |= Qt::BottomEdge;
  return edges;
}

static Qt::CursorShape CursorFor(Qt::Edges e) {
  if (e == (Qt::LeftEdge | Qt::TopEdge) || e == (Qt::RightEdge | Qt::BottomEdge)) return Qt::SizeFDiagCursor;
  if (e == (Qt::RightEdge | Qt::TopEdge) || e == (Qt::LeftEdge | Qt::BottomEdge)) return Qt::SizeBDiagCursor;
  if (e & (Qt::LeftEdge | Qt::RightEdge)) return Qt::SizeHorCursor;
  if (e & (Qt::TopEdge | Qt::BottomEdge)) return Qt::SizeVerCursor;
  return Qt::ArrowCursor;
}

void BorderlessDialog::mousePressEvent(QMouseEvent* event) {
  const Qt::Edges edges = edgesAt(event->position().toPoint());
  if (event->button() != Qt::LeftButton || !edges) {
    QDialog::mousePressEvent(event);
    return;
  }
  if (QWindow* handle = windowHandle(); handle && handle->startSystemResize(edges)) return;
  resizing_ = edges;
  startGeometry_ = geometry();
  startPos_ = event->globalPosition().toPoint();
}

void BorderlessDialog::mouseMoveEvent(QMouseEvent* event) {
  if (resizing_) {
    resizeTo(event->globalPosition().toPoint());
    return;
  }
  setCursor(CursorFor(edgesAt(event->position().toPoint())));
  QDialog::mouseMoveEvent(event);
}

void BorderlessDialog::mouseReleaseEvent(QMouseEvent* event) {
  resizing_ = {};
  QDialog::mouseReleaseEvent(event);
}

void BorderlessDialog::leaveEvent(QEvent* event) {
  if (!resizing_) unsetCursor();
  QDialog::leaveEvent(event);
}

void BorderlessDialog::resizeTo(const QPoint& globalPos) {
  const QPoint d = globalPos - startPos_;
  QRect g = startGeometry_;
  const QSize min = minimumSizeHint().expandedTo(minimumSize());
  if (resizing_ & Qt::LeftEdge) g.setLeft(std::min(g.left() + d.x(), g.right() - min.width()));
  if (resizing_ & Qt::RightEdge) g.setRight(std::max(g.right() + d.x(), g.left() + min.width()));
  if (resizing_ & Qt::TopEdge) g.setTop(std::min(g.top() + d.y(), g.bottom() - min.height()));
  if (resizing_ & Qt::BottomEdge) g.setBottom(std::max(g.bottom() + d.y(), g.top() + min.height()));
  setGeometry(g);
}

}  // namespace zunar::ui
