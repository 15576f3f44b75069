// What the catalogue page, the information panel, the order dialog and the basket page share: the
// server settings and data module of the session, the account's display flags, the catalogue
// look-ups and the offer rows. The main window owns all of it; the pages only point at it.
#pragma once

#include "core/app/dane.h"
#include "core/catalogue/offer_row_model.h"
#include "core/connection/server_settings.h"
#include "core/product/panel_account.h"
#include "core/product/product_calls.h"
#include "core/product/product_lookups.h"

namespace zunar::ui {

struct TOrderingContext {
  const connection::TServerSettings* settings = nullptr;
  app::TDane* dane = nullptr;
  catalogue::OfferRowModel* offer = nullptr;   // BAZA_OFERTA
  product::TProductLookups* lookups = nullptr;
  product::TPanelAccount account;
  product::TProductPanelState panel;           // towar_info_obj2 and krotnosc
  bool vehicleTreeEnabled = false;
};

// The account flags of the panel and the order dialog from the data module after an
// authorisation.
product::TPanelAccount PanelAccountOf(const app::TDane& dane);

}  // namespace zunar::ui
