/*
 * Implements the product information panel: an HTML view above a grid of product buttons and an
 * order button, plus a repeating timer that drives refreshes. A cursor move stops the timer,
 * disables the buttons, shows the empty panel and restarts the timer; each tick asks the timer
 * rule whether to refresh. refresh fetches the current row's panel page under one wait scope,
 * loads it, then decides from the open dialogs whether to re-enable the order button and the main
 * window. The rule supplies the interval and is told when a refresh ends; refreshing_ keeps
 * refreshes from overlapping.
 */
#include "ui/product/info_panel.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/app/log.h"
#include "core/product/panel_page.h"
#include "core/views/color_roles.h"
#include "ui/app/message_box.h"
#include "ui/app/wait_call.h"
#include "ui/app/wait_window.h"
#include "ui/common/main_window.h"
#include "ui/product/zam_form.h"
#include "ui/views/html_page_loading.h"
#include "ui/views/html_view.h"

namespace zunar::ui {

namespace {

// Every product button starts disabled; setProductButtons enables them once a refresh's answer
// says which apply.
QPushButton* PanelButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setEnabled(false);
  return button;
}

}  // namespace

TInfoPanel::TInfoPanel(TOrderingContext& context, QWidget* parent)
    : QWidget(parent), HtmlViewer1(views::CreateHtmlView(this)), OFERTA_UPDATE_TIMER(new QTimer(this)),
      PhotoButton(PanelButton(tr("Zdjęcie"), "PhotoButton", this)),
      DescriptionButton(PanelButton(tr("Opis"), "DescriptionButton", this)),
      VehicleLinksButton(PanelButton(tr("Powiązania własne"), "VehicleLinksButton", this)),
      TecDocButton(PanelButton(tr("TecDoc dane towaru"), "TecDocButton", this)),
      ReplacementsButton(PanelButton(tr("Zamienniki towaru"), "ReplacementsButton", this)),
      ComplaintButton(PanelButton(tr("Zgłoś reklamację"), "ComplaintButton", this)),
      OrderButton(PanelButton(tr("Zamów towar"), "OrderButton", this)),
      context_(context) {
  setObjectName(QStringLiteral("InfoPanel"));
  HtmlViewer1->setObjectName(QStringLiteral("HtmlViewer1"));
  OFERTA_UPDATE_TIMER->setObjectName(QStringLiteral("OFERTA_UPDATE_TIMER"));
  OFERTA_UPDATE_TIMER->setSingleShot(false);  // stopped by the refresh itself, see tick()
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
  connect(OFERTA_UPDATE_TIMER, &QTimer::timeout, this, &TInfoPanel::tick);
  connect(OrderButton, &QPushButton::clicked, this, &TInfoPanel::orderRequested);
  connect(HtmlViewer1, &views::HtmlView::linkClicked, this, &TInfoPanel::linkClicked);

  // The action sits on the view with a widget-with-children context, so Ctrl+C copies only when
  // focus is inside the view; ActionsContextMenu makes the same action the right-click menu.
  auto* copy = new QAction(tr("Kopiuj"), HtmlViewer1);
  copy->setShortcut(QKeySequence::Copy);
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(copy, &QAction::triggered, this, &TInfoPanel::copySelection);
  HtmlViewer1->addAction(copy);
  HtmlViewer1->setContextMenuPolicy(Qt::ActionsContextMenu);

  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(4);
  layout_->addWidget(HtmlViewer1, 1);
  arrangeButtons();
}

