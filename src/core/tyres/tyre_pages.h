// The pages of the tyre window: the results list and a tyre's details.
//
// Results: one row per hit, available tyres on the green row class "tr.yes"; each row shows the
// symbol, the name, the form "BUTTONS" (hidden "uninum" and "symbol", the buttons "DO_i"
// "Informacje" and "DO_z" "Zamów") and, when the account shows catalogue prices, the prices.
// Details: the tyre's names and sizes from OPONY, the prices and the stock of the "/DOS2/" answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/product/panel_account.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/tyres/tyre_search.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::tyres {

// The results page; `currency` follows the catalogue prices.
views::THTmlPage TyreResultsPage(const std::vector<TTyreHit>& hits, bool czykatalogowe, const std::string& currency,
                                 const views::ColorRoles& roles);

// A tyre as the details read it from OPONY (texts trimmed).
struct TTyreDetails {
  std::string towar, nazwa, szerokosc, profil, srednica, typ, nosnosc, predkosc, sezon;
  std::string kep;    // fuel efficiency class, A-G
  std::string kpnmn;  // wet grip class, A-G
  std::string kzht;   // external rolling noise
};
// "SELECT * FROM opony WHERE trim(towar)=?" with the trimmed number; nullopt when not found.
std::optional<TTyreDetails> ReadTyreDetails(const std::filesystem::path& database, const std::string& uninum);

// The top of a label class arrow: A 124, B 147, C 170, D 192, E 215, F 237, G 260 (px); nullopt
// for any other value (the arrow stays where it is).
std::optional<int> LabelArrowTop(const std::string& tyreClass);

// The details page. `answer` is the product's "/DOS2/" answer or nullptr (then only the names,
// the price header and the stock caption show). `krotnosc` is reset to 1 when it is 0.
views::THTmlPage TyreDetailsPage(const TTyreDetails& tyre, const std::string& symbol,
                                 const product::TProductInfo* answer, const product::TPanelAccount& account,
                                 product::TProductLookups& lookups, int& krotnosc, const views::ColorRoles& roles);

}  // namespace zunar::tyres
