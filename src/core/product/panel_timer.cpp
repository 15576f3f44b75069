#include "core/product/panel_timer.h"

namespace zunar::product {

TPanelTimerRule::TickAction TPanelTimerRule::OnTick(app::TDane& dane, bool waitWindowShowing,
                                                    const std::string& searchText, bool cataloguePageActive) {
  if (waitWindowShowing) return TickAction::kWaitWindowShowing;
  dane.work = true;
  if (searchText != dane.last_Search_Inline_Edit) {
    dane.last_Search_Inline_Edit = searchText;
    return TickAction::kTextChanged;
  }
  if (!cataloguePageActive) return TickAction::kNotCataloguePage;
  interval_ = kPanelDelayMs;
  return TickAction::kRefresh;
}

void TPanelTimerRule::OnRefreshFinished(app::TDane& dane) {
  interval_ = kPanelDelayMs;
  dane.work = false;
}

TAfterRefresh AfterRefresh(bool orderDialogShowing, bool orderDialogEnabled, bool messageBoxShowing,
                           bool searchWindowShowing, bool groupFilterShowing) {
  TAfterRefresh after;
  after.enableOrderButtonAndMainWindow =
      !orderDialogShowing && !messageBoxShowing && !searchWindowShowing && !groupFilterShowing;
  if (orderDialogShowing && orderDialogEnabled) {
    after.rerunOrderDialogPreparation = true;
    after.keepMainWindowDisabled = true;
  }
  return after;
}

}  // namespace zunar::product
