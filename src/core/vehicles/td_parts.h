// The TecDoc parts list: matching the rows of a parts table against the offer, and the page of
// parts with their buttons.
//
// Vehicle parts rows have six fields (0 article number, 1 supplier number, 2 supplier name in
// code page 852, 5 description); number-search rows have seven (3 description and 6 supplementary
// description in code page 852, 2 supplier name as received). A row of an article the offer holds
// is extended after those fields by NUMER, NAZWA, net price, gross price, availability ("1"/"0")
// and the replacements flag ("1"/"0"), each followed by "|".
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/offer_row.h"
#include "core/vehicles/td_online_table.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

inline constexpr std::size_t kVehiclePartsFields = 6;
inline constexpr std::size_t kSearchRowFields = 7;

using TdOfferFind = std::function<std::optional<catalogue::OfferRow>(const std::string& dlnr, const std::string& artnr)>;
using TdStockCheck = std::function<bool(const std::string& numer)>;

// `row` cut or padded to `baseFields` fields and extended by the offer product.
std::string ExtendedPartsRow(const std::string& row, const std::string& delim, std::size_t baseFields,
                             const catalogue::OfferRow& product, bool inStock);

// The rows of articles the offer holds, extended, the last found first; then the other rows
// unchanged in their order.
std::vector<std::string> MatchPartsWithOffer(const TTDOnLineTable& table, std::size_t baseFields,
                                             const TdOfferFind& find, const TdStockCheck& inStock);

// The article text of a number-search row: fields 3 and 6 joined by " ", from code page 852.
std::string SearchRowArticleText(const TTDOnLineTable& table);

struct TdPartsPageOptions {
  std::size_t baseFields = kVehiclePartsFields;
  std::string nazwa;                             // part-kind name before each description
  std::optional<std::vector<std::string>> outs;  // only these article numbers (case-insensitive)
  bool sortByAvailability = true;                // vehicle list: in stock first
  bool showPrices = true;                        // the account shows catalogue prices
  std::string currency;
  std::optional<int> carTypeIndex;               // hidden "tdcarindex"/"tdtype" when set
  std::string typeKey;
};

// The parts page of `table` (already matched); walks and counts every row.
views::THTmlPage BuildPartsPage(TTDOnLineTable& table, const TdPartsPageOptions& options, const views::ColorRoles& roles);

}  // namespace zunar::vehicles
