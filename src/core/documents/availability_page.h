// The availability page of a basket document (window `TForm26`, " Informacji o dostępności
// pozycji zamówienia "), built from the "/NFO/" answer: per position its symbol, name, ordered
// and stocked quantity, unit and availability in time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::documents {

// The list sheet with the narrower position cells of this page.
std::vector<std::string> AvailabilityStyleSheet(const views::ColorRoles& roles);

// The page of "getOrderStockInfoResponse": "itemsCount" items of "items" -> "item" (one object
// when the count is 1, otherwise an array), none when the count is 0 or less. Writes the "tr.poz"
// row markers of the array case to the debug window.
views::THTmlPage BuildAvailabilityPage(const app::Json& answer, const views::ColorRoles& roles);

// The window's tab caption and buttons, translated.
std::string AvailabilityCaption();
std::string AvailabilityCancelCaption();   // "Anuluj"
std::string AvailabilityConfirmCaption();  // "Realizuj"

}  // namespace zunar::documents
