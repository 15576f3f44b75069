#include "core/product/panel_page.h"

#include <algorithm>
#include <cctype>

#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"
#include "core/product/panel_style_sheets.h"
#include "core/views/style_sheets.h"
#include "platform/code_page.h"
#include "platform/translate.h"

namespace zunar::product {
namespace {

using catalogue::ToUtf;
using views::THTmlPage;

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Text read from a field without the language's conversion (the system code page).
std::string AsRead(const std::string& bytes) { return platform::AnsiToUtf8(bytes); }

void Cell(THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0) {
  page.TD(cls, colspan, 0);
  page.Text(text);
  page.TDEnd();
}

void Row1(THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0) {
  page.TR("");
  Cell(page, cls, text, colspan);
  page.TREnd();
}

void PriceRow(THTmlPage& page, const std::string& caption, Currency net, Currency gross, const std::string& currency) {
  page.TR("");
  Cell(page, "td.cena_n", caption);
  Cell(page, "td.cena_w", documents::FormatMoney(net) + " " + currency);
  Cell(page, "td.cena_w", documents::FormatMoney(gross) + " " + currency);
  page.TREnd();
}

void PriceHeader(THTmlPage& page) {
  page.TR("");
  Cell(page, "td.head", platform::translate("TMainForm", "Ceny"));
  Cell(page, "td.headceny", platform::translate("TMainForm", "Netto"));
  Cell(page, "td.headceny", platform::translate("TMainForm", "Brutto"));
  page.TREnd();
}

// Only letters (an empty text too): a brand abbreviation rather than a TecDoc supplier number.
bool LettersOnly(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

// The deciphered further symbol: the stored field deciphered whole, its padding cut.
std::string OriginalSymbolText(const std::string& stored) {
  std::string plain = catalogue::GronsfeldDecipher(stored, catalogue::PriceKey());
  while (!plain.empty() && static_cast<unsigned char>(plain.back()) <= ' ') plain.pop_back();
  return ToUtf(plain);
}

}  // namespace

bool TecDocButtonEnabled(const std::string& tecidd, const std::string& tecnum) {
  return !LettersOnly(Trim(tecidd)) && !Trim(tecnum).empty();
}

std::string WarehouseLabel(const std::string& code, TProductLookups& lookups) {
  const auto name = lookups.WarehouseName(code);
  if (!name) return code;
  return ToUtf(*name) + "  [" + code + "]";
}

void WriteStockRows(THTmlPage& page, const TProductInfo& answer, TProductLookups& lookups) {
  for (const TStockInfo& s : answer.stock) {
    page.TR("");
    Cell(page, "td.mg_nazwa", WarehouseLabel(s.warehouseId, lookups));
    Cell(page, "td.mg_w", s.quantityShow + " " + answer.unit);
    page.TREnd();
  }
  for (const TStockInfo& s : answer.stock) {
    if (!s.external) continue;
    page.TR("");
    Cell(page, "td.mg_nazwa", s.external->warehouseShow + " " + s.external->deliveryTimeShow);
    Cell(page, "td.mg_w", s.external->quantityShow + " " + answer.unit);
    page.TREnd();
  }
}

TPanelPage BuildFilledPanel(const catalogue::OfferRow& row, const TProductInfo* answer, const TPanelAccount& account,
                            TProductLookups& lookups, bool vehicleTreeEnabled, int krotnosc,
                            const views::ColorRoles& roles) {
  TPanelPage out;
  out.krotnosc = krotnosc;
  THTmlPage& page = out.page;
  views::AppendStyleSheet(page, FilledPanelStyleSheet(roles));

  // 1. Names, symbols and groups from the catalogue.
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TMainForm", "Nazwa towaru"));
  Row1(page, "td.model", row.NAZWAUTF);
  Row1(page, "td.head", platform::translate("TMainForm", "Symbole"));
  Row1(page, "td.model", row.SYMBOLUTF);
  if (!Trim(row.S2).empty()) Row1(page, "td.model", ToUtf(row.S2));
  Row1(page, "td.head", platform::translate("TMainForm", "Grupy"));
  if (!Trim(row.GRUPA).empty()) {
    const auto name = lookups.GroupName(row.GRUPA);
    Row1(page, "td.model", name ? ToUtf(*name) + " [" + AsRead(row.GRUPA) + "]" : AsRead(row.GRUPA));
  }
  if (account.dispGr2 && !Trim(row.GR2).empty()) Row1(page, "td.model", AsRead(row.GR2));
  if (account.dispGr3 && !Trim(row.GR3).empty()) Row1(page, "td.model", AsRead(row.GR3));
  page.TableEnd();

  // 2. Without an answer the local part is all there is.
  if (answer == nullptr) return out;

  // 3. Prices and stock of a known product.
  if (answer->hasId) {
    const std::string currency = answer->CurrencyOr(account.defwaluta);
    page.TableBegin("");
    PriceHeader(page);
    if (account.czykatalogowe) {
      PriceRow(page, platform::translate("TMainForm", "Katalogowa"), answer->priceCatExclTax, answer->priceCatInclTax,
               currency);
    }
    if (account.czyceny) {
      Currency net, gross;
      if (answer->hasStockList && !answer->stock.empty()) {
        net = answer->stock.front().priceExclTax;
        gross = answer->stock.front().priceInclTax;
        out.krotnosc = static_cast<int>(std::clamp<std::int64_t>(answer->stock.front().quantityMultiplier, 0, 1000000));
      }
      if (out.krotnosc == 0) out.krotnosc = 1;
      PriceRow(page, platform::translate("TMainForm", "Klienta"), net, gross, currency);
      if (answer->hasDeposit && answer->depositPriceExclTax > Currency()) {
        PriceRow(page, "Kaucja", answer->depositPriceExclTax, answer->depositPriceInclTax, currency);
      }
    }
    page.TableEnd();

    page.TableBegin("");
    Row1(page, "td.head", platform::translate("TMainForm", "Stany magazynowe"));
    page.TableEnd();

    page.TableBegin("");
    WriteStockRows(page, *answer, lookups);
    page.TableEnd();

    if (account.allmg) {
      page.HTMLDIV("div.to_right");
      page.HREF("Wszystkie magazyny &nbsp", "ACT:GETDOSALL//");
      page.HTMLDIVEnd();
    }
  }

  // 4. Parameters.
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TMainForm", "Parametry"), 2);
  page.TR("");
  Cell(page, "td.par_nazwa", platform::translate("TMainForm", "Vat"));
  Cell(page, "td.par_w", answer->tax + " %");
  page.TREnd();
  if (out.krotnosc > 1) {
    page.TR("");
    Cell(page, "td.par_nazwa", platform::translate("TMainForm", "Krotność"));
    Cell(page, "td.par_w", std::to_string(out.krotnosc));
    page.TREnd();
  }
  page.TableEnd();

  // 5. Further symbols.
  if (account.termDispSymbA) {
    const auto symbols = lookups.OriginalSymbols(row.NUMER);
    if (!symbols.empty()) {
      page.TableBegin("");
      Row1(page, "td.head", platform::translate("TMainForm", "Symbole oryginałów"));
      for (const TOriginalSymbol& s : symbols) {
        Row1(page, "td.model", OriginalSymbolText(s.symbol) + " [ " + ToUtf(s.id) + " ]");
      }
      page.TableEnd();
    }
  }

  // 6. The buttons the product allows.
  out.buttons.complaint = true;
  out.buttons.photo = row.PHOTO;
  out.buttons.replacements = row.ZAM;
  out.buttons.description = row.OTOW;
  out.buttons.tecdoc = TecDocButtonEnabled(row.TECIDD, row.TECNUM);
  if (vehicleTreeEnabled) {
    out.log.push_back(VehicleLinkCountSql(row.NUMER));
    const auto count = lookups.VehicleLinkCount(row.NUMER);
    out.buttons.vehicleLinks = count && *count != 0;
  }
  return out;
}

views::THTmlPage BuildEmptyPanel(bool termDispSymbA, const views::ColorRoles& roles) {
  THTmlPage page;
  views::AppendStyleSheet(page, EmptyPanelStyleSheet(roles));
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TMainForm", "Nazwa towaru"));
  Row1(page, "td.head", platform::translate("TMainForm", "Symbole"));
  Row1(page, "td.head", platform::translate("TMainForm", "Grupy"));
  page.TableEnd();
  page.TableBegin("");
  PriceHeader(page);
  page.TableEnd();
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TMainForm", "Stany magazynowe"));
  page.TableEnd();
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TMainForm", "Parametry"), 2);
  if (termDispSymbA) Row1(page, "td.head", platform::translate("TMainForm", "Symbole oryginałów"));
  page.TableEnd();
  return page;
}

}  // namespace zunar::product
