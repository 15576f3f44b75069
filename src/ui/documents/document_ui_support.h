// What the document pages and windows share: the session they work in (server settings, data
// module, catalogue look-ups, program folder) and the wait window around their calls.
#pragma once

#include <QWidget>

#include <string>

#include "core/documents/document_lists.h"
#include "ui/product/ordering_context.h"

namespace zunar::ui {

struct TDocumentsContext {
  TOrderingContext* ordering = nullptr;  // settings, data module, offer and look-ups
  std::string programFolder;             // holds "raport" (the read-only program files)
};

// Shows the wait window over `over`'s window and brings it to the front.
void ShowWaitOver(QWidget* over);
void HideWait();

// NAZWA and JM of a product from the offer table (nothing without an offer).
documents::PositionCatalogue OfferCatalogue(TOrderingContext& context);

// Warehouse names from the catalogue's nmg.dbf (nothing without look-ups).
documents::WarehouseNames CatalogueWarehouses(TOrderingContext& context);

}  // namespace zunar::ui
