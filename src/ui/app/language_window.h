// TForm22: the language window, a small tool window with the system caption "Język" that lists
// every culture of the message catalogue. The main window reads the chosen culture after it closes.
#pragma once

#include <QDialog>

#include "core/app/culture.h"

class QListWidget;
class QPushButton;

namespace zunar::app {

class TForm22 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm22(QWidget* parent = nullptr);

  QListWidget* CultureList;
  QPushButton* Button1;  // "OK"

  // The culture chosen with "OK", or nullptr when the window was closed otherwise.
  const Culture* selectedCulture() const { return selected_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose();
  const Culture* selected_ = nullptr;
};

extern TForm22* Form22;

}  // namespace zunar::app
