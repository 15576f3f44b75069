// The server routines of the information panel and the order dialog, each run on a pool worker
// while the caller waits processing window events (platform::RunCall), touching the data module
// only inside main-thread sections:
//
//   AsyncSqlCall_DOS      "/DOS2/": prices and stock of the current product -> `towar_info_obj2`
//   AsyncSqlCall_nazwa    the filled panel page, built on the worker
//   AsyncSqlCall_zamow    "/ZAM2/": a quantity into the basket or a new reservation
//   AsyncSqlCall_isornot  "/ISORNOT/": is the product available at all (no main-thread section;
//                         the TecDoc and tyre lists call it from their own workers)
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/app/dane.h"
#include "core/catalogue/offer_row.h"
#include "core/connection/server_settings.h"
#include "core/product/panel_account.h"
#include "core/product/panel_page.h"
#include "core/product/product_info.h"
#include "core/product/product_lookups.h"
#include "core/views/color_roles.h"

namespace zunar::product {

// The panel's state between refreshes (held beside `TDane`): the last "/DOS2/" answer, which the
// order dialog and the stock window read, and the current product's order multiple.
struct TProductPanelState {
  std::optional<TProductInfo> towar_info_obj2;
  int krotnosc = 1;
  // The NUMER the last "/DOS2/" asked for: `towar_info_obj2` (also when it stayed empty) belongs
  // to this product and to no other.
  std::string askedFor;

  // Whether the stored answer, or its absence, is the one for `numer`.
  bool AnswerIsFor(const std::string& numer) const { return !askedFor.empty() && askedFor == numer; }
  // Whether an answer is stored and it is the one for `numer`.
  bool HoldsAnswerFor(const std::string& numer) const { return towar_info_obj2.has_value() && AnswerIsFor(numer); }
};

// "/DOS2/" for `numer`. Nothing is sent for an empty number (returns 0). Logs "FROM QX4:" + the
// number, the status, the answer and the prices and quantities; clears `towar_info_obj2` before the
// request and stores the answer's product; takes the answer's session id into `dane.session`.
// Returns the HTTP status.
int AsyncSqlCall_DOS(const connection::TServerSettings& settings, app::TDane& dane, const std::string& numer,
                     TProductPanelState& state);

// Builds the filled panel of `row` from the stored answer (on the worker) and keeps the multiple
// in `state`; writes the page's log lines. The caller loads the page and logs "info end".
TPanelPage AsyncSqlCall_nazwa(const catalogue::OfferRow& row, TProductPanelState& state,
                              const TPanelAccount& account, TProductLookups& lookups, bool vehicleTreeEnabled,
                              const views::ColorRoles& roles);

// How the caller waits for the "/DOS2/" step, which `step` runs on a worker: its status, or
// nothing when the user stopped the wait.
using TDosWait = std::function<std::optional<int>(std::function<int()> step)>;

// Steps 6 and 7 of the refresh cycle with their markers: "AsyncSqlCall_DOS:Start", the call,
// "AsyncSqlCall_DOS:Finished", then the same for "nazwa". The page is empty when building failed.
// With `waitForDos` the caller waits for step 6 its own way; when the user stopped that wait,
// `stopped` is set, the request's answer is dropped whenever it comes, and no page is built.
TPanelPage RefreshProductPanel(const connection::TServerSettings& settings, app::TDane& dane,
                               const catalogue::OfferRow& row, TProductPanelState& state,
                               const TPanelAccount& account, TProductLookups& lookups, bool vehicleTreeEnabled,
                               const views::ColorRoles& roles, const TDosWait& waitForDos = {},
                               bool* stopped = nullptr);

// What "Zamów" sends.
struct TZamowOrder {
  std::string mg;      // the chosen warehouse item (its first two characters are the code)
  std::string kom;     // the description of a new reservation
  std::string uni;     // NUMER
  std::string ilosc;   // the quantity field's text
  std::string typdok;  // see TypDok
  bool isNew = false;  // "Nowa rezerwacja"
};

// What "/ZAM2/" answered.
struct TZamowResult {
  int status = 0;
  bool failed = false;     // 404 or 500: no answer
  bool refused = false;    // a refusal status (not 2xx) or an answer whose "ZAM2" is false
  std::string komunikat;   // the server's message of a refusal ("" when it gave none)
};
// Reads an answer: any JSON object is accepted, refused only by a status outside 2xx or "ZAM2": false.
TZamowResult ReadZam2Answer(int status, bool failed, const app::Json& answer);

// "/ZAM2/": logs "a" + the request (password masked), sends it and, for an answer, takes its
// session id and logs it. The basket is reloaded whatever the result.
TZamowResult AsyncSqlCall_zamow(const connection::TServerSettings& settings, app::TDane& dane,
                                const TZamowOrder& order);

// "/ISORNOT/" with the account's warehouse list: true only when the server says the product is
// there in a quantity above 0. Thread-safe; touches no shared state.
bool AsyncSqlCall_isornot(const connection::TServerSettings& settings, const std::string& mglist,
                          const std::string& uninum);

}  // namespace zunar::product
