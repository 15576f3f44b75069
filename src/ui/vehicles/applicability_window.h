// TForm_pow_wl ("Powiązania własne"): the makes, models and types to which the current offer
// product is linked in the local table towmod, one line each in a fixed-width font.
#pragma once

#include <string>

#include "ui/common/borderless_dialog.h"

class QListWidget;
class QPushButton;

namespace zunar::ui {

class TForm_pow_wl : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm_pow_wl(QWidget* parent = nullptr);

  QListWidget* Lista;
  QPushButton* Wyjscie;  // "Wyjście"
};

}  // namespace zunar::ui
