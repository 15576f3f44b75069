#include "ui/app/wait_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QtMath>
#include <utility>

#include "core/app/debug_log.h"
#include "ui/app/input_hold.h"
#include "ui/common/main_window.h"

namespace zunar::app {

TForm20* Form20 = nullptr;

TForm20::~TForm20() = default;

TForm20::TForm20(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Form20"));
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(50, 50);
  setFocusPolicy(Qt::StrongFocus);
  timer_.setInterval(kTickMs);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TForm20::tick);
}

void TForm20::doWait(QWidget* parentForm, std::function<bool()> finished) {
  fParentForm = parentForm;
  fasync = std::move(finished);
  show();
}

QWidget* TForm20::disabledWindow() const {
  return fParentForm ? fParentForm.data() : ui::MainWindow();
}

void TForm20::showEvent(QShowEvent* event) {
  cancel = false;
  activ = 0;
  timer_.start();
  debug("form20 : show");
  ui::CentreOnMainWindow(this);
  disabled_ = disabledWindow();
  // Disabling the window takes the focus from its widget; it gets it back when the wait ends.
  focusBefore_ = QApplication::focusWidget();
  // Above the window the user works in: a modal window that shows, else the one it stands over.
  QWidget* modal = QApplication::activeModalWidget();
  ui::StayAbove(this, modal && modal->isVisible() ? modal : disabled_.data());
  if (disabled_ && disabled_ != this) disabled_->setEnabled(false);
  if (!hold_) hold_ = std::make_unique<TInputHold>(this, [this] { escape(); });
  // The calls started while the spinner shows end their HTTP exchanges on Esc, also those of a
  // caller that registered no worker to stop.
  stop_ = std::make_shared<std::atomic<bool>>(false);
  platform::SetWaitStopFlag(stop_);
  QWidget::showEvent(event);
  if (QApplication::activeWindow() != this) activeBefore_ = QApplication::activeWindow();
  activateWindow();
  setFocus();
}

void TForm20::hideEvent(QHideEvent* event) {
  fasync = nullptr;
  debug("form20 : hide");
  if (disabled_) disabled_->setEnabled(true);
  disabled_ = nullptr;
  fParentForm = nullptr;
  timer_.stop();
  Thread = nullptr;
  hold_.reset();
  platform::SetWaitStopFlag(nullptr);
  stop_.reset();
  QWidget::hideEvent(event);
  // The activation goes back where it was, and never past a modal window to the main window.
  QPointer<QWidget> back = QApplication::activeModalWidget();
  if (!back) back = activeBefore_;
  activeBefore_ = nullptr;
  if (QApplication::activeWindow() == this && back && back != this && back->isVisible()) back->activateWindow();
  // As a window's own return of the focus, not as the user entering the widget.
  QPointer<QWidget> focus = std::exchange(focusBefore_, nullptr);
  if (focus && focus != this && focus->isVisible() && focus->isEnabled() && focus->window() != this)
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm20::closeEvent(QCloseEvent* event) {
  cancel = false;
  Thread = nullptr;
  debug("form20 : close");
  QWidget::closeEvent(event);
}

void TForm20::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QWidget::keyPressEvent(event);
    return;
  }
  escape();
}

void TForm20::escape() {
  cancel = true;
  if (stop_) stop_->store(true);
  if (Thread) {
    if (QWidget* main = ui::MainWindow()) main->setEnabled(true);
    auto stop = std::move(Thread);
    Thread = nullptr;
    stop();
  }
}

void TForm20::tick() {
  activ = (activ + 1) % kSpokes;
  if (fasync && fasync()) hide();
  if (isVisible()) {
    update();
  } else {
    timer_.stop();
    close();
  }
}

void TForm20::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(rect(), Qt::transparent);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const qreal h = height();
  const qreal w = width();
  // Half the paint area rather than a quarter: a spinner of 30 pixels reads better than one of 15.
  const qreal r = 0.6 * (w >= h ? h / 2.0 : w / 2.0);
  const QPointF centre(h / 2.0, 25.0);
  // A light rounded backing keeps the spokes readable on any background.
  p.setPen(QPen(QColor(0xa9, 0xb6, 0xc6, 200), 1.0));
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  // Spoke `activ` is the head; the spokes behind it fade out.
  for (int i = 0; i < kSpokes; ++i) {
    const int behind = (activ - i + kSpokes) % kSpokes;
    const int alpha = qRound(255.0 - behind * (255.0 - 21.0) / (kSpokes - 1));
    QPen pen(QColor(25, 0, 25, alpha), 2.4);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal angle = qDegreesToRadians(i * 360.0 / kSpokes);
    const QPointF dir(qCos(angle), qSin(angle));
    p.drawLine(centre + dir * (r / 2.0), centre + dir * r);
  }
}

}  // namespace zunar::app
