/*
 * Builds one vehicle window and one number-search window per catalogue session and keeps them in
 * file-scope QPointer handles, so the accessors and hooks always reach the current pair.
 * InstallTecdocWindows fills a TTdSession from the main form, the ordering context and the account
 * data, then replaces any earlier pair and ties the new windows' lifetime to the catalogue page.
 * The main form's hooks and the information panel's TecDoc button read the handles only when they
 * run, so they do nothing once the windows are gone.
 */
#include "ui/vehicles/td_windows.h"

#include <QPushButton>

#include <filesystem>

#include "core/catalogue/xor_file.h"
#include "core/connection/lenient_json.h"
#include "core/vehicles/td_text.h"
#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/common/modal.h"
#include "ui/product/info_panel.h"
#include "ui/vehicles/td_search_window.h"
#include "ui/vehicles/td_vehicle_window.h"

namespace zunar::ui {

namespace {

// A QPointer clears itself when its window is destroyed, so TdVehicleWindow and
// TdNumberSearchWindow give nullptr after the page's deleteLater has run.
QPointer<TTDFormpoj> vehicleWindow;
QPointer<TTDFormsearch> searchWindow;

}  // namespace

TTDFormpoj* TdVehicleWindow() { return vehicleWindow.data(); }
TTDFormsearch* TdNumberSearchWindow() { return searchWindow.data(); }

void InstallTecdocWindows(app::TMainForm& form, TOrderingContext& context, TCataloguePage& page) {
  TTdSession session;
  session.form = &form;
  session.page = &page;
  session.ordering = &context;
  const std::filesystem::path folder(form.paths().programFolder);
  session.dbdir = folder / "db";
  session.tempDir = folder / "temp";
  const app::Json& account = context.dane->kl_info_obj;
  session.fieldKey = catalogue::XorKeyFromAccountText(connection::JsonText(account, "xorstr"));
  session.mediaUser = connection::JsonText(account, "photo_user");
  session.mediaPass = connection::JsonText(account, "photo_pass");

  // One pair of windows per session; they go with the catalogue page.
  delete vehicleWindow.data();
  delete searchWindow.data();
  // The earlier pair, if any, was deleted just above, before these handles are overwritten;
  // deleting a null handle does nothing.
  vehicleWindow = new TTDFormpoj(session);
  searchWindow = new TTDFormsearch(session);
  QObject::connect(&page, &QObject::destroyed, vehicleWindow.data(), &QObject::deleteLater);
  QObject::connect(&page, &QObject::destroyed, searchWindow.data(), &QObject::deleteLater);

  // A hook set by someone else (a test recording the calls) stays.
  if (!form.hooks.showTdVehicleWindow) {
    // The lambda captures nothing and reads the handle each time it runs, so it always shows the
    // window of the current session.
    form.hooks.showTdVehicleWindow = [] {
      if (vehicleWindow) FormShowModal(vehicleWindow);
    };
  }
  if (!form.hooks.showTdNumberSearch) {
    form.hooks.showTdNumberSearch = [] {
      if (searchWindow) searchWindow->OpenFromMenu();
    };
  }
  // The search window is the connection's context, so the connection is dropped when that window
  // is deleted; a page with no current row does nothing.
  QObject::connect(page.InfoPanel->TecDocButton, &QPushButton::clicked, searchWindow.data(), [&page] {
    const auto row = page.currentRow();
    if (row && searchWindow) searchWindow->ShowProductInfo(row->NUMER, row->TECIDD, row->TECNUM);
  });
}

}  // namespace zunar::ui
