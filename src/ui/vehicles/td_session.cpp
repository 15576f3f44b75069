/*
 * Implements what the TecDoc windows share. It tells the user when the service is down, checks
 * stock through the ordering context, handles a parts page's buttons, and reads the panel's stored
 * answer. Each button handler first hands the part to the catalogue page and acts only on the
 * outcome that reports.
 */
#include "ui/vehicles/td_session.h"

#include <QPushButton>

#include "core/product/product_calls.h"
#include "ui/app/message_box.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {

bool TellIfTecdocUnavailable(bool unavailable) {
  if (unavailable)
    app::ShowReport(QCoreApplication::translate("TTdSession", "Serwis TecDoc jest niedostępny. Spróbuj ponownie później."));
  // The flag is returned unchanged, so callers can report and test in one expression, as TecID
  // does.
  return unavailable;
}

bool TTdSession::InStock(const std::string& numer) const {
  // Without settings or data, the product counts as not in stock.
  if (ordering == nullptr || ordering->settings == nullptr || ordering->dane == nullptr) return false;
  return product::AsyncSqlCall_isornot(*ordering->settings, ordering->dane->mglist, numer);
}

void TTdSession::PartButtons(QDialog& window, const views::HtmlFormFields& fields,
                             const std::function<void()>& showItem) const {
  const std::string uninum = views::FieldValue(fields, QStringLiteral("uninum")).toStdString();
  if (views::HasField(fields, QStringLiteral("DO_i"))) {
    // Without a uninum or a form, the card is shown with no positioning. When the user stopped the
    // wait, ReadyToOrder still handles the outcome, but the card does not open.
    if (!uninum.empty() && form) {
      // The card shows the part without prices and with "Zamów towar" off when no answer came;
      // none shows when the user stopped the wait.
      const TOfferHandOver handOver = PositionOfferAndWait(page, uninum, &window);
      if (handOver.outcome == TOfferHandOver::kNoAnswer || handOver.outcome == TOfferHandOver::kStopped)
        ReadyToOrder(handOver);
      if (handOver.outcome == TOfferHandOver::kStopped) return;
    }
    showItem();
    return;
  }
  const bool order = views::HasField(fields, QStringLiteral("DO_z"));
  // Only "DO_z" or "DO_zam" with a product number and a live form go on.
  if ((!order && !views::HasField(fields, QStringLiteral("DO_zam"))) || uninum.empty() || !form) return;
  if (!ReadyToOrder(PositionOfferAndWait(page, uninum, &window))) return;
  // The window is accepted before ordering or pressing "Zamienniki", so it closes first.
  window.accept();
  if (order) {
    form->OrderLater(uninum);
  } else {
    PressReplacements();
  }
}

void TTdSession::PressReplacements() const {
  // The button is clicked only when enabled, so a disabled panel does nothing.
  if (page && page->InfoPanel->ReplacementsButton->isEnabled()) page->InfoPanel->ReplacementsButton->click();
}

const product::TProductInfo* TTdSession::StoredAnswerFor(const std::string& numer) const {
  // The result is null without an ordering context, or when the panel's stored answer belongs to
  // another product.
  if (ordering == nullptr || !ordering->panel.HoldsAnswerFor(numer)) return nullptr;
  return &*ordering->panel.towar_info_obj2;
}

}  // namespace zunar::ui
