// The two standard style sheets of generated pages, line by line. A view that differs copies the
// lines, changes its own and appends them to the page's style list.
#pragma once

#include <string>
#include <vector>

#include "core/views/color_roles.h"

namespace zunar::views {

class THTmlPage;

// The list sheet (basket, availability, complaints, replacements, parts lists), 41 lines from
// "<STYLE type="text/css">" to "</STYLE>".
std::vector<std::string> ListStyleSheet(const ColorRoles& roles);

// The card sheet (document cards, settlements, product information, item window), 10 lines.
std::vector<std::string> CardStyleSheet(const ColorRoles& roles);

// Appends the sheet's lines to the page's style list.
void AppendStyleSheet(THTmlPage& page, const std::vector<std::string>& lines);

// The class name of a position row by its index in its table: "tr.poz0", "tr.poz1", ...
std::string PositionRowClass(int index);

}  // namespace zunar::views
