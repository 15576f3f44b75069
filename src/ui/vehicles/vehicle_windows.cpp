/*
 * Keeps the vehicle tree, group tree and applicability windows in one holder object that is a
 * child of the main form, creating each window on first use and making it again if it was
 * destroyed. The holder is found by object name, so every hook reaches the same windows.
 * InstallVehicleWindows sets the show hooks and wraps the catalogueOpened hook so that each opened
 * catalogue connects its panel's button to ShowApplicability.
 */
#include "ui/vehicles/vehicle_windows.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "core/app/catalogue_age.h"
#include "core/app/debug_log.h"
#include "core/vehicles/vehicle_tree_queries.h"
#include "ui/app/catalogue_session.h"
#include "ui/documents/basket_page.h"
#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/common/modal.h"
#include "ui/product/info_panel.h"
#include "ui/vehicles/applicability_window.h"
#include "ui/vehicles/group_tree_window.h"
#include "ui/vehicles/vehicle_tree_window.h"

namespace zunar::ui {
namespace {

// Owns the windows for the main window's lifetime.
class TVehicleWindows : public QObject {
 public:
  // The object name by which WindowsOf finds the holder among the form's direct children.
  static constexpr const char* kName = "VehicleWindows";
  explicit TVehicleWindows(app::TMainForm& form) : QObject(&form), form_(form) { setObjectName(QLatin1String(kName)); }
  // data() is null for a window already destroyed or never made, and deleting null does nothing.
  ~TVehicleWindows() override {
    delete tree_.data();
    delete groups_.data();
    delete links_.data();
  }

  // Made on the first request; the QPointer goes null if the window is destroyed, and the next
  // request makes a new one.
  TFormTREE& Tree() {
    if (!tree_) tree_ = new TFormTREE(form_);
    return *tree_;
  }
  TForm30& Groups() {
    if (!groups_) groups_ = new TForm30(form_);
    return *groups_;
  }
  TForm_pow_wl& Links() {
    if (!links_) links_ = new TForm_pow_wl();
    return *links_;
  }

 private:
  app::TMainForm& form_;
  QPointer<TFormTREE> tree_;
  QPointer<TForm30> groups_;
  QPointer<TForm_pow_wl> links_;
};

TVehicleWindows& WindowsOf(app::TMainForm& form) {
  // Found by name: the holder has no meta-object of its own to find it by type.
  auto* windows = form.findChild<QObject*>(QLatin1String(TVehicleWindows::kName), Qt::FindDirectChildrenOnly);
  // When no holder exists, one is made with the form as parent, so later lookups find it.
  return windows ? *static_cast<TVehicleWindows*>(windows) : *new TVehicleWindows(form);
}

TInfoPanel* PanelOf(app::TMainForm& form) {
  app::TCatalogueSession* session = form.catalogueSession();
  return session && session->cataloguePage() ? session->cataloguePage()->InfoPanel : nullptr;
}

void StartPanelTimer(app::TMainForm& form) {
  // Restarts the panel's offer update timer with the interval of the panel's rule; without an open
  // catalogue page it does nothing.
  if (TInfoPanel* panel = PanelOf(form)) panel->OFERTA_UPDATE_TIMER->start(panel->rule().Interval());
}

}  // namespace

void ShowApplicability(app::TMainForm& form) {
  TForm_pow_wl& window = WindowsOf(form).Links();
  window.Lista->clear();
  const std::filesystem::path database = form.paths().Work("db/tervin.db3");
  // Without the database or its vehicle table the list is emptied and the window is not shown.
  if (!std::filesystem::exists(database) || !app::HasVehicleTable(database)) return;
  app::TCatalogueSession* session = form.catalogueSession();
  const auto row = session && session->cataloguePage() ? session->cataloguePage()->currentRow() : nullptr;
  if (!row) return;
  std::vector<std::string> log;
  // Lines the query writes to log are copied to the debug log after the list is filled.
  for (const std::string& line : vehicles::ReadApplicability(database, row->NUMER, &log))
    window.Lista->addItem(QString::fromStdString(line));
  for (const std::string& line : log) app::debug(line);
  FormShowModal(&window);
}

void InstallVehicleWindows(app::TMainForm& form) {
  // Creates the holder now, so it exists before any hook runs.
  WindowsOf(form);
  form.hooks.showVehicleTree = [&form] {
    FormShowModal(&WindowsOf(form).Tree());
    StartPanelTimer(form);
  };
  form.hooks.showGroupTree = [&form] { FormShowModal(&WindowsOf(form).Groups()); };
  // The earlier hook is kept and run first, so other installers' work on catalogue opening still
  // happens.
  auto opened = form.hooks.catalogueOpened;
  form.hooks.catalogueOpened = [&form, opened] {
    if (opened) opened();
    // Each catalogue opening connects the button of that session's panel; without a panel nothing
    // is connected.
    if (TInfoPanel* panel = PanelOf(form))
      QObject::connect(panel->VehicleLinksButton, &QPushButton::clicked, &form, [&form] { ShowApplicability(form); });
  };
}

}  // namespace zunar::ui
