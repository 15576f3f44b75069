#include "core/documents/availability_page.h"

#include "core/app/debug_log.h"
#include "core/catalogue/value_routines.h"
#include "core/documents/basket_text.h"
#include "core/connection/lenient_json.h"
#include "core/product/answer_fields.h"
#include "core/views/style_sheets.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

using product::Json;
using product::Member;
using views::THTmlPage;

void Cell(THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TD(cls, 0, 0);
  page.Text(text);
  page.TDEnd();
}

void Head(THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TH(cls, 0, 0);
  page.Text(text);
  page.THEnd();
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<std::string> AvailabilityStyleSheet(const views::ColorRoles& roles) {
  const std::string border = views::ColorToHtml(roles.border);
  std::vector<std::string> sheet = views::ListStyleSheet(roles);
  for (std::string& line : sheet) {
    if (StartsWith(line, "td.symbol_w {")) {
      line = "td.symbol_w { height : 16px ; width: 90px; align:left;  text-align:left; padding-right:  25px ; "
             "border: 1px solid " + border + ";}";
    } else if (StartsWith(line, "td.nazwa_w {")) {
      line = "td.nazwa_w { height : 16px ; align:left; width: 200px; text-align:left; padding-right:  25px ;"
             "border: 1px solid " + border + ";}";
    } else if (StartsWith(line, "td.ilosc_w {")) {
      line = "td.ilosc_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ; "
             "border: 1px solid " + border + ";}";
    } else if (StartsWith(line, "td.vat_w {")) {
      line = "td.vat_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ;"
             "border: 1px solid " + border + ";}";
    } else if (StartsWith(line, "td.typ_w {")) {
      line = "td.typ_w { height : 16px ;align:center; width: 40px; text-align:center; padding-right:  5px ; "
             "border:1px solid " + border + ";}";
    } else if (StartsWith(line, "td.akcja_w {")) {
      line = "td.akcja_w { height : 16px ;align:left; text-align:center;border: 1px solid;" + border + ";}";
    } else if (StartsWith(line, "td.akcja_wk {")) {
      line = "td.akcja_wk { width: 200px; align:left; text-align:right;}";
    } else if (StartsWith(line, "input.butnwk {")) {
      line = "input.butnwk {height :25 px; width: 60px; clear: both; align:left; font-size : 11px;}";
    }
  }
  return sheet;
}

THTmlPage BuildAvailabilityPage(const app::Json& answer, const views::ColorRoles& roles) {
  THTmlPage page;
  views::AppendStyleSheet(page, AvailabilityStyleSheet(roles));
  page.TableBegin("table.poz");
  page.TR("");
  Head(page, "th.symbol_n", platform::translate("TForm26", "Symbol"));
  page.TH("th.nazwa_n", 0, 0);
  page.P(platform::translate("TForm26", "Nazwa"), "");
  page.THEnd();
  Head(page, "th.ilosc_n", platform::translate("TForm26", "Zam."));
  Head(page, "th.ilosc_n", platform::translate("TForm26", "Blok."));
  Head(page, "th.vat_n", platform::translate("TForm26", "Jm"));
  Head(page, "th.typ_n", platform::translate("TForm26", "Dostępność w czasie"));
  page.TREnd();

  const Json& response = Member(answer, "getOrderStockInfoResponse");
  const std::int64_t count = connection::JsonInt(response, "itemsCount");
  const Json& item = Member(Member(response, "items"), "item");
  std::vector<const Json*> items;
  if (count == 1) {
    if (item.is_object()) items.push_back(&item);
    else if (item.is_array() && !item.empty()) items.push_back(&item[0]);
  } else if (count > 1 && item.is_array()) {
    for (std::size_t k = 0; k < item.size() && static_cast<std::int64_t>(k) < count; ++k) items.push_back(&item[k]);
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    const Json& it = *items[k];
    const int parity = static_cast<int>(k % 2);
    if (count > 1) app::debug("tr.poz" + std::to_string(parity));
    page.TR(views::PositionRowClass(parity));
    Cell(page, "td.symbol_w", ServerUtf8Decoding(connection::JsonText(it, "productReference")));
    Cell(page, "td.nazwa_w", catalogue::ToUtf(catalogue::Toansi(connection::JsonText(it, "productName"))));
    Cell(page, "td.ilosc_w", connection::JsonText(it, "quantity"));
    Cell(page, "td.ilosc_w", connection::JsonText(it, "quantityInStock"));
    Cell(page, "td.vat_w", connection::JsonText(it, "unit"));
    Cell(page, "td.cena_w", connection::JsonText(it, "stockInfo"));
    page.TREnd();
  }
  page.TableEnd();
  return page;
}

std::string AvailabilityCaption() {
  return platform::translate("TForm26", " Informacji o dostępności pozycji zamówienia ");
}
std::string AvailabilityCancelCaption() { return platform::translate("TForm26", "Anuluj"); }
std::string AvailabilityConfirmCaption() { return platform::translate("TForm26", "Realizuj"); }

}  // namespace zunar::documents
