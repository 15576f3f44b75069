// The order dialog `TZamForm` ("Zamówienie", tab " Rezerwacja towaru  "): what it shows and
// checks, without the window.
//
// Preparing (`FormShow`): BuildOrderDialogView gives the information page and the dialog state
// from the stored "/DOS2/" answer; then the warehouse list is filled with WarehouseItems (the
// account's warehouses without the view-only ones) and DefaultWarehouseItem chooses the item.
// Every change of the quantity goes through ApplyQuantityRule, every change of mode, percentage
// or quantity through Calc_Cena; "Zamów" asks MultipleHint before anything is sent.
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

// `Edit_opis`, the description of a new reservation, takes at most this many characters.
inline constexpr int kOrderDescriptionMaxLength = 32;

// The dialog's state that the view sets.
struct TZamFormState {
  std::string walutka;                  // currency of the shown prices
  std::vector<std::string> viewOnlymg;  // warehouses that cannot be ordered from
  double cena_n = 0;                    // the customer's net price
  int cena_vat = 0;                     // VAT in percent
  int krotka = 1;                       // order multiple, at least 1
  int decimals = 2;                     // decimals of the quantity field (the product's ILDEC)
  std::string label_JM = "szt";         // unit label
  std::string Label_kr;                 // "Krotność [6]" or ""
};

// The information view of the dialog and the state it sets. Without an answer (or for an
// unknown product) the page holds names and symbols only and the prices, multiple and unit of
// `before` are kept; `viewOnlymg` is emptied in every case.
struct TOrderDialogView {
  views::THTmlPage page;
  TZamFormState state;
};
TOrderDialogView BuildOrderDialogView(const catalogue::OfferRow& row, const TProductInfo* answer,
                                      const TPanelAccount& account, TProductLookups& lookups,
                                      const TZamFormState& before, const views::ColorRoles& roles);

// The items of `LISTA_MG`: for each code of `mglist` (comma-separated, blanks cut, empty parts
// skipped) that is not in `viewOnlymg`, code + "//" + name + "//", or code + the translated
// "//BRAK DANYCH O MAGAZYNIE//" for a code nmg.dbf lacks.
std::vector<std::string> WarehouseItems(const std::string& mglist, const std::vector<std::string>& viewOnlymg,
                                        TProductLookups& lookups);

// The item chosen when the dialog opens: the default warehouse `md` when the list has it,
// otherwise the first item; -1 for an empty list.
int DefaultWarehouseItem(const std::vector<std::string>& items, const std::string& md);

// F7: the next item, after the last the first; -1 for an empty list.
int NextWarehouseItem(int current, int count);

// The warehouse code of an item: its first two characters.
std::string WarehouseCodeOfItem(const std::string& item);

// The two columns an item is drawn in: the code (first 30 pixels) and the name (30 to 320).
struct TWarehouseItemColumns {
  std::string code;
  std::string name;
};
TWarehouseItemColumns SplitWarehouseItem(const std::string& item);

// The quantity rule on every change: with a multiple below 2 a quantity of 0 becomes 1;
// otherwise a quantity whose integer part is below the multiple becomes the multiple.
double ApplyQuantityRule(double quantity, int krotka);

// "Zamów" with a multiple above 1 and a quantity whose integer part is not a multiple of it: the
// balloon hint's text "Zmień ilość na wielokrotność " + krotka (translated); nullopt when the
// order may go.
std::optional<std::string> MultipleHint(double quantity, int krotka);
// The balloon's title, translated "Informacja"; it shows for 5 seconds.
std::string MultipleHintTitle();
inline constexpr int kMultipleHintMs = 5000;

// The quantity field's text sent as "ilosc": the quantity with the field's decimals.
std::string QuantityText(double quantity, int decimals);

// `Calc_Cena`. Mode 0 "Marża" (margin): a percentage above 99 or below 1 becomes 20;
// net = cena_n x 100 / (100 - p). Mode 1 "Narzut" (markup): above 1000 or below 1 becomes 20;
// net = p / 100 x cena_n + cena_n. Gross = cena_vat / 100 x net + net. With cena_n 0 or less
// both are 0.
struct TCalcResult {
  double percent = 20;  // the percentage used (after a reset)
  bool percentReset = false;
  double net = 0;
  double gross = 0;
};
TCalcResult Calc_Cena(int mode, double percent, double cena_n, int cena_vat);
// The text of `c_n_dk` / `c_b_dk`: the value with two decimals, a blank and the currency.
std::string CalcLabel(double value, const std::string& walutka);

// "typdok": "0" unless the account lets the user choose the document kind; then the chosen item
// of `TYPDOK_LISTA` ("0" Domyślny, "1" Faktura, "2" Paragon), "0" when none is chosen (-1).
std::string TypDok(bool zamRodzDok, int chosenItem);
// The items of `TYPDOK_LISTA`, translated.
std::vector<std::string> DocumentKindItems();

// The "/ZAM2/" members after "klient" and "pass", in order: "mg", "kom", "new", "ok",
// "sessionId", "towary" {"uni", "ilosc", "typdok"}. "kom" is the description only when `isNew`.
app::Json Zam2Members(const std::string& warehouseItem, const std::string& description, bool isNew,
                      const std::string& session, const std::string& uni, const std::string& ilosc,
                      const std::string& typdok);

// The "/ISORNOT/" members after "klient" (no password, no language): "towar", "mglist".
app::Json IsOrNotMembers(const std::string& towar, const std::string& mglist);
// The availability check: true only for an answer (not 404 or 500) whose "ISORNOT" is true and
// whose "ilosc" is above 0.
bool IsOrNotResult(int status, const app::Json& answer);

}  // namespace zunar::product
