// Handing a product chosen in a window back to the main window: the offer grid is positioned on
// it (by NUMER, the grid's order kept), and the information panel's refresh that follows decides
// the product buttons and `towar_info_obj2`.
#pragma once

#include <string>

#include "core/vehicles/group_tree_page.h"

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

// Moves the offer grid's cursor onto the product; false (the cursor stays) when the offer lacks it
// or the catalogue is not open.
bool PositionOfferOn(app::TMainForm& form, const std::string& numer);

// Positions the offer on the product and waits, processing events, until the information panel
// has refreshed for it (so the order button acts on it and `towar_info_obj2` describes it). False
// when the product is not in the offer or no refresh came within `timeoutMs`.
bool PositionOfferAndWait(app::TMainForm& form, const std::string& numer, int timeoutMs = 60000);

// Finds products of the session's offer by NUMER (nothing without a catalogue).
vehicles::OfferLookup SessionOfferLookup(app::TMainForm& form);

// Gives the keyboard focus to the offer grid.
void FocusOfferGrid(app::TMainForm& form);

}  // namespace zunar::ui
