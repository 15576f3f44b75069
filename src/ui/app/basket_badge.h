// The count badge right of the navigation entry "Zamówienia": a 23 by 23 pixel box filled with the
// navigation colour showing the number of positions in the basket, in bold 7-point type, centred.
// It is drawn only while its window is visible and the basket table is open (a count is set).
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace zunar::app {

class TBasketBadge : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QColor badgeColor READ badgeColor WRITE setBadgeColor)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
 public:
  explicit TBasketBadge(QWidget* parent = nullptr);

  static constexpr int kSize = 23;

  // The number of basket positions; nullopt while the basket table is not open.
  void setCount(std::optional<int> count);
  std::optional<int> count() const { return count_; }

  // Whether the badge paints anything now.
  bool drawn() const;

  QColor badgeColor() const { return badgeColor_; }
  void setBadgeColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);

  QSize sizeHint() const override { return {kSize, kSize}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<int> count_;
  QColor badgeColor_{0x24, 0x54, 0x8a};
  QColor textColor_{Qt::white};
};

}  // namespace zunar::app
