// TOPIS_KOM_FORM: the comment (at most 40 characters) and description (at most 340 characters) of
// a reservation, under " Komentarz i opis rezerwacji ", with "Anuluj" and "Zapisz".
#pragma once

#include "ui/common/borderless_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zunar::app {

class TOPIS_KOM_FORM : public ui::BorderlessDialog {
  Q_OBJECT
 public:
  explicit TOPIS_KOM_FORM(QWidget* parent = nullptr);

  static constexpr int kCommentLength = 40;
  static constexpr int kDescriptionLength = 340;

  QLineEdit* Komentarz;
  QPlainTextEdit* Opis;
  QPushButton* CancelButton;  // "Anuluj"
  QPushButton* SaveButton;    // "Zapisz"

 private:
  void limitDescription();
};

extern TOPIS_KOM_FORM* OPIS_KOM_FORM;

}  // namespace zunar::app