void TInfoPanel::arrangeButtons() {
  QList<QPushButton*> shown;
  // OrderButton is measured too, though it gets its own full-width row, so the column width also
  // fits its caption.
  int widest = OrderButton->sizeHint().width();
  for (QPushButton* b : {PhotoButton, DescriptionButton, ReplacementsButton, TecDocButton, VehicleLinksButton,
                         ComplaintButton}) {
    // A button the account switches off (TecDoc) takes no place.
    if (b->testAttribute(Qt::WA_WState_ExplicitShowHide) && b->isHidden()) continue;
    shown.append(b);
    widest = std::max(widest, b->sizeHint().width());
  }
  constexpr int kSpacing = 3;
  // Example with spacing 3: width 400 and widest 120 give 403 / 123 = 3 columns; width 200 gives
  // 1; width 0 gives 0, clamped to 1.
  const int columns = std::clamp((width() + kSpacing) / (widest + kSpacing), 1, 3);
  // Resize, show and every LayoutRequest call this; the grid is rebuilt only when the column count
  // or the set of shown buttons changed.
  if (buttons_ != nullptr && columns == columns_ && shown == arranged_) return;
  columns_ = columns;
  arranged_ = shown;
  delete buttons_;  // the buttons stay; only their places go
  buttons_ = new QGridLayout;
  buttons_->setSpacing(kSpacing);
  for (int i = 0; i < shown.size(); ++i) buttons_->addWidget(shown[i], i / columns, i % columns);
  // The order row is the ceiling of shown / columns: 5 buttons in 2 columns fill rows 0 to 2, so
  // OrderButton goes to row (5 + 1) / 2 = 3, spanning all columns.
  buttons_->addWidget(OrderButton, (static_cast<int>(shown.size()) + columns - 1) / columns, 0, 1, columns);
  layout_->addLayout(buttons_);
}

void TInfoPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  arrangeButtons();
}

void TInfoPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  arrangeButtons();
}

bool TInfoPanel::event(QEvent* event) {
  // A button shown or hidden, or a caption changed, asks for a new layout.
  if (event->type() == QEvent::LayoutRequest) arrangeButtons();
  return QWidget::event(event);
}

void TInfoPanel::setProductButtons(const product::TPanelButtons& b) {
  PhotoButton->setEnabled(b.photo);
  DescriptionButton->setEnabled(b.description);
  VehicleLinksButton->setEnabled(b.vehicleLinks);
  TecDocButton->setEnabled(b.tecdoc);
  ReplacementsButton->setEnabled(b.replacements);
  ComplaintButton->setEnabled(b.complaint);
}

void TInfoPanel::offerCursorMoved() {
  OFERTA_UPDATE_TIMER->stop();
  setProductButtons({});
  // A zero-width panel skips building and loading the page, but the timer is still restarted
  // below.
  if (width() > 0) {
    views::THTmlPage page = product::BuildEmptyPanel(context_.account.termDispSymbA, views::CurrentColorRoles());
    views::LoadHtmlPage(*HtmlViewer1, page);
  }
  // Restarting the countdown on every move means a refresh fires only after the cursor rests for
  // the whole interval.
  OFERTA_UPDATE_TIMER->start(rule_.Interval());
}

void TInfoPanel::inlineSearchTyped() {
  // The timer is not started here; only its interval changes, taken from the rule after the
  // keystroke.
  rule_.OnInlineSearchTyped();
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
}

void TInfoPanel::tick() {
  // Without data or settings, or while a refresh runs, a tick does nothing.
  if (context_.dane == nullptr || context_.settings == nullptr || refreshing_) return;
  // The rule gets the wait window's visibility, the search text (empty without a callback) and
  // whether the catalogue page is active (true without a callback); any action other than kRefresh
  // leaves the timer running.
  const bool waitShowing = app::Form20 != nullptr && app::Form20->isVisible();
  const std::string search = searchText ? searchText().toStdString() : std::string();
  const bool pageActive = cataloguePageActive ? cataloguePageActive() : true;
  if (rule_.OnTick(*context_.dane, waitShowing, search, pageActive) != product::TPanelTimerRule::TickAction::kRefresh)
    return;
  refresh(nullptr);
}

TInfoPanel::RefreshEnd TInfoPanel::refreshNow(QWidget* over) {
  if (context_.dane == nullptr || context_.settings == nullptr || refreshing_) return RefreshEnd::kNotRun;
  // Unlike a timer tick, an immediate refresh marks the data as working before it starts.
  context_.dane->work = true;
  return refresh(over);
}

