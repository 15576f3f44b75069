#include "core/views/view_action.h"

#include <gtest/gtest.h>

namespace zunar::views {
namespace {

TEST(ViewAction, ParsesCommandAndParameters) {
  const struct {
    std::string text;
    std::optional<std::vector<std::string>> elements;  // command first
  } cases[] = {
      {"ACT:DO_DEL//42", std::vector<std::string>{"DO_DEL", "42"}},
      {"ACT:DO_SEL//42//", std::vector<std::string>{"DO_SEL", "42", ""}},
      {"ACT:DO_OPIS//42////x//", std::vector<std::string>{"DO_OPIS", "42", "", "x", ""}},
      {"ACT:GETDOSALL//", std::vector<std::string>{"GETDOSALL", ""}},
      {"ACT:GETDOSALL", std::vector<std::string>{"GETDOSALL"}},
      {"ACT:", std::vector<std::string>{""}},
      {"ACT:ChildView//17//", std::vector<std::string>{"ChildView", "17", ""}},
      {"ACT:DO_OPIS//1//a/b//c///", std::vector<std::string>{"DO_OPIS", "1", "a/b", "c", "/"}},
      {"ACT:DO_PRINT//{\"id\":\"it's\"}//", std::vector<std::string>{"DO_PRINT", "{\"id\":\"it's\"}", ""}},
      {"act:DO_DEL//42", std::nullopt},
      {"BUTTONS", std::nullopt},
      {" ACT:DO_DEL//42", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto action = ParseAction(c.text);
    ASSERT_EQ(action.has_value(), c.elements.has_value()) << c.text;
    if (!action) continue;
    std::vector<std::string> got{action->command};
    got.insert(got.end(), action->params.begin(), action->params.end());
    EXPECT_EQ(got, *c.elements) << c.text;
  }
}

TEST(ViewAction, CommandIsCaseSensitiveAndMissingParametersReadEmpty) {
  auto lower = ParseAction("ACT:do_del//42");
  ASSERT_TRUE(lower);
  EXPECT_NE(lower->command, "DO_DEL");
  auto action = ParseAction("ACT:DO_DEL//42");
  ASSERT_TRUE(action);
  EXPECT_EQ(action->Param(0), "42");
  EXPECT_EQ(action->Param(1), "");
}

TEST(ViewAction, MakeActionIsTheInverseOfParsing) {
  EXPECT_EQ(MakeAction("DO_DEL", {"42"}, false), "ACT:DO_DEL//42");
  EXPECT_EQ(MakeAction("POZ_DEL", {"7", "000123", "2", "Z"}, true), "ACT:POZ_DEL//7//000123//2//Z//");
  EXPECT_EQ(MakeAction("GETDOSALL", {}, true), "ACT:GETDOSALL//");
  auto parsed = ParseAction(MakeAction("DO_OPIS", {"42", "", "x"}, true));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->params, (std::vector<std::string>{"42", "", "x", ""}));
}

}  // namespace
}  // namespace zunar::views
