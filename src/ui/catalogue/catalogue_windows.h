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

}  // namespace zunar::ui
