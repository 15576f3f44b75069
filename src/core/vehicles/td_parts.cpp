/*
 * Joins TecDoc parts rows with the offer and renders them as an HTML list with Info, replacement
 * and order buttons. MatchPartsWithOffer looks up each row through the caller's find callback.
 * Rows that match get six offer fields appended by ExtendedPartsRow and are placed ahead of the
 * rows with no match. BuildPartsPage then reads those appended fields at offsets counted from
 * options.baseFields. Both functions must therefore use the same baseFields and the same field
 * order: number, name, net, gross, availability, replacements.
 */
#include "core/vehicles/td_parts.h"

#include <cstdio>

#include "core/vehicles/td_text.h"
#include "core/vehicles/td_vehicle.h"
#include "core/views/html_format.h"
#include "platform/translate.h"

namespace zunar::vehicles {

namespace {

// Formats with two decimals through snprintf, so 12.5 gives "12.50".
std::string Money(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Matching ignores case only for a-z, because both sides go through UpperAscii; bytes above 0x7F
// must match exactly.
bool ListHas(const std::vector<std::string>& list, const std::string& value) {
  const std::string upper = UpperAscii(value);
  for (const std::string& item : list)
    if (UpperAscii(item) == upper) return true;
  return false;
}

// Removes link underlining in these three states; BuildPartsPage adds its own hover rule after
// this.
void AddLinkRules(views::THTmlPage& page) {
  page.fstyle.push_back("a:link {text-decoration: none}");
  page.fstyle.push_back("a:visited {text-decoration: none}");
  page.fstyle.push_back("a:active {text-decoration: none}");
}

// Adds a hidden input named `name` whose `value` is sent back when the surrounding form is
// submitted.
void Hidden(views::THTmlPage& page, const std::string& name, const std::string& value) {
  page.Input("", name, "hidden", value);
}

}  // namespace

std::string ExtendedPartsRow(const std::string& row, const std::string& delim, std::size_t baseFields,
                             const catalogue::OfferRow& product, bool inStock) {
  std::string out;
  // Copies fields 0 to baseFields-1, each followed by delim, whatever the row's own field count;
  // for a 6-field vehicle row the offer number then lands at index 6.
  for (std::size_t i = 0; i < baseFields; ++i) out += std::string(FieldOf(row, delim, i)) + delim;
  // The appended fields, counted from baseFields, are: +0 NUMER, +1 NAZWA, +2 net, +3 gross
  // (CatalogueGross of net and VAT), +4 stock flag, +5 ZAM flag. The two flags are written as "1"
  // or "0", and BuildPartsPage reads these exact offsets.
  out += product.NUMER + delim + product.NAZWA + delim + Money(product.k_netto) + delim +
         Money(catalogue::CatalogueGross(product.k_netto, product.VAT)) + delim + (inStock ? "1" : "0") + delim +
         (product.ZAM ? "1" : "0") + delim;
  return out;
}

std::vector<std::string> MatchPartsWithOffer(const TTDOnLineTable& table, std::size_t baseFields,
                                             const TdOfferFind& find, const TdStockCheck& inStock) {
  std::vector<std::string> found, missing;
  const std::string& delim = table.Delimeter();
  // Field 0 is the article number and field 1 the supplier number; `find` takes them in the order
  // (supplier, article).
  for (const std::string& row : table.Results()) {
    const std::string artnr(FieldOf(row, delim, 0));
    const std::string dlnr(FieldOf(row, delim, 1));
    // With no find callback, every row counts as missing and is returned unchanged.
    auto product = find ? find(dlnr, artnr) : std::nullopt;
    if (product) {
      // With no stock callback, every matched row is marked out of stock.
      found.push_back(ExtendedPartsRow(row, delim, baseFields, *product, inStock && inStock(product->NUMER)));
    } else {
      missing.push_back(row);
    }
  }
  // Matched rows come out reversed: matches A, B, C in table order give C, B, A, followed by the
  // unmatched rows in table order.
  std::vector<std::string> rows(found.rbegin(), found.rend());
  rows.insert(rows.end(), missing.begin(), missing.end());
  return rows;
}

std::string SearchRowArticleText(const TTDOnLineTable& table) {
  // Number-search rows carry the description and the supplementary text in fields 3 and 6, both in
  // code page 852.
  return Td852Utf(table.FieldAsString(3) + " " + table.FieldAsString(6));
}

views::THTmlPage BuildPartsPage(TTDOnLineTable& table, const TdPartsPageOptions& options, const views::ColorRoles& roles) {
  const std::string button = views::ColorToHtml(roles.buttonFace);
  views::THTmlPage page;
  TdStyleBegin(page);
  page.fstyle.push_back("td.poz { vertical-align: text-top ;width: 100%; height: 60px; text-align:left;font-size: 12px;"
                        "padding-left:3px; border-width:2px;border-color:" + button +
                        ";border-bottom-style:solid;border-top-style:solid; }");
  page.fstyle.push_back("div.symbol {text-align:left;width: 20%;float:left;padding-left:5px;}");
  page.fstyle.push_back("div.nazwa {text-align:left;width: 79%;float:left;padding-left:5px;}");
  page.fstyle.push_back("div.ceny {text-align:right;width: 50%;float:right;padding-right:5px;}");
  page.fstyle.push_back("div.prod {align:left;width: 80%;padding-left:5px;}");
  page.fstyle.push_back("div.buttons {text-align:left;width: 49%;float:left;padding-left:5px;}");
  page.fstyle.push_back("span.cena_w {text-align:right; padding-right:5px;font-size: 12px; border-width:1px;"
                        "border-color:#d3d7df;border-bottom-style:solid;}");
  page.fstyle.push_back("input.butnwk {height :25 px;  clear: both; align:center; font-size : 11px;}");
  AddLinkRules(page);
  page.fstyle.push_back("a:hover {font-weight:bolder;}");
  page.fstyle.push_back("tr.poz0{}");
  page.fstyle.push_back("tr.poz1{background-color: " + views::ColorToHtml(roles.alternateRow) + " }");
  page.fstyle.push_back("tr.yes{background-color: " + views::ColorToHtml(views::RGB(0xBC, 0xEE, 0x8A)) + " }");
  TdStyleEnd(page);

  // Offsets from ext: ext is the offer number, ext+2 net, ext+3 gross, ext+4 availability, ext+5
  // the replacements flag.
  const std::size_t ext = options.baseFields;  // first extended field: the offer number
  // Seven base fields mark a number-search table; any other count is read as a vehicle parts list.
  // That choice decides where the text and producer come from, and whether the car hidden fields
  // are added.
  const bool search = options.baseFields == kSearchRowFields;
  page.TableBegin("");
  if (table.RowCount() > 0) {
    int count = 0;
    auto drawRow = [&] {
      const std::string artnr = table.FieldAsString(0);
      // The stripe counter advances before the outs filter, so filtered-out rows still use up a
      // parity slot and two visible rows can end up with the same colour.
      const int n = count++;
      if (options.outs && !ListHas(*options.outs, artnr)) return;
      const std::string numer = table.FieldAsString(ext);
      const bool available = table.FieldAsString(ext + 4) == "1";
      const std::string text = search ? SearchRowArticleText(table)
                                      : options.nazwa + " " + TdUtf(table.FieldAsString(5));
      const std::string producer = search ? TdUtf(table.FieldAsString(2)) : Td852Utf(table.FieldAsString(2));
      // An available row takes the highlight class instead of its stripe class.
      page.TR(available ? "tr.yes" : "tr.poz" + std::to_string(n % 2));
      page.TD("td.poz");
      page.HTMLDIV("");
      page.HTMLDIV("div.symbol");
      page.Text(TdUtf(artnr));
      page.HTMLDIVEnd();
      page.HTMLDIV("div.nazwa");
      page.Text(text);
      page.HTMLDIVEnd();
      page.HTMLDIVEnd();
      page.HTMLDIV("div.prod");
      page.Text(producer);
      page.HTMLDIVEnd();
      page.HTMLDIV("");
      page.HTMLDIV("div.buttons");
      page.FormBegin("", "BUTTONS");
      page.Input("butnwk", "DO_i", "submit", platform::translate("TdParts", "Info"));
      Hidden(page, "artnr", TdUtf(artnr));
      Hidden(page, "dlnr", TdUtf(table.FieldAsString(1)));
      Hidden(page, "nazwa", text);
      Hidden(page, "producent", producer);
      // The car type index and type key are sent only with vehicle lists, never with number-search
      // rows.
      if (!search && options.carTypeIndex) {
        Hidden(page, "tdcarindex", std::to_string(*options.carTypeIndex));
        Hidden(page, "tdtype", options.typeKey);
      }
      // An empty offer number means the offer lacks the article; such a row gets only the Info
      // button, with no order button and no price.
      if (!numer.empty()) {
        Hidden(page, "uninum", TdUtf(numer));
        // The replacements button appears only when the flag at ext+5 is "1".
        if (table.FieldAsString(ext + 5) == "1")
          page.Input("butnwk", "DO_zam", "submit", platform::translate("TdParts", "Zamienniki"));
        page.Input("butnwk", "DO_z", "submit", platform::translate("TdParts", "Zamów"));
      }
      page.FormEnd();
      page.HTMLDIVEnd();
      if (!numer.empty() && options.showPrices) {
        page.HTMLDIV("div.ceny");
        page.HTMLSPAN("span.cena_w");
        // Shows the catalogue price as net / gross, read from ext+2 and ext+3, followed by the
        // currency.
        page.Text(platform::translate("TdParts", "Cena katalogowa : ") + table.FieldAsString(ext + 2) + " / " +
                  table.FieldAsString(ext + 3) + " " + options.currency);
        page.HTMLSPANEnd();
        page.HTMLDIVEnd();
      }
      page.HTMLDIVEnd();
      page.TDEnd();
      page.TREnd();
    };
    if (options.sortByAvailability) {
      // Sorting on the availability column and then walking back from the last row lists the rows
      // in reverse of the sort order on that column.
      table.Sort(static_cast<int>(ext + 4));
      // drawRow runs before the Bof test; the RowCount guard above keeps this loop from running on
      // an empty table.
      for (table.MoveLast();; table.Previous()) {
        drawRow();
        if (table.Bof()) break;
      }
    } else {
      for (table.MoveFirst(); !table.Eof(); table.Next()) drawRow();
    }
  }
  page.TableEnd();
  return page;
}

}  // namespace zunar::vehicles
