#include "ui/vehicles/td_session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>

#include "core/product/product_calls.h"
#include "platform/main_thread.h"
#include "ui/app/message_box.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {

bool TellIfTecdocUnavailable(bool unavailable) {
  if (unavailable)
    app::ShowReport(QCoreApplication::translate("TTdSession", "Serwis TecDoc jest niedostępny. Spróbuj ponownie później."));
  return unavailable;
}

bool TTdSession::InStock(const std::string& numer) const {
  if (ordering == nullptr || ordering->settings == nullptr || ordering->dane == nullptr) return false;
  return product::AsyncSqlCall_isornot(*ordering->settings, ordering->dane->mglist, numer);
}

void TTdSession::PositionOffer(const std::string& numer) const {
  if (!page) return;
  TInfoPanel* panel = page->InfoPanel;
  page->positionOnNumer(numer);
  panel->OrderButton->setEnabled(false);
  panel->OFERTA_UPDATE_TIMER->start(panel->rule().Interval());
  // The panel enables its order button when its refresh ends; a refresh that cannot run (the
  // catalogue page is not in front) must not hang the window, hence the bound.
  QElapsedTimer waited;
  waited.start();
  // The main window is disabled while a TecDoc window shows, so the button's own state counts.
  while (page && panel->OrderButton->testAttribute(Qt::WA_ForceDisabled) && waited.elapsed() < 20000) {
    platform::Events().ProcessEvents(std::chrono::milliseconds(20));
  }

}

void TTdSession::PressOrder() const {
  if (page) page->openOrderDialog();
}

void TTdSession::PressReplacements() const {
  if (page && page->InfoPanel->ReplacementsButton->isEnabled()) page->InfoPanel->ReplacementsButton->click();
}

const product::TProductInfo* TTdSession::StoredAnswer() const {
  if (ordering == nullptr || !ordering->panel.towar_info_obj2) return nullptr;
  return &*ordering->panel.towar_info_obj2;
}

}  // namespace zunar::ui
