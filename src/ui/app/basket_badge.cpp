#include "ui/app/basket_badge.h"

#include <QPainter>

namespace zunar::app {

TBasketBadge::TBasketBadge(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BasketBadge"));
  setFixedSize(kSize, kSize);
  setAttribute(Qt::WA_TransparentForMouseEvents);  // a click on the badge is a click on its entry
}

void TBasketBadge::setCount(std::optional<int> count) {
  if (count_ == count) return;
  count_ = count;
  update();
}

bool TBasketBadge::drawn() const { return count_.has_value() && window()->isVisible(); }

void TBasketBadge::setBadgeColor(const QColor& color) {
  badgeColor_ = color;
  update();
}

void TBasketBadge::setTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void TBasketBadge::paintEvent(QPaintEvent*) {
  if (!drawn()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(badgeColor_);
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  QFont font;
  font.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")});
  font.setPointSize(7);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(textColor_);
  painter.drawText(rect(), Qt::AlignCenter, QString::number(*count_));
}

}  // namespace zunar::app
