// TFORM_SZUKAJ: the search window. Finds products by words of their name or by parts of any of
// their symbols in tervin.db3 and lists at most 500 hits; a double click on a hit closes the window
// with the offer on that product (done by `goToProduct`, which says whether it found it).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/catalogue/memory_table.h"
#include "core/catalogue/search_results.h"
#include "ui/common/borderless_dialog.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;

namespace zunar::ui {

class TFORM_SZUKAJ : public BorderlessDialog {
  Q_OBJECT
 public:
  // `database` is db/tervin.db3; `offer` finds a product's record in noferta.dbf.
  TFORM_SZUKAJ(std::filesystem::path database, catalogue::OfferRecordLookup offer, QWidget* parent = nullptr);

  QLineEdit* SzukanyCiagZnakow;
  QRadioButton* SzukajPoNazwie;
  QRadioButton* SzukajPoSymbolach;
  QCheckBox* SzukajDokladnieWartosc;
  QPushButton* SzukajButton;
  QPushButton* PrzerwijButton;
  QTableView* SZUKAJ_WYNIK_GRID;
  QLabel* INFOPANEL;
  QFrame* ALERTPANEL;

  // BAZA_SZUKAJ_OUT.
  const catalogue::MemoryTable& results() const { return BAZA_SZUKAJ_OUT; }
  // Empties the results (opening the window).
  void clearResults();

  // Moves the offer to a product; true when it was found there (the window then closes).
  std::function<bool(const std::string& numer)> goToProduct;

 public slots:
  // "Szukaj" or Enter in the text field.
  void search();
  // A double click on hit `row`.
  void chooseHit(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showResults();

  std::filesystem::path database_;
  catalogue::OfferRecordLookup offer_;
  catalogue::MemoryTable BAZA_SZUKAJ_OUT;
  QStandardItemModel* model_;
};

}  // namespace zunar::ui
