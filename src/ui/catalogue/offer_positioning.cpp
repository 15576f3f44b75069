#include "ui/catalogue/offer_positioning.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTableView>
#include <QTimer>

#include <optional>

#include "ui/app/catalogue_session.h"
#include "ui/app/main_form.h"
#include "ui/app/message_box.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_filter.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {
namespace {

// Holds back the user's mouse, wheel and key input to every window but the wait window while it
// lives: a product being handed over cannot be changed or ordered twice meanwhile.
class TInputHold : public QObject {
 public:
  TInputHold() { QApplication::instance()->installEventFilter(this); }
  ~TInputHold() override { QApplication::instance()->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu: {
        auto* widget = qobject_cast<QWidget*>(watched);
        return !(widget && app::Form20 && widget->window() == app::Form20);
      }
      default:
        return false;
    }
  }
};

TOfferFilter* FilterOf(TCataloguePage& page) {
  return page.findChild<TOfferFilter*>(QString(), Qt::FindDirectChildrenOnly);
}

// The rows of noferta.dbf, also while the grid shows the group filter's table.
catalogue::OfferRowModel& CatalogueRowsOf(TCataloguePage& page) {
  TOfferFilter* filter = FilterOf(page);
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
  const auto hit = model->rows().FindNumer(record->NUMER);
  if (!hit || hit->row >= static_cast<std::uint64_t>(model->rowCount())) return std::nullopt;
  const QModelIndex index = model->index(static_cast<int>(hit->row), 0);
  page.KATALOG_OFERTA_GRID->setCurrentIndex(index);
  page.KATALOG_OFERTA_GRID->scrollTo(index, QAbstractItemView::PositionAtCenter);
  return hit->record->NUMER;
}

}  // namespace

TCataloguePage* CataloguePageOf(app::TMainForm& form) {
  app::TCatalogueSession* session = form.catalogueSession();
  return session ? session->cataloguePage() : nullptr;
}

bool PositionOfferOn(app::TMainForm& form, const std::string& numer) {
  TCataloguePage* page = CataloguePageOf(form);
  return page && PositionOn(*page, numer).has_value();
}

TOfferHandOver PositionOfferAndWait(app::TMainForm& form, const std::string& numer, QWidget* caller,
                                    int timeoutMs) {
  TCataloguePage* page = CataloguePageOf(form);
  if (!page) return {TOfferHandOver::kNotInOffer};
  const auto before = page->currentRow();
  const int refreshes = page->InfoPanel->refreshCount();
  const auto found = PositionOn(*page, numer);
  if (!found) return {TOfferHandOver::kNotInOffer};

  QPointer<TCataloguePage> guard(page);
  auto standsOnIt = [&] {
    const auto row = guard ? guard->currentRow() : nullptr;
    return row && row->NUMER == *found;
  };
  auto answered = [&] { return standsOnIt() && !guard->InfoPanel->refreshing() && guard->panelState().HoldsAnswerFor(*found); };
  const bool moved = !before || before->NUMER != *found;
  if (!moved) {
    if (answered()) return {TOfferHandOver::kReady};
    // The cursor did not move, so no refresh follows unless one is started.
    if (!page->InfoPanel->refreshing()) page->InfoPanel->offerCursorMoved();
  }

  QPointer<QWidget> disabled = caller && caller->isEnabled() ? caller : nullptr;
  if (disabled) disabled->setEnabled(false);
  {
    TInputHold hold;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QObject::connect(page, &QObject::destroyed, &loop, &QEventLoop::quit);
    QObject::connect(page->InfoPanel, &TInfoPanel::refreshed, &loop, [&] {
      if (guard && guard->InfoPanel->refreshCount() > refreshes && answered()) loop.quit();
    });
    loop.exec();
  }
  if (disabled) disabled->setEnabled(true);
  if (guard && answered()) return {TOfferHandOver::kReady};
  return {standsOnIt() ? TOfferHandOver::kNoAnswer : TOfferHandOver::kNotInOffer};
}

bool ReadyToOrder(const TOfferHandOver& handOver) {
  switch (handOver.outcome) {
    case TOfferHandOver::kReady:
      return true;
    case TOfferHandOver::kNotInOffer:
      app::ShowReport(QCoreApplication::translate("OfferPositioning", "Tego towaru nie ma w ofercie."));
      return false;
    case TOfferHandOver::kNoAnswer:
      app::ShowReport(QCoreApplication::translate(
          "OfferPositioning", "Serwer nie podał cen i stanów tego towaru. Zamówienie nie jest teraz możliwe."));
      return false;
  }
  return false;
}

vehicles::OfferLookup SessionOfferLookup(app::TMainForm& form) {
  QPointer<app::TMainForm> guard(&form);
  return [guard](const std::string& numer) -> std::shared_ptr<const catalogue::OfferRow> {
    TCataloguePage* page = guard ? CataloguePageOf(*guard) : nullptr;
    return page ? CatalogueRowsOf(*page).RecordOfNumer(numer) : nullptr;
  };
}

void FocusOfferGrid(app::TMainForm& form) {
  if (TCataloguePage* page = CataloguePageOf(form)) page->KATALOG_OFERTA_GRID->setFocus();
}

}  // namespace zunar::ui
