// TFormOpony (" Katalog opon "): tyres by size, season and the other parameters from the local
// table OPONY, listed with catalogue prices and availability ("/ISORNOT/") as the offer holds them;
// the query, the offer matching and the checks run on workers under the wait window, and so does
// the read of a tyre's row for its details. A tyre's details show its EU label, prices and stock;
// from the list or the details the tyre is ordered (the main window's order dialog) or its photo
// opened.
#pragma once

#include <QPointer>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/tyres/tyre_search.h"
#include "ui/common/borderless_dialog.h"
#include "ui/views/html_view.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TTyreLabel;

class TFormOpony : public BorderlessDialog {
  Q_OBJECT
 public:
  explicit TFormOpony(app::TMainForm& form);
  ~TFormOpony() override;

  std::array<QComboBox*, tyres::kTyreListCount> Lists{};  // OPSZE ... SEZON
  QLabel* Picture;
  QPushButton* Szukaj;
  views::HtmlView* HtmlResults;

  QWidget* DetailsPanel;
  TTyreLabel* Label;
  views::HtmlView* HtmlDetails;
  QPushButton* Cofnij;
  QPushButton* Zdjecie;       // "Zdjęcie"
  QPushButton* ZamowTowar;    // "Zamów towar"

  // Fills the six dictionary lists from tervin.db3 (once, when the catalogue opens).
  void initdic(const tyres::TTyreDictionaries& dictionaries);
  // "Szukaj".
  void Search();
  // The hits of the last search, in display order.
  const std::vector<tyres::TTyreHit>& hits() const { return hits_; }
  // Whether the availability of the last search is known.
  bool availabilityKnown() const { return availabilityKnown_; }
  // The product of the details shown ("" when none).
  const std::string& detailsProduct() const { return detailsTowar_; }

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  tyres::TTyreCriteria Criteria() const;
  void ListsChanged();
  void ResultsSubmit(const QString& action, const views::HtmlFormFields& fields);
  void ShowDetails(const std::string& uninum, const std::string& symbol);
  void HideDetails();
  void OrderAndClose(const std::string& numer);
  void ShowPhoto();
  void ShowResults();

  app::TMainForm& form_;
  std::vector<tyres::TTyreHit> hits_;
  bool availabilityKnown_ = false;
  std::string detailsTowar_;
};

}  // namespace zunar::ui
