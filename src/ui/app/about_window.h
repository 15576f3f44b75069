// TForm24: " O katalogu ", the maker's information page in an embedded browser, with "Wyjście".
#pragma once

#include "ui/common/borderless_dialog.h"

class QPushButton;
class QWebEngineView;

namespace zunar::app {

class TForm24 : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm24(QWidget* parent = nullptr);

  QWebEngineView* Browser;
  QPushButton* ExitButton;  // "Wyjście"
};

extern TForm24* Form24;

}  // namespace zunar::app
