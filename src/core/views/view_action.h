// Command actions of generated pages: "ACT:" + command + "//" + each parameter.
//
// A button or link carries the action text; the receiving window parses it and runs the branch of
// the command word. Parameters are not escaped, so a parameter never holds "//".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zunar::views {

struct ViewAction {
  std::string command;              // element 0, compared case-sensitively
  std::vector<std::string> params;  // elements 1, 2, ...; a trailing "//" adds an empty last one

  // Parameter `index` (0 = first after the command); "" when the action has fewer.
  std::string Param(std::size_t index) const;
};

// nullopt unless the text begins with "ACT:" (case-sensitive); otherwise the rest split at every
// "//". "ACT:DO_SEL//42//" gives DO_SEL with the parameters "42" and "".
std::optional<ViewAction> ParseAction(const std::string& text);

// The element list of the text after "ACT:" ("DO_DEL//42" -> {"DO_DEL", "42"}).
std::vector<std::string> SplitAction(const std::string& rest);

// Builds an action text: "ACT:" + command + "//" + each parameter, and a final "//" when
// `trailingSeparator` is set.
std::string MakeAction(const std::string& command, const std::vector<std::string>& params,
                       bool trailingSeparator);

}  // namespace zunar::views
