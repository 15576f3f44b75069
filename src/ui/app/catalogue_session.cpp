#include "ui/app/catalogue_session.h"

#include <QLayout>
#include <QPushButton>

#include <exception>
#include <filesystem>

#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/mdx_file.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/lenient_json.h"
#include "core/product/catalogue_lookups.h"
#include "ui/app/main_form.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/catalogue_windows.h"
#include "ui/documents/basket_page.h"
#include "ui/documents/document_windows.h"
#include "ui/product/info_panel.h"
#include "ui/vehicles/td_windows.h"

namespace zunar::app {

TCatalogueSession::~TCatalogueSession() { Close(); }

void TCatalogueSession::Close() {
  delete infoPanel_.data();
  delete cataloguePage_.data();
  delete basketPage_.data();
}

std::unique_ptr<TCatalogueSession> TCatalogueSession::Open(TMainForm& form) {
  if (!Dane) return nullptr;
  std::unique_ptr<TCatalogueSession> session(new TCatalogueSession());
  const std::string key =
      catalogue::XorKeyFromAccountText(connection::JsonText(Dane->kl_info_obj, "xorstr"));
  const std::filesystem::path dbdir = std::filesystem::path(form.paths().programFolder) / "db";
  try {
    const std::filesystem::path offer = dbdir / catalogue::kOfferTable;
    session->table_ = std::make_unique<catalogue::DbfTable>(offer, key);
    session->index_ = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(offer), false);
    session->offer_ = std::make_unique<catalogue::OfferRowModel>(*session->table_, *session->index_);
    session->lookups_ = std::make_unique<product::TCatalogueLookups>(dbdir, key);
  } catch (const std::exception& e) {
    debug(std::string("Katalog: ") + e.what());
    return nullptr;
  }

  ui::TOrderingContext& context = session->context_;
  context.settings = &form.connection.settings;
  context.dane = Dane.get();
  context.offer = session->offer_.get();
  context.lookups = session->lookups_.get();
  context.account = ui::PanelAccountOf(*Dane);
  context.vehicleTreeEnabled = form.connection.switches.wgPojazdow;

  // The page's grid goes under " Katalog towarów ", its information panel under " Informacje ".
  auto* page = new ui::TCataloguePage(context, form.offerGridSlot());
  form.offerGridSlot()->layout()->addWidget(page);
  form.informationPanelSlot()->layout()->addWidget(page->InfoPanel);
  page->InfoPanel->TecDocButton->setVisible(form.connection.switches.tecdoc);
  page->InfoPanel->cataloguePageActive = [&form] {
    return form.currentPage() == TMainForm::Page::Catalogue;
  };
  session->cataloguePage_ = page;
  session->infoPanel_ = page->InfoPanel;
  ui::InstallCatalogueWindows(form, *page, context);
  if (form.connection.switches.tecdoc) ui::InstallTecdocWindows(form, context, *page);

  auto* basket = new ui::TBasketPage(context, form.basketSlot());
  form.basketSlot()->layout()->addWidget(basket);
  session->basketPage_ = basket;

  connect(page, &ui::TCataloguePage::ordered, basket, &ui::TBasketPage::LoadBasket);
  ui::InstallDocumentWindows(form, context, page, basket);
  connect(basket, &ui::TBasketPage::badgeChanged, &form,
          [&form](int count, bool bold) { form.setBasketCount(count, bold); });
  return session;
}

}  // namespace zunar::app

namespace zunar::ui {

TCataloguePage* CataloguePageOf(app::TMainForm& form) {
  app::TCatalogueSession* session = form.catalogueSession();
  return session ? session->cataloguePage() : nullptr;
}

}  // namespace zunar::ui
