// The server routines of the basket, each run on a pool worker while the caller waits processing
// window events (platform::RunCall):
//
//   AsyncSqlCall_GET_BASKET  "/LDO/" "KOSZYK": fills the basket tables and builds the page
//   AsyncSqlCall_delpoz      "/DELPOZ/": removes a position; returns the server's status (1 = done)
//   AsyncSqlCall_delrez      "/DELREZ/": removes a whole document
//   AsyncSqlCall_wstawok     "/WSTAWOK2/": sends the document for execution ("Realizuj")
//   AsyncSqlCall_opisrez     "/WSTAWOPIS/": stores the comment and description
//   AsyncSqlCall_nfo         "/NFO/": the availability page of a document
//
// WczytajBASKET is the load with its markers; TBasketServerCalls gives the basket actions these
// routines (see basket_actions.h).
#pragma once

#include <optional>
#include <string>

#include "core/app/dane.h"
#include "core/connection/server_settings.h"
#include "core/documents/basket_actions.h"
#include "core/documents/basket_page.h"
#include "core/documents/basket_tables.h"
#include "core/views/color_roles.h"

namespace zunar::catalogue {
class OfferRowModel;
}

namespace zunar::documents {

// NAZWA of a product from the offer table (the look-up cursor on "NUMER").
CatalogueNameLookup OfferNameLookup(catalogue::OfferRowModel& model);

// The page of a successful answer (tables filled inside a main-thread section); nullopt after a
// 404 or 500, or an answer whose "LDO" is not true. Prices follow `dane.czyceny`.
std::optional<TBasketPage> AsyncSqlCall_GET_BASKET(const connection::TServerSettings& settings, app::TDane& dane,
                                                   TBasketTables& tables, const CatalogueNameLookup& names,
                                                   const views::ColorRoles& roles);

struct TBasketLoad {
  std::optional<TBasketPage> page;  // nullopt: the view keeps its previous page
  TBasketBadge badge;               // from the (emptied and refilled) tables
};

// `WczytajBASKET` without its windows: empties both tables, then "AsyncSqlCall_GET_BASKET:Start",
// the call, "AsyncSqlCall_GET_BASKET:Finished". The window shows the wait window around it, loads
// the page and sets the badge of "Zamówienia".
TBasketLoad WczytajBASKET(const connection::TServerSettings& settings, app::TDane& dane, TBasketTables& tables,
                          const CatalogueNameLookup& names, const views::ColorRoles& roles);

int AsyncSqlCall_delpoz(const connection::TServerSettings& settings, const std::string& unidok,
                        const std::string& unitow, const std::string& ilosc, const std::string& typdok);
void AsyncSqlCall_delrez(const connection::TServerSettings& settings, const std::string& unidok);
void AsyncSqlCall_wstawok(const connection::TServerSettings& settings, app::TDane& dane, const std::string& unidok);
void AsyncSqlCall_opisrez(const connection::TServerSettings& settings, const std::string& unidok,
                          const std::string& opis, const std::string& komentarz);
std::optional<views::THTmlPage> AsyncSqlCall_nfo(const connection::TServerSettings& settings, app::TDane& dane,
                                                 const std::string& unidok, const views::ColorRoles& roles);

// The basket actions' calls, each through the calling pattern.
class TBasketServerCalls : public TBasketCalls {
 public:
  // All must outlive the object; the colours are read when the availability page is built.
  TBasketServerCalls(const connection::TServerSettings& settings, app::TDane& dane)
      : settings_(settings), dane_(dane) {}

  int delpoz(const std::string& unidok, const std::string& unitow, const std::string& ilosc,
             const std::string& typdok) override;
  void delrez(const std::string& unidok) override;
  void wstawok(const std::string& unidok) override;
  void opisrez(const std::string& unidok, const std::string& opis, const std::string& komentarz) override;
  std::optional<views::THTmlPage> nfo(const std::string& unidok) override;

 private:
  const connection::TServerSettings& settings_;
  app::TDane& dane_;
};

}  // namespace zunar::documents
