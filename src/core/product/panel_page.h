// The pages of the product information panel (`HtmlViewer1` beside the offer grid).
//
// The filled page, built when the cursor has rested and "/DOS2/" has answered:
//   1. names: "Nazwa towaru" / NAZWAUTF; "Symbole" / SYMBOLUTF (and ToUtf(S2) when there is one);
//      "Grupy" / the group's name from ngrtow.dbf + " [" + GRUPA + "]" (the bare symbol when the
//      group is unknown); GR2 and GR3 when the account asks for them;
//   2. without a stored answer the page ends there and the buttons stay disabled;
//   3. for a known product ("id"): prices ("Katalogowa", "Klienta", "Kaucja" as the account
//      allows), "Stany magazynowe", one row per warehouse and one per external stock, and the link
//      "Wszystkie magazyny &nbsp" to "ACT:GETDOSALL//" when the account has `allmg`;
//   4. "Parametry": "Vat" and, for a multiple above 1, "Krotność";
//   5. "Symbole oryginałów" from nsoryg.dbf when the account asks for them;
//   6. the panel buttons as the product allows.
// The empty page, shown while the cursor moves, has the section headings only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/offer_row.h"
#include "core/product/panel_account.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::product {

// The buttons below the panel that the page decides (the order button follows the refresh cycle).
struct TPanelButtons {
  bool complaint = false;
  bool photo = false;
  bool replacements = false;
  bool description = false;
  bool tecdoc = false;
  bool vehicleLinks = false;

  bool operator==(const TPanelButtons&) const = default;
};

// The TecDoc button: TECIDD (trimmed) is not letters only (an empty one counts as letters only)
// and TECNUM (trimmed) is not empty.
bool TecDocButtonEnabled(const std::string& tecidd, const std::string& tecnum);

struct TPanelPage {
  views::THTmlPage page;
  TPanelButtons buttons;        // all disabled without an answer
  int krotnosc = 1;             // the order multiple after this refresh
  std::vector<std::string> log; // lines for run.log (the vehicle-link statement)
};

// The filled page of `row`. `answer` is the stored "/DOS2/" answer (`towar_info_obj2`) or nullptr;
// `krotnosc` the multiple before this refresh (kept when customer prices are off).
TPanelPage BuildFilledPanel(const catalogue::OfferRow& row, const TProductInfo* answer, const TPanelAccount& account,
                            TProductLookups& lookups, bool vehicleTreeEnabled, int krotnosc,
                            const views::ColorRoles& roles);

// The empty page: the section headings only.
views::THTmlPage BuildEmptyPanel(bool termDispSymbA, const views::ColorRoles& roles);

// The warehouse as the stock rows show it: ToUtf(name) + "  [" + code + "]", or the bare code when
// the warehouse is unknown.
std::string WarehouseLabel(const std::string& code, TProductLookups& lookups);

// The stock rows shared with the order dialog: one row per warehouse (`td.mg_nazwa`, `td.mg_w`
// with "quantityShow" + " " + unit), then one per external stock entry.
void WriteStockRows(views::THTmlPage& page, const TProductInfo& answer, TProductLookups& lookups);

}  // namespace zunar::product
