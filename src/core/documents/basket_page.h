// The basket page "Zamówienia": one block per open document on the server (a header with its
// warehouse, number, comment, description and the buttons "Usuń", "Opis ", "Realizuj",
// "Dostępność"; a table of its positions with their values; the document's totals), built from
// the "/LDO/" answer with "id" "KOSZYK" while the basket tables are filled.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/app/wire_json.h"
#include "core/documents/basket_tables.h"
#include "core/documents/currency.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::documents {

// The catalogue's NAZWA (8-bit text) of the product with this number, or nullopt.
using CatalogueNameLookup = std::function<std::optional<std::string>(const std::string& numer)>;

struct TBasketPage {
  views::THTmlPage page;
  Currency sumaNetto;   // the last document's totals
  Currency sumaBrutto;
};

// Builds the page and fills `tables` (which the caller emptied). nullopt, with the tables left as
// they are, when the answer is not a non-empty object or its "LDO" is not true. Writes the
// "GenBasket ..." progress, "tr.poz" row markers and the totals to the debug window. Prices and
// values show only when `czyceny` is set. A document without positions shows nothing.
std::optional<TBasketPage> BuildBasketPage(const app::Json& answer, TBasketTables& tables,
                                           const CatalogueNameLookup& catalogueName, bool czyceny,
                                           const views::ColorRoles& roles);

}  // namespace zunar::documents
