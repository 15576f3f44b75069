// What the TecDoc windows share for one catalogue session: the server settings and the data
// module, the catalogue page whose offer they position and whose panel orders, where the offer
// file lies for their own look-ups, and the picture server's address and credentials.
#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "core/vehicles/td_online_table.h"
#include "platform/async_call.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/app/main_form.h"
#include "ui/product/ordering_context.h"

namespace zunar::app {
class TMainForm;
}

namespace zunar::ui {

class TCataloguePage;

struct TTdSession {
  QPointer<app::TMainForm> form;
  QPointer<TCataloguePage> page;
  TOrderingContext* ordering = nullptr;
  std::filesystem::path dbdir;       // the catalogue folder (noferta.dbf)
  std::string fieldKey;              // the offer's field key
  std::string mediaBase;             // TecDoc pictures and documents: order server + "/tdfoto/"
  std::string mediaUser, mediaPass;  // the account's photo credentials
  std::filesystem::path tempDir;     // program folder + "temp"

  const std::string& tecdocUrl() const { return ordering->settings->tecdoc_url; }
  vehicles::TTDOnLineTable Fetch(const std::string& path) const {
    return vehicles::TTDOnLineTable::Create(tecdocUrl(), path, "|");
  }
  // The availability check of the order dialog for one product.
  bool InStock(const std::string& numer) const;

  // Puts the offer on the product (back on noferta.dbf first), has the information panel refresh
  // it and waits, processing events, until the panel's order button is enabled again.
  void PositionOffer(const std::string& numer) const;
  // The panel's "Zamów towar" and "Zamienniki" buttons.
  void PressOrder() const;
  void PressReplacements() const;
  // The offer product the panel shows, when its "/DOS2/" answer is stored.
  const product::TProductInfo* StoredAnswer() const;
};

// Tells the user that the TecDoc service did not answer with a table (no answer, an error page);
// true when it did so.
bool TellIfTecdocUnavailable(bool unavailable);

// Runs `work` on a worker with the wait window over `over`, processing events until it ends.
// Esc on the wait window ends the wait; the result is then the empty value.
template <class R>
R RunWithWaitWindow(QWidget* over, std::function<R()> work);

}  // namespace zunar::ui

#include "ui/vehicles/td_session_inl.h"
