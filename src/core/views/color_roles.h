// The colours that generated pages take from the current visual style. The client provides them
// from the active palette at the moment a page is built.
#pragma once

#include <functional>

#include "core/views/html_format.h"

namespace zunar::views {

struct ColorRoles {
  TColor labelText = RGB(0x00, 0x00, 0x00);    // font colour of normal labels
  TColor border = RGB(0xA0, 0xA0, 0xA0);       // border colour
  TColor panel = RGB(0xF0, 0xF0, 0xF0);        // panel colour
  TColor buttonFace = RGB(0xE1, 0xE1, 0xE1);   // button in its normal state
  TColor headerBand = RGB(0xDD, 0xE4, 0xEE);   // fill of the main window's tab bars
  TColor alternateRow = RGB(0xFF, 0xFB, 0xF0); // odd rows of the offer grid (cream)
};

// Installs the provider the client fills from its palette; an empty function restores the
// defaults above.
void SetColorRolesProvider(std::function<ColorRoles()> provider);

// The colours for a page built now.
ColorRoles CurrentColorRoles();

}  // namespace zunar::views
