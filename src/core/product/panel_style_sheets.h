// The style sheets of the product information panel and of the order dialog's information view.
// Each returns the whole block, "<STYLE type="text/css">" to "</STYLE>".
#pragma once

#include <string>
#include <vector>

#include "core/views/color_roles.h"

namespace zunar::product {

// The filled panel: header cells in the style's panel colour, price cells 35 % wide, with the
// "div.to_right" rule of the all-warehouses link.
std::vector<std::string> FilledPanelStyleSheet(const views::ColorRoles& roles);

// The empty panel: no "div.to_right" rule, price cells 30 % wide, header cells in the button face.
std::vector<std::string> EmptyPanelStyleSheet(const views::ColorRoles& roles);

// The order dialog's view: the empty panel's block with its own "td.cena_n" and "td.head" rules.
std::vector<std::string> OrderDialogStyleSheet(const views::ColorRoles& roles);

}  // namespace zunar::product
