// The product information panel beside the offer grid: the HTML view `HtmlViewer1`, the buttons
// below it and the refresh timer `OFERTA_UPDATE_TIMER`. A move of the offer cursor shows the empty
// panel and restarts the timer; once the cursor has rested for the timer's delay (600 ms, 1200 ms
// while the user types in the inline search) the server is asked for prices and stock and the
// filled panel is shown.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "core/product/panel_timer.h"
#include "ui/product/ordering_context.h"

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace zunar::views {
class HtmlView;
}

namespace zunar::ui {

class TZamForm;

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
  // the catalogue page is the active page, and whether another window that blocks the refresh's
  // end (search, group filter) is showing; the order dialog and the message box it finds itself.
  std::function<std::shared_ptr<const catalogue::OfferRow>()> currentRow;
  std::function<QString()> searchText;
  std::function<bool()> cataloguePageActive;
  std::function<bool()> blockingWindowShowing;

  // The order dialog while it is open: a refresh re-runs its preparation with the fresh answer.
  QPointer<TZamForm> orderDialog;

  product::TPanelTimerRule& rule() { return rule_; }
  // A refresh is running (its server call is being waited for).
  bool refreshing() const { return refreshing_; }
  // Completed refreshes (the filled panel was loaded).
  int refreshCount() const { return refreshes_; }

  // How a refresh asked for at once ended.
  enum class RefreshEnd {
    kFinished,   // the panel shows the product's answer, or the request's failure
    kStopped,    // the user pressed Esc: no answer is kept, the panel stays empty
    kNotRun,     // a refresh was running already, or the panel has nothing to ask with
  };
  // The refresh cycle for the current product at once, whatever the timer's state, with the wait
  // window over `over` (empty: this panel's window). The order action uses it when the stored
  // answer belongs to another product, a hand-over of another window to wait for the answer.
  RefreshEnd refreshNow(QWidget* over = nullptr);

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

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Puts the buttons into as many columns (one to three) as their captions fit whole.
  void arrangeButtons();
  void setProductButtons(const product::TPanelButtons& buttons);
  RefreshEnd refresh(QWidget* over);
  void linkClicked(const QString& href);

  TOrderingContext& context_;
  product::TPanelTimerRule rule_;
  int refreshes_ = 0;
  bool refreshing_ = false;
  QVBoxLayout* layout_ = nullptr;
  QGridLayout* buttons_ = nullptr;
  QList<QPushButton*> arranged_;  // the visible product buttons as last arranged
  int columns_ = 0;
};

}  // namespace zunar::ui
