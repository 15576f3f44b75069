/*
 * Helpers shared by the document pages: showing and hiding the wait window when app::Form20
 * exists, and building lookup callbacks over the session's offer table and warehouse look-ups.
 */
#include "ui/documents/document_ui_support.h"

#include "ui/app/wait_window.h"

namespace zunar::ui {

void ShowWaitOver(QWidget* over) {
  if (app::Form20 == nullptr) return;
  // The wait window targets the top-level window of over, or nothing when over is null.
  app::Form20->doWait(over ? over->window() : nullptr, nullptr);
  app::Form20->raise();
}

void HideWait() {
  if (app::Form20 != nullptr) app::Form20->hide();
}

documents::PositionCatalogue OfferCatalogue(TOrderingContext& context) {
  catalogue::OfferRowModel* offer = context.offer;
  // The offer pointer is captured when OfferCatalogue is called, so a later change of
  // context.offer is not seen; a null offer or an unknown number gives nullopt.
  return [offer](const std::string& numer) -> std::optional<documents::TCatalogueItem> {
    if (offer == nullptr) return std::nullopt;
    const auto record = offer->RecordOfNumer(numer);
    if (!record) return std::nullopt;
    return documents::TCatalogueItem{record->NAZWA, record->JM};
  };
}

documents::WarehouseNames CatalogueWarehouses(TOrderingContext& context) {
  product::TProductLookups* lookups = context.lookups;
  // Captures the look-ups pointer at call time, as OfferCatalogue does; a null pointer gives
  // nullopt for every code.
  return [lookups](const std::string& mg) -> std::optional<std::string> {
    if (lookups == nullptr) return std::nullopt;
    return lookups->WarehouseName(mg);
  };
}

}  // namespace zunar::ui
