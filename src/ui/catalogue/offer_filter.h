// Switches the offer grid between noferta.dbf and the group filter's temp.baz. The catalogue's own
// rows stay open for the whole session; the filter's table, index and rows exist while the grid
// shows them. While the filter is on, the button above the grid names it and switches it off.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/mdx_file.h"
#include "core/catalogue/offer_row_model.h"
#include "ui/product/ordering_context.h"

namespace zunar::ui {

class TCataloguePage;

class TOfferFilter : public QObject {
  Q_OBJECT
 public:
  // `dbdir` is the catalogue folder, `key` the tables' scrambling key bytes.
  TOfferFilter(TCataloguePage& page, TOrderingContext& context, std::filesystem::path dbdir, std::string key);
  ~TOfferFilter() override;

  // The grid shows temp.baz.
  bool active() const { return filterRows_ != nullptr; }
  // The rows of noferta.dbf, whatever the grid shows.
  catalogue::OfferRowModel& catalogueRows() const { return *catalogueRows_; }

  // Builds temp.baz from the groups' records on a worker behind the wait window (Esc cancels) and
  // shows it sorted by symbol; with nothing copied, a cancel or an error the grid shows noferta.dbf
  // in the order it had. Returns the number of records shown.
  std::size_t apply(const std::vector<std::string>& symbols, const QString& caption);
  // The filter button: shows noferta.dbf in the order the grid had and deletes the filter files.
  void switchOff();
  // Shows noferta.dbf in the order the grid had; the filter files stay on disk.
  void showCatalogue();

 private:
  void show(catalogue::OfferRowModel& rows, const std::string& tag);
  void releaseFilter();

  TCataloguePage& page_;
  TOrderingContext& context_;
  catalogue::OfferRowModel* catalogueRows_;
  std::filesystem::path dbdir_;
  std::string key_;
  std::unique_ptr<catalogue::DbfTable> filterTable_;
  std::unique_ptr<catalogue::MdxFile> filterIndex_;
  std::unique_ptr<catalogue::OfferRowModel> filterRows_;
};

}  // namespace zunar::ui
