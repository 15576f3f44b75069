/*
 * Switches the offer grid between the catalogue rows and a group filter table. The constructor
 * keeps the rows that context.offer names at that moment as the catalogue rows. apply builds the
 * filter table on a worker, opens its table, index and rows, and show() points context.offer, the
 * table model and the sort at them. switchOff and showCatalogue point everything back at the
 * catalogue rows.
 */
#include "ui/catalogue/offer_filter.h"

#include <QPushButton>
#include <QTableView>

#include <atomic>

#include "core/app/log.h"
#include "core/catalogue/catalogue_datasets.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/group_filter.h"
#include "core/catalogue/index_builder.h"
#include "platform/async_call.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/product/info_panel.h"

namespace zunar::ui {

TOfferFilter::TOfferFilter(TCataloguePage& page, TOrderingContext& context, std::filesystem::path dbdir,
                           std::string key)
    : QObject(&page), page_(page), context_(context), catalogueRows_(context.offer), dbdir_(std::move(dbdir)),
      key_(std::move(key)) {
  // The page asks through this callback whether the filter table is open.
  page_.filterTableOpen = [this] { return active(); };
  connect(page_.FilterButton, &QPushButton::clicked, this, &TOfferFilter::switchOff);
}

// Destroyed with the page, whose widgets may already be gone: only the shared context is put back.
TOfferFilter::~TOfferFilter() { context_.offer = catalogueRows_; }

void TOfferFilter::show(catalogue::OfferRowModel& rows, const std::string& tag) {
  // context.offer is set first so code reading the shared context sees the same rows as the grid.
  context_.offer = &rows;
  rows.Reset();
  page_.offerModel()->setRows(rows);
  // An empty tag falls back to sorting by SYMBOL.
  page_.setSort(QString::fromStdString(tag.empty() ? std::string("SYMBOL") : tag));
  page_.FilterButton->setVisible(active());
}

void TOfferFilter::releaseFilter() {
  // Rows are released before the index and table they were built over.
  filterRows_.reset();
  filterIndex_.reset();
  filterTable_.reset();
}

std::size_t TOfferFilter::apply(const std::vector<std::string>& symbols, const QString& caption) {
  // Remembered so that every path back to the catalogue restores the sort the grid had.
  const std::string previousTag = context_.offer->ActiveTag();
  page_.InfoPanel->offerCursorMoved();  // the empty panel while the copy runs
  // The timer is not restarted here.
  page_.InfoPanel->OFERTA_UPDATE_TIMER->stop();
  if (active()) {
    // The old filter's files are about to go: the grid lets go of them first.
    show(*catalogueRows_, previousTag);
    releaseFilter();
  }

  // Esc on the wait window runs Form20's Thread callback, which sets this flag for the worker to
  // see. Thread is reset below before the flag goes out of scope.
  std::atomic<bool> cancel{false};
  if (app::Form20) {
    app::Form20->doWait(nullptr, nullptr);
    app::Form20->Thread = [&cancel] { cancel = true; };
  }
  std::string error;
  // A CatalogueError is kept in `error` and counts as nothing copied.
  const std::size_t copied = platform::RunCall<std::size_t>("GRUPY", [&]() -> std::size_t {
    try {
      return catalogue::BuildGroupFilterTable(dbdir_, key_, symbols, cancel);
    } catch (const catalogue::CatalogueError& e) {
      error = e.what();
      return 0;
    }
  });
  // Either the flag or the wait window's own cancel makes the build count as cancelled.
  const bool cancelled = cancel.load() || (app::Form20 && app::Form20->cancel);
  if (app::Form20) {
    app::Form20->Thread = nullptr;
    app::Form20->hide();
  }
  if (!error.empty()) app::toLog(error);

  std::size_t shown = 0;
  // With 120 records copied and no cancel, the table is opened and 120 is returned; if opening
  // fails, the files are removed and 0 is returned.
  if (copied > 0 && !cancelled) {
    try {
      const std::filesystem::path path = dbdir_ / catalogue::kFilterTable;
      filterTable_ = std::make_unique<catalogue::DbfTable>(path, key_);
      filterIndex_ = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
      filterRows_ = std::make_unique<catalogue::OfferRowModel>(*filterTable_, *filterIndex_);
      shown = copied;
    } catch (const catalogue::CatalogueError& e) {
      app::toLog(e.what());
      releaseFilter();
      catalogue::RemoveFilterFiles(dbdir_);
    }
  } else if (cancelled) {
    // A cancelled build leaves no filter files behind.
    catalogue::RemoveFilterFiles(dbdir_);
  }
  // Filter rows are always shown sorted by SYMBOL, with the caption on the button.
  if (filterRows_) {
    page_.FilterButton->setText(caption);
    show(*filterRows_, "SYMBOL");
  } else {
    show(*catalogueRows_, previousTag);
  }
  // Focus moves only while the window is enabled.
  if (page_.window()->isEnabled()) page_.KATALOG_OFERTA_GRID->setFocus();
  return shown;
}

void TOfferFilter::switchOff() {
  const std::string tag = context_.offer->ActiveTag();
  show(*catalogueRows_, tag);
  releaseFilter();
  page_.FilterButton->setVisible(false);
  catalogue::RemoveFilterFiles(dbdir_);
}

void TOfferFilter::showCatalogue() {
  if (!active()) return;
  const std::string tag = context_.offer->ActiveTag();
  show(*catalogueRows_, tag);
  releaseFilter();
  page_.FilterButton->setVisible(false);
}

}  // namespace zunar::ui
