// TForm23: stock per warehouse, an HTML view under the title " Stany w magazynach " with a close
// button in the title bar and "Wyjście". Its page comes from the stock view.
#pragma once

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QPushButton;

namespace zunar::app {

class TForm23 : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm23(QWidget* parent = nullptr);

  views::HtmlView* HtmlViewer;
  QPushButton* ExitButton;  // "Wyjście"
};

extern TForm23* Form23;

}  // namespace zunar::app
