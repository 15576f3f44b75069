/*
 * Hands a product number from another window to the catalogue page's offer grid. PositionOn finds
 * the number in the catalogue rows, switches off a shown group filter and moves the grid's cursor.
 * PositionOfferAndWait adds one panel refresh and checks afterwards that the cursor still stands
 * on the product and that the panel holds its answer. ReadyToOrder turns the outcome into a report
 * for the user.
 */
#include "ui/catalogue/offer_positioning.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTableView>

#include <optional>

#include "core/catalogue/offer_row.h"

#include "ui/app/message_box.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_filter.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {
namespace {

TOfferFilter* FilterOf(TCataloguePage& page) {
  // The page's TOfferFilter is found as a direct child of that type; none means no filter was
  // installed.
  return page.findChild<TOfferFilter*>(QString(), Qt::FindDirectChildrenOnly);
}

// The rows of noferta.dbf, also while the grid shows the group filter's table.
catalogue::OfferRowModel& CatalogueRowsOf(TCataloguePage& page) {
  TOfferFilter* filter = FilterOf(page);
  // Without a filter the model's rows are the catalogue rows.
  return filter ? filter->catalogueRows() : page.offerModel()->rows();
}

// Positions the grid and returns the NUMER it stands on (as the offer stores it).
std::optional<std::string> PositionOn(TCataloguePage& page, const std::string& numer) {
  TOfferFilter* filter = FilterOf(page);
  // Nothing changes for a number the offer lacks, not even the filter.
  const auto record = CatalogueRowsOf(page).RecordOfNumer(numer);
  if (!record) return std::nullopt;
  if (filter && filter->active()) filter->showCatalogue();
  TOfferTableModel* model = page.offerModel();
  // Searched in the model's rows, which are the catalogue rows once the filter is off. A row at or
  // beyond the clamped rowCount cannot be shown, so it counts as not found.
  const auto hit = model->rows().FindNumer(record->NUMER);
  if (!hit || hit->row >= static_cast<std::uint64_t>(model->rowCount())) return std::nullopt;
  const QModelIndex index = model->index(static_cast<int>(hit->row), 0);
  page.KATALOG_OFERTA_GRID->setCurrentIndex(index);
  page.KATALOG_OFERTA_GRID->scrollTo(index, QAbstractItemView::PositionAtCenter);
  // The stored form of the number is returned so that later comparisons use SameNumer against what
  // the offer holds.
  return hit->record->NUMER;
}

}  // namespace

bool PositionOfferOn(TCataloguePage* page, const std::string& numer) {
  return page && PositionOn(*page, numer).has_value();
}

bool SelectInOffer(TCataloguePage* page, const std::string& numer) {
  if (PositionOfferOn(page, numer)) return true;
  app::ShowReport(QCoreApplication::translate("OfferPositioning", "Tego towaru nie ma w ofercie."));
  return false;
}

TOfferHandOver PositionOfferAndWait(TCataloguePage* page, const std::string& numer, QWidget* caller) {
  if (!page) return {TOfferHandOver::kNotInOffer};
  const auto found = PositionOn(*page, numer);
  if (!found) return {TOfferHandOver::kNotInOffer};

  // refreshNow processes events, so the page may be deleted meanwhile; the guard then reads as
  // null.
  QPointer<TCataloguePage> guard(page);
  auto standsOnIt = [&] {
    const auto row = guard ? guard->currentRow() : nullptr;
    return row && catalogue::SameNumer(row->NUMER, *found);
  };
  // Ready means three things: the cursor is on the product, no refresh is running, and the panel's
  // state holds the answer for that number.
  auto answered = [&] {
    return standsOnIt() && !guard->InfoPanel->refreshing() && guard->panelState().HoldsAnswerFor(*found);
  };
  // A cursor already on the product with its answer needs no refresh.
  if (answered()) return {TOfferHandOver::kReady};
  // The one wait of the hand-over is the panel's refresh for the product, over the caller. No
  // action starts while a wait runs, so no refresh can be running below this one.
  const TInfoPanel::RefreshEnd end = page->InfoPanel->refreshNow(caller);
  if (end == TInfoPanel::RefreshEnd::kStopped) return {TOfferHandOver::kStopped};
  // Rechecked after the refresh; a deleted page fails standsOnIt and comes back as kNotInOffer.
  if (guard && answered()) return {TOfferHandOver::kReady};
  return {standsOnIt() ? TOfferHandOver::kNoAnswer : TOfferHandOver::kNotInOffer};
}

bool ReadyToOrder(const TOfferHandOver& handOver) {
  switch (handOver.outcome) {
    case TOfferHandOver::kReady:
      return true;
    case TOfferHandOver::kNotInOffer:
      // Each outcome other than kReady shows the user a report and returns false.
      app::ShowReport(QCoreApplication::translate("OfferPositioning", "Tego towaru nie ma w ofercie."));
      return false;
    case TOfferHandOver::kNoAnswer:
      app::ShowReport(QCoreApplication::translate("OfferPositioning", "Serwer nie podał cen i stanów tego towaru. Zamówienie nie jest teraz możliwe."));
      return false;
    case TOfferHandOver::kStopped:
      app::ShowReport(QCoreApplication::translate("OfferPositioning", "Przerwano oczekiwanie na ceny i stany tego towaru. Zamówienie nie jest teraz możliwe."));
      return false;
  }
  // Reached only for a value outside the enum.
  return false;
}

vehicles::OfferLookup SessionOfferLookup(TCataloguePage* page) {
  // The lookup holds a QPointer, so once the page is gone it returns null instead of touching it.
  QPointer<TCataloguePage> guard(page);
  return [guard](const std::string& numer) -> std::shared_ptr<const catalogue::OfferRow> {
    return guard ? CatalogueRowsOf(*guard).RecordOfNumer(numer) : nullptr;
  };
}

void FocusOfferGrid(TCataloguePage* page) {
  if (page) page->KATALOG_OFERTA_GRID->setFocus();
}

}  // namespace zunar::ui
