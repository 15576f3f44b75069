#include "ui/tyres/tyre_label.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "core/tyres/tyre_pages.h"

namespace zunar::ui {
namespace {

constexpr int kTopA = 124;
const QColor kClassColours[] = {QColor(0x00, 0x96, 0x3F), QColor(0x52, 0xAE, 0x32), QColor(0xC8, 0xD4, 0x00),
                                QColor(0xFF, 0xED, 0x00), QColor(0xFB, 0xBA, 0x00), QColor(0xEB, 0x69, 0x09),
                                QColor(0xE2, 0x00, 0x1A)};

QLabel* Arrow(QWidget* parent) {
  auto* arrow = new QLabel(parent);
  arrow->setFixedSize(34, 20);
  arrow->setAlignment(Qt::AlignCenter);
  arrow->setStyleSheet(QStringLiteral("QLabel { background: black; color: white; font-weight: bold; font-size: 14px; }"));
  return arrow;
}

void DrawScale(QPainter& p, int left, int maxWidth) {
  for (int i = 0; i < 7; ++i) {
    const int top = *tyres::LabelArrowTop(std::string(1, static_cast<char>('A' + i)));
    const int width = maxWidth / 2 + i * (maxWidth / 2) / 6;
    QPainterPath bar;
    bar.moveTo(left, top);
    bar.lineTo(left + width - 8, top);
    bar.lineTo(left + width, top + 9);
    bar.lineTo(left + width - 8, top + 18);
    bar.lineTo(left, top + 18);
    bar.closeSubpath();
    p.fillPath(bar, kClassColours[i]);
    p.setPen(Qt::white);
    p.drawText(QRect(left + 3, top, 16, 18), Qt::AlignVCenter | Qt::AlignLeft, QString(QChar('A' + i)));
  }
}

}  // namespace

TTyreLabel::TTyreLabel(QWidget* parent)
    : QWidget(parent), FuelArrow(Arrow(this)), GripArrow(Arrow(this)), Noise(new QLabel(this)) {
  setObjectName(QStringLiteral("TyreLabel"));
  setFixedSize(280, 360);
  FuelArrow->move(kFuelArrowX, kTopA);
  GripArrow->move(kGripArrowX, kTopA);
  FuelArrow->hide();
  GripArrow->hide();
  Noise->setGeometry(150, 300, 120, 40);
  Noise->setAlignment(Qt::AlignCenter);
  Noise->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 18px; }"));
}

void TTyreLabel::setValues(const QString& kep, const QString& kpnmn, const QString& kzht) {
  Noise->setText(kzht.isEmpty() ? QString() : kzht + QStringLiteral(" dB"));
  const std::pair<QLabel*, QString> arrows[] = {{FuelArrow, kep}, {GripArrow, kpnmn}};
  for (const auto& [arrow, value] : arrows) {
    arrow->setText(value);
    arrow->setVisible(!value.trimmed().isEmpty());
    if (const auto top = tyres::LabelArrowTop(value.toStdString())) arrow->move(arrow->x(), *top);
  }
}

void TTyreLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  p.setPen(QPen(QColor(0x24, 0x54, 0x8A), 2));
  p.drawRoundedRect(rect().adjusted(1, 1, -2, -2), 8, 8);
  p.fillRect(QRect(2, 2, width() - 4, 44), QColor(0x24, 0x54, 0x8A));
  p.setPen(Qt::white);
  QFont title = font();
  title.setBold(true);
  title.setPixelSize(16);
  p.setFont(title);
  p.drawText(QRect(0, 2, width(), 44), Qt::AlignCenter, tr("Etykieta opony UE"));
  QFont small = font();
  small.setPixelSize(11);
  p.setFont(small);
  p.setPen(Qt::black);
  p.drawText(QRect(10, 96, 120, 20), Qt::AlignLeft, tr("Opór toczenia"));
  p.drawText(QRect(146, 96, 120, 20), Qt::AlignLeft, tr("Przyczepność"));
  DrawScale(p, 10, 90);
  DrawScale(p, 146, 84);
  p.drawText(QRect(10, 300, 140, 40), Qt::AlignVCenter | Qt::AlignLeft, tr("Hałas zewnętrzny:"));
}

}  // namespace zunar::ui
