// The product information panel beside the offer grid: the HTML view `HtmlViewer1`, the buttons
// below it and the refresh timer `OFERTA_UPDATE_TIMER`. A move of the offer cursor shows the empty
// panel and restarts the timer; once the cursor has rested for the timer's delay (600 ms, 1200 ms
// while the user types in the inline search) the server is asked for prices and stock and the
// filled panel is shown.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/product/panel_timer.h"
#include "ui/product/ordering_context.h"

class QPushButton;

namespace zunar::views {
class HtmlView;
}

namespace zunar::ui {

class TInfoPanel : public QWidget {
  Q_OBJECT
 public:
  TInfoPanel(TOrderingContext& context, QWidget* parent = nullptr);

  views::HtmlView* HtmlViewer1;
  QTimer* OFERTA_UPDATE_TIMER;
  QPushButton* PhotoButton;
  QPushButton* DescriptionButton;
  QPushButton* VehicleLinksButton;
  QPushButton* TecDocButton;
  QPushButton* ReplacementsButton;
  QPushButton* ComplaintButton;
  QPushButton* OrderButton;  // "Zamów towar"

  // What the panel asks its page: the current offer product, the inline search text, whether
  // the catalogue page is the active page, and whether a window that blocks the refresh's end
  // (order dialog, message box, search, group filter) is showing.
  std::function<std::shared_ptr<const catalogue::OfferRow>()> currentRow;
  std::function<QString()> searchText;
  std::function<bool()> cataloguePageActive;
  std::function<bool()> blockingWindowShowing;

  product::TPanelTimerRule& rule() { return rule_; }
  // Completed refreshes (the filled panel was loaded).
  int refreshCount() const { return refreshes_; }

 public slots:
  // Steps of a cursor move that concern the panel: stop the timer, disable the product buttons,
  // show the empty panel, start the timer again.
  void offerCursorMoved();
  // A keystroke in the inline search: the next refresh waits 1200 ms.
  void inlineSearchTyped();
  // One tick of OFERTA_UPDATE_TIMER.
  void tick();
  // Ctrl+C and "Kopiuj".
  void copySelection();

 signals:
  void refreshed();
  void orderRequested();
  void allWarehousesRequested();

 private:
  void setProductButtons(const product::TPanelButtons& buttons);
  void linkClicked(const QString& href);

  TOrderingContext& context_;
  product::TPanelTimerRule rule_;
  int refreshes_ = 0;
};

}  // namespace zunar::ui
