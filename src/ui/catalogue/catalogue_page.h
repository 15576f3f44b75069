// The catalogue page: the offer grid `KATALOG_OFERTA_GRID` with the sort selector `SORT_TYPE`, the
// inline search box `Search_Inline_Edit` in its flashing marker, and the information panel beside
// the grid. Every move of the grid's cursor shows the empty panel and restarts the panel's timer;
// Enter, a double click or the panel's order button open the order dialog.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "ui/product/ordering_context.h"

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

namespace zunar::ui {

class TInfoPanel;
class TOfferTableModel;

class TCataloguePage : public QWidget {
  Q_OBJECT
 public:
  TCataloguePage(TOrderingContext& context, QWidget* parent = nullptr);

  QComboBox* SORT_TYPE;
  QFrame* SearchMarker;  // the frame around the search box whose border flashes red
  QLineEdit* Search_Inline_Edit;
  QPushButton* FilterButton;  // visible while the group filter is on
  QTableView* KATALOG_OFERTA_GRID;
  TInfoPanel* InfoPanel;

  TOfferTableModel* offerModel() const { return model_; }
  // The product under the grid's cursor (nullptr for an empty offer).
  std::shared_ptr<const catalogue::OfferRow> currentRow() const;
  int currentRowNumber() const;

  // The panel's last "/DOS2/" answer and the product it belongs to.
  const product::TProductPanelState& panelState() const { return context_.panel; }

  // Whether the offer shows the group filter's table (temp.baz); set by the owner.
  std::function<bool()> filterTableOpen;

  // How often the marker flashed red (a typed character found nothing).
  int flashCount() const { return flashes_; }

 public slots:
  // `BAZA_OFERTA_SETSORT`: "SYMBOL" or "NAZWA".
  void setSort(const QString& tag);
  // `Switch_Sort`.
  void switchSort();
  // `Reset_View`: clears the box without a search, goes to the first row, focuses the grid.
  void resetView();
  // `autosizegrigd`.
  void autosizeGrid();
  // The order action for the current product (nothing for an empty offer).
  void openOrderDialog();
  // The order action for exactly this product: nothing unless the cursor stands on it.
  void openOrderDialogFor(const std::string& numer);
  // The offer's table or index changed on disk: the grid asks every row again.
  void reloadOffer();

 signals:
  // An order was sent: the basket must be loaded again.
  void ordered();
  void replacementsRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void searchTextChanged(const QString& text);
  void cursorMoved();
  void setBoxTextQuietly(const QString& text);
  void flashMarker();
  void moveToRow(int row);
  bool gridKey(QKeyEvent* key);
  bool boxKey(QKeyEvent* key);

  TOrderingContext& context_;
  TOfferTableModel* model_;
  int flashes_ = 0;
  bool searching_ = false;
};

}  // namespace zunar::ui
