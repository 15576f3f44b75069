#include "core/product/panel_timer.h"

#include <gtest/gtest.h>

namespace zunar::product {
namespace {

using Action = TPanelTimerRule::TickAction;

TEST(PanelTimer, TypingWaitsUntilTheTextRestsForAWholeInterval) {
  app::TDane dane("/nonexistent/");
  TPanelTimerRule rule;
  EXPECT_EQ(rule.Interval(), 600);
  // The user types "A", then "AB" before the next tick.
  rule.OnInlineSearchTyped();
  EXPECT_EQ(rule.Interval(), 1200);
  EXPECT_EQ(rule.OnTick(dane, false, "AB", true), Action::kTextChanged);
  EXPECT_TRUE(dane.work);
  EXPECT_EQ(dane.last_Search_Inline_Edit, "AB");
  EXPECT_EQ(rule.Interval(), 1200);  // still waiting after a keystroke
  // One more interval without a change: refresh.
  EXPECT_EQ(rule.OnTick(dane, false, "AB", true), Action::kRefresh);
  EXPECT_EQ(rule.Interval(), 600);
  EXPECT_TRUE(dane.work);
  rule.OnRefreshFinished(dane);
  EXPECT_FALSE(dane.work);
  EXPECT_EQ(rule.Interval(), 600);
}

TEST(PanelTimer, TicksThatWait) {
  app::TDane dane("/nonexistent/");
  TPanelTimerRule rule;
  EXPECT_EQ(rule.OnTick(dane, true, "X", true), Action::kWaitWindowShowing);
  EXPECT_FALSE(dane.work);
  EXPECT_EQ(dane.last_Search_Inline_Edit, "");
  EXPECT_EQ(rule.OnTick(dane, false, "", false), Action::kNotCataloguePage);
  EXPECT_TRUE(dane.work);
  EXPECT_EQ(rule.OnTick(dane, false, "", true), Action::kRefresh);
}

TEST(PanelTimer, AfterTheRefresh) {
  struct Case {
    bool dialog, dialogEnabled, box, search, filter;
    bool enable, rerun, keepDisabled;
  };
  const Case cases[] = {
      {false, false, false, false, false, true, false, false},
      {true, true, false, false, false, false, true, true},
      {true, false, false, false, false, false, false, false},
      {false, false, true, false, false, false, false, false},
      {false, false, false, true, false, false, false, false},
      {false, false, false, false, true, false, false, false},
  };
  for (const Case& c : cases) {
    const TAfterRefresh a = AfterRefresh(c.dialog, c.dialogEnabled, c.box, c.search, c.filter);
    EXPECT_EQ(a.enableOrderButtonAndMainWindow, c.enable);
    EXPECT_EQ(a.rerunOrderDialogPreparation, c.rerun);
    EXPECT_EQ(a.keepMainWindowDisabled, c.keepDisabled);
  }
}

}  // namespace
}  // namespace zunar::product
