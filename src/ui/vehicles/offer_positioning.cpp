/*
 * Moves the main window's offer grid onto a product by its NUMER, and can wait until the
 * information panel has refreshed for it. Every function reaches the grid through the form's
 * catalogue session and returns false, null or nothing when there is no session or page.
 * PositionOfferAndWait builds on PositionOfferOn and compares the panel's refresh counter before
 * and after the move. SessionOfferLookup returns a callable that holds the form only through a
 * QPointer, so it can outlive the form and then finds nothing.
 */
#include "ui/vehicles/offer_positioning.h"

#include <QPushButton>
#include <QTableView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

#include "ui/app/catalogue_session.h"
#include "ui/documents/basket_page.h"
#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {
namespace {

TCataloguePage* PageOf(app::TMainForm& form) {
  app::TCatalogueSession* session = form.catalogueSession();
  return session ? session->cataloguePage() : nullptr;
}

}  // namespace

bool PositionOfferOn(app::TMainForm& form, const std::string& numer) {
  TCataloguePage* page = PageOf(form);
  if (!page) return false;
  TOfferTableModel* model = page->offerModel();
  const auto hit = model->rows().FindNumer(numer);
  // A hit whose row is at or beyond the model's row count is treated as not found, and the cursor
  // stays where it was.
  if (!hit || hit->row >= static_cast<std::uint64_t>(model->rowCount())) return false;
  const QModelIndex index = model->index(static_cast<int>(hit->row), 0);
  page->KATALOG_OFERTA_GRID->setCurrentIndex(index);
  page->KATALOG_OFERTA_GRID->scrollTo(index, QAbstractItemView::PositionAtCenter);
  return true;
}

bool PositionOfferAndWait(app::TMainForm& form, const std::string& numer, int timeoutMs) {
  TCataloguePage* page = PageOf(form);
  if (!page) return false;
  // The counter is read before moving. For example, with before = 7 the loop below ends once
  // refreshCount() returns 8.
  const int before = page->InfoPanel->refreshCount();
  const auto current = page->currentRow();
  if (!PositionOfferOn(form, numer)) return false;
  // Already standing on it: the cursor did not move, so no refresh follows unless started.
  if (current && current->NUMER == page->currentRow()->NUMER) page->InfoPanel->offerCursorMoved();
  // processEvents can destroy the page. The QPointer then turns null, the loop stops, and the null
  // order button makes the result false.
  QPointer<TCataloguePage> guard(page);
  QElapsedTimer clock;
  clock.start();
  // Each pass handles events for up to 20 ms and then sleeps 5 ms. Once more than timeoutMs has
  // passed, the result is false even if the move succeeded.
  while (guard && guard->InfoPanel->refreshCount() <= before) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  // A modal window over the main window disables it: ask the button itself.
  QPushButton* order = guard ? guard->InfoPanel->OrderButton : nullptr;
  return order && order->isEnabledTo(order->window());
}

vehicles::OfferLookup SessionOfferLookup(app::TMainForm& form) {
  QPointer<app::TMainForm> guard(&form);
  return [guard](const std::string& numer) -> std::shared_ptr<const catalogue::OfferRow> {
    TCataloguePage* page = guard ? PageOf(*guard) : nullptr;
    return page ? page->offerModel()->rows().RecordOfNumer(numer) : nullptr;
  };
}

void FocusOfferGrid(app::TMainForm& form) {
  if (TCataloguePage* page = PageOf(form)) page->KATALOG_OFERTA_GRID->setFocus();
}

}  // namespace zunar::ui
