// TTDFormsearch: the TecDoc number search. Four kinds of numbers are searched at once (article,
// trade/user, OE/OES, EAN; exact or approximate), merged, and shown as a parts list with the
// offer's articles first. The same window shows the TecDoc information of the offer product
// ("TecDoc dane towaru").
#pragma once

#include <QPointer>

#include <atomic>
#include <map>
#include <string>

#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"
#include "ui/vehicles/td_session.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zunar::ui {

class TFormItem;

class TTDFormsearch : public BorderlessDialog {
  Q_OBJECT
 public:
  TTDFormsearch(const TTdSession& session, QWidget* parent = nullptr);

  QPointer<TFormItem> ItemForm;
  bool justtdinfo = false;

  QPushButton* CofnijButton;  // "<< Cofnij / Nowe wyszukiwanie "
  QPushButton* PrzerwijButton;
  QLineEdit* SearchEdit;
  QCheckBox* KindBoxes[4];    // article, trade, OE, EAN
  QCheckBox* Approximate;     // "Szukanie przybliżone"
  QPushButton* SearchButton;  // "Szukaj w TecDoc"
  views::HtmlView* ResultsView;
  QWidget* ItemCard;

  void Search();
  // One article by supplier and article number: "nazwa" and "producent" of its first row.
  bool TecID(const std::string& tecid, const std::string& tecnum, std::map<std::string, std::string>& wynik);
  void ResultsSubmitted(const QString& action, const views::HtmlFormFields& fields);
  void CofnijClick();
  // "TecDoc dane towaru" for the offer product with these numbers; shows the window modally.
  void ShowProductInfo(const std::string& numer, const std::string& tecidd, const std::string& tecnum);
  // Opened through "Symbol".
  int OpenFromMenu();

  int searchesRun() const { return searches_; }
  int lastMergedRows() const { return lastMerged_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowItem(const views::HtmlFormFields& fields);
  void placeCard();

  TTdSession session_;
  int searches_ = 0;
  int lastMerged_ = 0;
};

}  // namespace zunar::ui
