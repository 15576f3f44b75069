// TForm29: the complaint form, five pages reached by the buttons on the left or by "<" and ">":
// the vehicle, the fitting, the removal, the complaint itself and the expected settlement (with
// "Wyślij"). "Anuluj" cancels. The form keeps what was typed for the next complaint of the run;
// only the two dates are set to today each time it opens.
#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/documents/complaints.h"
#include "ui/common/borderless_dialog.h"

namespace zunar::ui {

class TForm29 : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TForm29(QWidget* parent = nullptr);

  QPushButton* PageButtons[5];  // "Informacje o pojezdzie" ... "Informacje o realizacji"
  QStackedWidget* Pages;
  QPushButton* CancelButton;    // "Anuluj"
  QPushButton* SendButton;      // "Wyślij"
  QLineEdit* cardata_model;
  QLineEdit* cardata_vin;
  QLineEdit* cardata_year;
  QLineEdit* cardata_nrrej;
  QLineEdit* cardata_engnr;
  QLineEdit* cardata_capacity;
  QLineEdit* cardata_counter_before_assembly;
  QLineEdit* cardata_counter_after_assembly;
  QDateEdit* datamont;
  QDateEdit* datademont;
  QLineEdit* nrser;
  QLineEdit* ilosc;
  QPlainTextEdit* opis;
  QComboBox* osr;
  QComboBox* fr;

  // Shows page `index` (0..4) and writes its button in bold.
  void ShowPage(int index);
  int currentPage() const { return Pages->currentIndex(); }

  // What the form holds, the dates as "yyyymmdd".
  documents::TComplaintForm Values() const;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace zunar::ui
