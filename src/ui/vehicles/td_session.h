// What the TecDoc windows share for one catalogue session: the server settings and the data
// module, the catalogue page whose offer they position and whose panel orders, where the offer
// file lies for their own look-ups, and the picture server's address and credentials.
#pragma once

#include <QDialog>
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
#include "ui/views/html_view.h"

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
  std::string mediaUser, mediaPass;  // the account's photo credentials
  std::filesystem::path tempDir;     // program folder + "temp"

  const std::string& tecdocUrl() const { return ordering->settings->tecdoc_url; }
  // TecDoc pictures and documents: the order server as the settings name it now + "/tdfoto/".
  std::string mediaBase() const { return ordering->settings->Url("/tdfoto/"); }
  vehicles::TTDOnLineTable Fetch(const std::string& path) const {
    // The customer's login goes with it only where the service is the order server itself.
    return vehicles::TTDOnLineTable::Create(tecdocUrl(), path, "|", ordering->settings->BasicAuthFor(tecdocUrl()));
  }
  // The availability check of the order dialog for one product.
  bool InStock(const std::string& numer) const;

  // The buttons of a part in a parts list, pressed in `window`: "DO_z" hands the part to the offer
  // and orders it, "DO_zam" shows its replacements, "DO_i" its item card (`showItem`). An order
  // or replacements only for the part itself: when the offer cannot be put on it with its
  // answer, the user is told and `window` stays open.
  void PartButtons(QDialog& window, const views::HtmlFormFields& fields, const std::function<void()>& showItem) const;
  // The panel's "Zamienniki" button.
  void PressReplacements() const;
  // The panel's "/DOS2/" answer when it is stored and is the one for this product.
  const product::TProductInfo* StoredAnswerFor(const std::string& numer) const;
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
