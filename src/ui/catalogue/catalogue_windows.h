// The windows of the catalogue page that the navigation and the information panel open: the search
// window, the group filter (with the offer's filter switch), stock in all warehouses,
// replacements, photos and the description. InstallCatalogueWindows connects them once the
// session's catalogue page exists; they live as long as that page.
#pragma once

#include <string>

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TCataloguePage;
struct TOrderingContext;

void InstallCatalogueWindows(app::TMainForm& form, TCataloguePage& page, TOrderingContext& context);

// Moves the offer grid to the product with this number; with `keepFilter` a product that the group
// filter shows stays in the filtered offer, otherwise the grid returns to noferta.dbf first. False
// when the product is not in the offer. Works on the page InstallCatalogueWindows was given.
bool ShowProductInOffer(TCataloguePage& page, const std::string& numer, bool keepFilter);

}  // namespace zunar::ui