TInfoPanel::RefreshEnd TInfoPanel::refresh(QWidget* over) {
  refreshing_ = true;
  app::toLog("OFERTA_UPDATE_TIMER:start");
  OFERTA_UPDATE_TIMER->stop();
  OrderButton->setEnabled(false);

  // If the panel is destroyed during one of the waits, alive turns null and refresh returns
  // kStopped without touching any member.
  QPointer<TInfoPanel> alive(this);
  const auto row = currentRow ? currentRow() : nullptr;
  bool stopped = false;
  {
    // The whole refresh under one wait: no other action starts until the panel is filled, and
    // Esc ends the wait for the server's answer.
    const TWaitScope wait(over != nullptr ? over : window());
    if (row) {
      // Each server step the panel builder needs runs in its own wait window over the same widget;
      // an empty optional tells the builder the wait ended without a status.
      auto waitForDos = [below = QPointer<QWidget>(over != nullptr ? over : window())](std::function<int()> step) {
        const auto status = RunUnderWaitWindow<int>(below, std::move(step));
        return status ? std::optional<int>(*status) : std::nullopt;
      };
      product::TPanelPage page = product::RefreshProductPanel(
          *context_.settings, *context_.dane, *row, context_.panel, context_.account, *context_.lookups,
          context_.vehicleTreeEnabled, views::CurrentColorRoles(), waitForDos, &stopped);
      if (!alive) return RefreshEnd::kStopped;
      if (!stopped) {
        if (width() > 0) {
          views::LoadHtmlPage(*HtmlViewer1, page.page);
          app::toLog("info end");
        }
        setProductButtons(page.buttons);
      }
    }
  }
  if (!alive) return RefreshEnd::kStopped;

  // AfterRefresh decides from the order dialog, the message box and the blocking window what to
  // re-enable; its last argument is always false here.
  const bool dialogShowing = orderDialog && orderDialog->isVisible();
  const bool messageBoxShowing = app::Form5 != nullptr && app::Form5->isVisible();
  const product::TAfterRefresh after =
      product::AfterRefresh(dialogShowing, dialogShowing && orderDialog->isEnabled(), messageBoxShowing,
                            blockingWindowShowing && blockingWindowShowing(), false);
  if (after.enableOrderButtonAndMainWindow) {
    // With no current row the order button stays disabled even when everything else is re-enabled.
    OrderButton->setEnabled(row != nullptr && !stopped);
    window()->setEnabled(true);
    RaiseUnlessModalShowing(window());
  }
  if (after.rerunOrderDialogPreparation) orderDialog->prepare();
  if (after.keepMainWindowDisabled) window()->setEnabled(false);
  // The rule learns the refresh ended and its interval is re-read, so the next tick waits as long
  // as the rule now says.
  rule_.OnRefreshFinished(*context_.dane);
  OFERTA_UPDATE_TIMER->setInterval(rule_.Interval());
  // Cleared only here, so ticks and refreshNow both return early for the whole refresh; the early
  // kStopped returns above never reach it, but the panel is gone by then.
  refreshing_ = false;
  ++refreshes_;
  emit refreshed();
  // With no current row nothing is fetched or loaded, yet the result is kFinished.
  return stopped ? RefreshEnd::kStopped : RefreshEnd::kFinished;
}

void TInfoPanel::copySelection() {
  const QString text = HtmlViewer1->selectedText();
  HtmlViewer1->copySelection();
  app::toLog("Copy:" + text.toStdString());
}

void TInfoPanel::linkClicked(const QString& href) {
  app::toLog(href.toStdString());
  // Example: "ACT:GETDOSALL//x" gives mid(4) "GETDOSALL//x", whose first section is "GETDOSALL",
  // so the signal is emitted; any other link is only logged.
  if (href.startsWith(QStringLiteral("ACT:")) && href.mid(4).section(QStringLiteral("//"), 0, 0) == QStringLiteral("GETDOSALL"))
    emit allWarehousesRequested();
}

}  // namespace zunar::ui
