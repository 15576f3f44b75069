// The EU tyre label of the details: the fuel efficiency and wet grip scales A to G, an arrow with
// the tyre's letter on each scale at its class, and the external rolling noise.
#pragma once

#include <QWidget>

class QLabel;

namespace zunar::ui {

class TTyreLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TTyreLabel(QWidget* parent = nullptr);

  QLabel* FuelArrow;  // letter = kep
  QLabel* GripArrow;  // letter = kpnmn
  QLabel* Noise;      // kzht

  // Shows the tyre's values; an arrow whose class is not A-G stays where it was.
  void setValues(const QString& kep, const QString& kpnmn, const QString& kzht);

  static constexpr int kFuelArrowX = 100;
  static constexpr int kGripArrowX = 232;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zunar::ui
