// TForm26: availability of the positions of an order before it is carried out: an HTML view under
// " Informacji o dostępności pozycji zamówienia " with "Anuluj" and "Realizuj". Esc does not close.
#pragma once

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QPushButton;

namespace zunar::app {

class TForm26 : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm26(QWidget* parent = nullptr);

  views::HtmlView* HtmlViewer;
  QPushButton* CancelButton;   // "Anuluj"
  QPushButton* CarryOutButton; // "Realizuj"
};

extern TForm26* Form26;

}  // namespace zunar::app
