#include "core/views/view_action.h"

namespace zunar::views {

namespace {
constexpr std::string_view kPrefix = "ACT:";
constexpr std::string_view kSeparator = "//";
}  // namespace

std::string ViewAction::Param(std::size_t index) const {
  return index < params.size() ? params[index] : std::string();
}

std::vector<std::string> SplitAction(const std::string& rest) {
  std::vector<std::string> elements;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = rest.find(kSeparator, start);
    if (at == std::string::npos) {
      elements.push_back(rest.substr(start));
      return elements;
    }
    elements.push_back(rest.substr(start, at - start));
    start = at + kSeparator.size();
  }
}

std::optional<ViewAction> ParseAction(const std::string& text) {
  if (text.compare(0, kPrefix.size(), kPrefix) != 0) return std::nullopt;
  std::vector<std::string> elements = SplitAction(text.substr(kPrefix.size()));
  ViewAction action;
  action.command = std::move(elements.front());
  action.params.assign(std::make_move_iterator(elements.begin() + 1),
                       std::make_move_iterator(elements.end()));
  return action;
}

std::string MakeAction(const std::string& command, const std::vector<std::string>& params,
                       bool trailingSeparator) {
  std::string text(kPrefix);
  text += command;
  for (const std::string& p : params) {
    text += kSeparator;
    text += p;
  }
  if (trailingSeparator) text += kSeparator;
  return text;
}

}  // namespace zunar::views
