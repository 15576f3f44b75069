// The pages of the catalogue and the basket for one session: the offer rows over the catalogue's
// offer table, the look-ups, and the ordering context that the catalogue page, the information
// panel, the order dialog and the basket page share. Made by the main window once its opening
// sequence has opened the catalogue; the pages go into the window's page slots.
#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "ui/product/ordering_context.h"

namespace zunar::catalogue {
class DbfTable;
class MdxFile;
}  // namespace zunar::catalogue

namespace zunar::product {
class TCatalogueLookups;
}

namespace zunar::ui {
class TBasketPage;
class TCataloguePage;
}  // namespace zunar::ui

namespace zunar::app {

class TMainForm;

class TCatalogueSession : public QObject {
  Q_OBJECT
 public:
  // Opens the offer of program folder + "db" with the account's key and puts the pages into
  // `form`'s slots. nullptr (and the slots stay empty) when the offer cannot be read.
  static std::unique_ptr<TCatalogueSession> Open(TMainForm& form);
  ~TCatalogueSession() override;

  ui::TCataloguePage* cataloguePage() const { return cataloguePage_; }
  ui::TBasketPage* basketPage() const { return basketPage_; }
  // What the pages share (the product answer of the panel, the look-ups, the account's flags).
  ui::TOrderingContext& context() { return context_; }

  // Closes the pages (before the offer they read goes).
  void Close();

 private:
  TCatalogueSession() = default;

  std::unique_ptr<catalogue::DbfTable> table_;
  std::unique_ptr<catalogue::MdxFile> index_;
  std::unique_ptr<catalogue::OfferRowModel> offer_;
  std::unique_ptr<product::TCatalogueLookups> lookups_;
  ui::TOrderingContext context_;
  QPointer<ui::TCataloguePage> cataloguePage_;
  QPointer<QWidget> infoPanel_;
  QPointer<ui::TBasketPage> basketPage_;
};

}  // namespace zunar::app

namespace zunar::ui {
// The catalogue page of the session the main window has open (nullptr before the catalogue).
TCataloguePage* CataloguePageOf(app::TMainForm& form);
}  // namespace zunar::ui
