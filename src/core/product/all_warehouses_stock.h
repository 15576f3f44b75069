// "/DOS/": the current product's stock in every warehouse of the wholesaler, shown in the stock
// window TForm23 from the panel link "Wszystkie magazyny".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/connection/server_settings.h"
#include "core/product/product_lookups.h"
#include "core/views/color_roles.h"

namespace zunar::product {

struct TWarehouseQuantity {
  std::string symbol;  // warehouse code of nmg.dbf
  std::string ilosc;   // as the server shows it
};

// The members of "dane" besides the credentials: "langid", "wszystkiemagazyny" 1, "uni".
app::Json DosAllMembers(const std::string& langid, const std::string& numer);

// The warehouse entries of an answer: nullopt unless "DOS" is true and the first "towar0" element
// has "towar"; entries without a "symbol" are skipped.
std::optional<std::vector<TWarehouseQuantity>> ReadDosAllAnswer(const app::Json& answer);

// The stock window's page: "Stany magazynowe" and one row per warehouse (name  [code], or the bare
// code; quantity, a blank and `unit`, the product's JM as read).
std::string AllWarehousesPage(const std::vector<TWarehouseQuantity>& stock, const std::string& unit,
                              TProductLookups& lookups, const views::ColorRoles& roles);

// The call for `numer` (nothing is sent for a blank number): logs the status and the answer and
// returns the page, or nullopt when there is nothing to show. Runs on a worker; the page, and with
// it every look-up in `lookups`, is built in a main-thread section.
std::optional<std::string> AsyncSqlCall_DOSALL(const connection::TServerSettings& settings, const std::string& numer,
                                               const std::string& unit, TProductLookups& lookups,
                                               const views::ColorRoles& roles);

}  // namespace zunar::product
