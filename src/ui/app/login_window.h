// TForm10: the login window " Logowanie ". It asks for the client number and the password, has them
// verified by the server with "Zapisz", and stores them on success; the program then ends when the
// window is closed and uses the stored data at the next start. It is shown by the main window's
// opening sequence with a message ("Brak danych klienta" or the server's) in its text box.
#pragma once

#include "ui/common/borderless_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zunar::app {

class TForm10 : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm10(QWidget* parent = nullptr);

  QLineEdit* Edit1;       // "Numer klienta :" (digits only)
  QLineEdit* Edit2;       // "Hasło klienta :" (upper case, never shown)
  QPushButton* Button1;   // "Zapisz", after a successful verification "Zakończ"
  QPlainTextEdit* Memo1;  // messages, read-only

  // Shows `text` as the text box's single line.
  void setMessage(const QString& text);
  QString message() const;

  // "Zapisz": see the class comment.
  void Button1Click();

 signals:
  // The window was hidden (closed by the user or by "Zakończ").
  void hidden();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QLabel* logo_;
};

extern TForm10* Form10;

}  // namespace zunar::app
