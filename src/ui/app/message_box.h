// TForm5: the message box, the only way the client reports something to the user or asks a yes/no
// question. A report shows "OK"; with `tak_nie` set the box asks and shows "Tak" and "Nie".
// `tak_nie` falls back to false whenever the box closes, so every question sets it anew.
#pragma once

#include "ui/common/borderless_dialog.h"

class QLabel;
class QPushButton;

namespace zunar::app {

class TForm5 : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm5(QWidget* parent = nullptr);

  QLabel* KOM_TEXT;
  QPushButton* Button1;  // "OK"
  QPushButton* Button3;  // "Tak"
  QPushButton* Button2;  // "Nie"
  bool tak_nie = false;

  // The title tab's caption: tr(" Informacja ") for reports, tr(" Pytanie ") for questions.
  static QString InformationCaption();
  static QString QuestionCaption();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 public slots:
  void done(int result) override;
};

// The message box of the running program (created at start-up).
extern TForm5* Form5;

// Reports `text` (already translated) under " Informacja "; returns when the user pressed "OK".
void ShowReport(const QString& text);

// Asks `text` (already translated) under " Pytanie "; true when the user answered "Tak".
bool AskQuestion(const QString& text);

}  // namespace zunar::app
