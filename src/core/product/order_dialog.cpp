#include "core/product/order_dialog.h"

#include <algorithm>
#include <cmath>

#include "core/catalogue/offer_number_format.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/product/answer_fields.h"
#include "core/product/panel_page.h"
#include "core/product/panel_style_sheets.h"
#include "core/views/style_sheets.h"
#include "platform/translate.h"

namespace zunar::product {
namespace {

using views::THTmlPage;

void Cell(THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TD(cls, 0, 0);
  page.Text(text);
  page.TDEnd();
}

void Row1(THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TR("");
  Cell(page, cls, text);
  page.TREnd();
}

void PriceRow(THTmlPage& page, const std::string& caption, const std::string& net, const std::string& gross) {
  page.TR("");
  Cell(page, "td.cena_n", caption);
  Cell(page, "td.cena_w", net);
  Cell(page, "td.cena_w", gross);
  page.TREnd();
}

std::string Amount(Currency value, const std::string& currency) {
  return documents::FormatMoney(value) + " " + currency;
}

std::string Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

int Multiple(std::int64_t quantityMultiplier) {
  return static_cast<int>(std::clamp<std::int64_t>(quantityMultiplier, 1, 1000000));
}

}  // namespace

TOrderDialogView BuildOrderDialogView(const catalogue::OfferRow& row, const TProductInfo* answer,
                                      const TPanelAccount& account, TProductLookups& lookups,
                                      const TZamFormState& before, const views::ColorRoles& roles) {
  TOrderDialogView view;
  view.state = before;
  view.state.viewOnlymg.clear();
  THTmlPage& page = view.page;
  views::AppendStyleSheet(page, OrderDialogStyleSheet(roles));

  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TZamForm", "Nazwa towaru"));
  Row1(page, "td.model", row.NAZWAUTF);
  Row1(page, "td.head", platform::translate("TZamForm", "Symbol"));
  Row1(page, "td.model", row.SYMBOLUTF);
  page.TableEnd();

  if (answer == nullptr || !answer->hasId) return view;

  TZamFormState& st = view.state;
  st.cena_vat = answer->TaxPercent();
  st.walutka = answer->CurrencyOr(account.defwaluta);
  const TStockInfo* first = answer->stock.empty() ? nullptr : &answer->stock.front();
  const Currency net = first ? first->priceExclTax : Currency();
  const Currency gross = first ? first->priceInclTax : Currency();

  page.TableBegin("");
  page.TR("");
  Cell(page, "td.head", platform::translate("TZamForm", "Ceny"));
  Cell(page, "td.headceny", platform::translate("TZamForm", "Netto"));
  Cell(page, "td.headceny", platform::translate("TZamForm", "Brutto"));
  page.TREnd();
  if (account.czykatalogowe) {
    PriceRow(page, platform::translate("TZamForm", "Katalogowa"), Amount(answer->priceCatExclTax, st.walutka),
             Amount(answer->priceCatInclTax, st.walutka));
  }
  if (account.czyceny) {
    PriceRow(page, platform::translate("TZamForm", "Klienta"), Amount(net, st.walutka), Amount(gross, st.walutka));
  } else {
    PriceRow(page, platform::translate("TZamForm", "Klienta"), "&nbsp;&nbsp;", "&nbsp;&nbsp;");
  }
  if (account.czyceny && answer->hasDeposit && answer->depositPriceExclTax > Currency()) {
    PriceRow(page, "Kaucja", Amount(answer->depositPriceExclTax, st.walutka),
             Amount(answer->depositPriceInclTax, st.walutka));
  }
  page.TableEnd();
  st.cena_n = net.ToDouble();
  st.krotka = first ? Multiple(first->quantityMultiplier) : 1;

  st.decimals = row.ILDEC;
  st.label_JM = catalogue::ToUtf(row.JM);
  st.Label_kr = st.krotka > 1 ? platform::translate("TZamForm", "Krotność [") + std::to_string(st.krotka) + "]" : "";

  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TZamForm", "Stany magazynowe"));
  page.TableEnd();
  for (const TStockInfo& s : answer->stock) {
    if (s.viewOnly) st.viewOnlymg.push_back(s.warehouseId);
  }
  page.TableBegin("");
  WriteStockRows(page, *answer, lookups);
  page.TableEnd();
  return view;
}

std::vector<std::string> WarehouseItems(const std::string& mglist, const std::vector<std::string>& viewOnlymg,
                                        TProductLookups& lookups) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start <= mglist.size()) {
    std::size_t comma = mglist.find(',', start);
    if (comma == std::string::npos) comma = mglist.size();
    const std::string code = Trim(std::string_view(mglist).substr(start, comma - start));
    start = comma + 1;
    if (code.empty()) continue;
    if (std::find(viewOnlymg.begin(), viewOnlymg.end(), code) != viewOnlymg.end()) continue;
    const auto name = lookups.WarehouseName(code);
    if (name) {
      items.push_back(code + "//" + catalogue::ToUtf(*name) + "//");
    } else {
      items.push_back(code + platform::translate("TZamForm", "//BRAK DANYCH O MAGAZYNIE//"));
    }
  }
  return items;
}

