// The refresh rule of the information panel's timer `OFERTA_UPDATE_TIMER`: a one-shot delay of
// 600 ms, 1200 ms after a keystroke in the inline search, so the server is asked only once the
// offer cursor has rested and never while the user scrolls or types.
//
// The window owns the QTimer and asks this rule what to do:
//   - every move of the offer cursor stops the timer and starts it again with Interval();
//   - a change of the inline search text calls OnInlineSearchTyped() first;
//   - each tick calls OnTick(); on kRefresh the window runs the refresh cycle (stop the timer,
//     "/DOS2/", the filled panel) and calls OnRefreshFinished() at its end;
//   - AfterRefresh() says what steps 9 and 10 of the cycle do with the windows that are showing.
#pragma once

#include <string>

#include "core/app/dane.h"

namespace zunar::product {

inline constexpr int kPanelDelayMs = 600;
inline constexpr int kPanelTypingDelayMs = 1200;

class TPanelTimerRule {
 public:
  enum class TickAction {
    kWaitWindowShowing,  // do nothing; the timer keeps running (`work` untouched)
    kTextChanged,        // the search text changed since the last tick: wait one more interval
    kNotCataloguePage,   // the catalogue page is not active: wait
    kRefresh,            // refresh now
  };

  int Interval() const { return interval_; }

  // A keystroke in the inline search: the next ticks come after 1200 ms.
  void OnInlineSearchTyped() { interval_ = kPanelTypingDelayMs; }

  // One tick. Sets `work` unless the wait window is showing; stores the search text in
  // `last_Search_Inline_Edit` when it changed. On kRefresh the interval goes back to 600 ms.
  TickAction OnTick(app::TDane& dane, bool waitWindowShowing, const std::string& searchText,
                    bool cataloguePageActive);

  // The end of a refresh: interval 600 ms, `work` cleared.
  void OnRefreshFinished(app::TDane& dane);

 private:
  int interval_ = kPanelDelayMs;
};

// Steps 9 and 10 of the refresh cycle.
struct TAfterRefresh {
  bool enableOrderButtonAndMainWindow = false;  // and bring the main window to the front
  bool rerunOrderDialogPreparation = false;     // the open order dialog takes the fresh answer
  bool keepMainWindowDisabled = false;
};

TAfterRefresh AfterRefresh(bool orderDialogShowing, bool orderDialogEnabled, bool messageBoxShowing,
                           bool searchWindowShowing, bool groupFilterShowing);

}  // namespace zunar::product