int DefaultWarehouseItem(const std::vector<std::string>& items, const std::string& md) {
  if (items.empty()) return -1;
  const std::string code = Trim(md);
  if (!code.empty()) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (WarehouseCodeOfItem(items[i]) == code) return static_cast<int>(i);
    }
  }
  return 0;
}

int NextWarehouseItem(int current, int count) {
  if (count <= 0) return -1;
  if (current < 0 || current + 1 >= count) return 0;
  return current + 1;
}

std::string WarehouseCodeOfItem(const std::string& item) { return item.substr(0, 2); }

TWarehouseItemColumns SplitWarehouseItem(const std::string& item) {
  TWarehouseItemColumns columns;
  const std::size_t first = item.find("//");
  if (first == std::string::npos) {
    columns.code = item;
    return columns;
  }
  columns.code = item.substr(0, first);
  const std::size_t second = item.find("//", first + 2);
  columns.name = item.substr(first + 2, second == std::string::npos ? std::string::npos : second - first - 2);
  return columns;
}

double ApplyQuantityRule(double quantity, int krotka) {
  if (krotka < 2) return quantity == 0 ? 1 : quantity;
  return std::trunc(quantity) < krotka ? krotka : quantity;
}

std::optional<std::string> MultipleHint(double quantity, int krotka) {
  if (krotka <= 1) return std::nullopt;
  const double whole = std::trunc(quantity);
  if (std::fmod(whole, static_cast<double>(krotka)) == 0) return std::nullopt;
  return platform::translate("TZamForm", "Zmień ilość na wielokrotność ") + std::to_string(krotka);
}

std::string MultipleHintTitle() { return platform::translate("TZamForm", "Informacja"); }

std::string QuantityText(double quantity, int decimals) { return catalogue::FormatDecimal(quantity, decimals); }

TCalcResult Calc_Cena(int mode, double percent, double cena_n, int cena_vat) {
  TCalcResult r;
  r.percent = percent;
  if (mode == 1) {
    if (percent > 1000 || percent < 1) r.percent = 20;
  } else {
    if (percent > 99 || percent < 1) r.percent = 20;
  }
  r.percentReset = r.percent != percent;
  if (cena_n <= 0) return r;
  if (mode == 1) {
    r.net = r.percent / 100 * cena_n + cena_n;
    r.gross = cena_vat / 100.0 * r.net + r.net;
  } else {
    r.net = cena_n * 100 / (100 - r.percent);
    r.gross = r.net + cena_vat / 100.0 * r.net;
  }
  return r;
}

std::string CalcLabel(double value, const std::string& walutka) {
  return catalogue::FormatDecimal(value, 2) + " " + walutka;
}

std::string TypDok(bool zamRodzDok, int chosenItem) {
  if (!zamRodzDok || chosenItem < 0 || chosenItem > 2) return "0";
  return std::to_string(chosenItem);
}

std::vector<std::string> DocumentKindItems() {
  return {platform::translate("TZamForm", "Domyślny"), platform::translate("TZamForm", "Faktura"),
          platform::translate("TZamForm", "Paragon")};
}

app::Json Zam2Members(const std::string& warehouseItem, const std::string& description, bool isNew,
                      const std::string& session, const std::string& uni, const std::string& ilosc,
                      const std::string& typdok) {
  app::Json dane = app::Json::object();
  dane["mg"] = WarehouseCodeOfItem(warehouseItem);
  dane["kom"] = isNew ? description : std::string();
  dane["new"] = isNew ? 1 : 0;
  dane["ok"] = 0;
  dane["sessionId"] = session;
  app::Json towary = app::Json::object();
  towary["uni"] = uni;
  towary["ilosc"] = ilosc;
  towary["typdok"] = typdok;
  dane["towary"] = std::move(towary);
  return dane;
}

app::Json IsOrNotMembers(const std::string& towar, const std::string& mglist) {
  app::Json dane = app::Json::object();
  dane["towar"] = towar;
  dane["mglist"] = mglist;
  return dane;
}

bool IsOrNotResult(int status, const app::Json& answer) {
  if (status == 404 || status == 500) return false;
  if (!answer.is_object() || answer.empty() || !connection::OperationSucceeded(answer, "ISORNOT")) return false;
  return Currency::Member(answer, "ilosc") > Currency();
}

}  // namespace zunar::product
