/*
 * Gives each catalogue page a TCatalogueWindows controller, a child of the page, that opens the
 * search window, the group filter, stock in all warehouses, replacements, photos and the
 * description for the grid's current row. Slow requests run on a worker through BehindWaitWindow
 * while the wait window is shown, and their results are copied into the window that is then shown
 * modally. InstallCatalogueWindows creates the page's TOfferFilter and the controller, and
 * connects the information panel's buttons and the page's signal to it. It also sets the main
 * form's hooks, which look up the open session's controller by object name on each call.
 */
#include "ui/catalogue/catalogue_windows.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <filesystem>
#include <memory>
#include <optional>

#include "core/app/dane.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/lenient_json.h"
#include "core/product/all_warehouses_stock.h"
#include "core/product/photos_and_description.h"
#include "core/product/replacements.h"
#include "core/views/color_roles.h"
#include "platform/async_call.h"
#include "ui/app/catalogue_session.h"
#include "ui/documents/basket_page.h"
#include "ui/app/main_form.h"
#include "ui/app/message_box.h"
#include "ui/app/stock_window.h"
#include "ui/app/wait_call.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/group_filter_window.h"
#include "ui/catalogue/offer_filter.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/catalogue/search_window.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/product/info_panel.h"
#include "ui/product/photo_view_window.h"
#include "ui/product/replacements_window.h"

namespace zunar::ui {
namespace {

// Processes events until `done` holds or `timeoutMs` has passed.
bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
  // Events are processed in slices of at most 20 ms, so the interface stays live; false means the
  // time ran out before `done` held.
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Shows the wait window over the main window while `work` runs on a worker; `onFailure` when the
// work threw or the user pressed Esc.
template <class R>
R BehindWaitWindow(const std::string& name, std::function<R()> work, R onFailure = {}) {
  auto result = RunCallUnderWaitWindow<R>(nullptr, name, std::move(work));
  // The default `onFailure` is a value-initialised R, so for the std::optional results used below
  // a failure comes back as nullopt.
  return result ? std::move(*result) : std::move(onFailure);
}

// The windows of one catalogue page and what they share.
class TCatalogueWindows : public QObject {
 public:
  // Parenting to the page makes the controller die with it; the database path is built from the
  // program folder's db subfolder.
  TCatalogueWindows(app::TMainForm& form, TCataloguePage& page, TOrderingContext& context, TOfferFilter& filter)
      : QObject(&page), form_(form), page_(page), context_(context), filter_(filter),
        database_(std::filesystem::path(form.paths().programFolder) / "db" / "tervin.db3") {}

  // Searches the filter's catalogue rows, so a product is found even while the grid shows the
  // group filter; null when the offer lacks it.
  std::shared_ptr<const catalogue::OfferRow> catalogueRecord(const std::string& numer) const {
    return filter_.catalogueRows().RecordOfNumer(numer);
  }

  // The search and group windows wait until the panel is not refreshing.
  void waitForPanel() {
    // A missing dane counts as idle; after 5000 ms without the work flag clearing the window opens
    // anyway, since the result is ignored.
    WaitFor([this] { return !context_.dane || !context_.dane->work; }, 5000);
  }

  void showSearchWindow() {
    // Created on first use and kept in search_, so later openings reuse the window and the
    // callbacks set here.
    if (!search_) {
      search_ = std::make_unique<TFORM_SZUKAJ>(
          database_, [this](const std::string& numer) { return catalogueRecord(numer); });
      search_->goToProduct = [this](const std::string& numer) {
        // False tells the search window that the offer lacks the number; SelectInOffer has already
        // told the user.
        if (!SelectInOffer(&page_, numer)) return false;
        FocusOfferGrid(&page_);
        return true;
      };
    }
    // Each opening starts with no results from the previous search.
    search_->clearResults();
    waitForPanel();
    FormShowModal(search_.get());
    // After the modal window closes, the panel's update timer restarts with the interval of the
    // panel's rule.
    page_.InfoPanel->OFERTA_UPDATE_TIMER->start(page_.InfoPanel->rule().Interval());
  }

  void showGroupFilter() {
    if (!groups_) {
      groups_ = std::make_unique<TFORM_GRUPY>(database_);
      // The chosen symbols go to the TOfferFilter, which builds the filter table and switches the
      // grid to it.
      groups_->applyFilter = [this](const std::vector<std::string>& symbols, const QString& caption) {
        filter_.apply(symbols, caption);
      };
    }
    waitForPanel();
    FormShowModal(groups_.get());
  }

  void showAllWarehouses() {
    // Without a current row there is no product to ask about, and nothing opens.
    const auto row = page_.currentRow();
    if (!row) return;
    // Settings, lookups and colour roles go into locals so the worker lambda captures plain
    // pointers and a copy, not `this`.
    const auto* settings = context_.settings;
    auto* lookups = context_.lookups;
    const auto roles = views::CurrentColorRoles();
    const std::optional<std::string> html = BehindWaitWindow<std::optional<std::string>>("DOSALL", [=] {
      return product::AsyncSqlCall_DOSALL(*settings, row->NUMER, row->JM, *lookups, roles);
    });
    // The global Form23 is used when it exists; otherwise a window owned by `own` lives only until
    // this method returns.
    std::unique_ptr<app::TForm23> own;
    app::TForm23* window = app::Form23;
    if (!window) {
      own = std::make_unique<app::TForm23>();
      window = own.get();
    }
    // On failure the viewer is cleared so no earlier product's stock stays visible.
    if (html) {
      window->HtmlViewer->setPageText(QString::fromStdString(*html));
    } else {
      window->HtmlViewer->clear();
    }
    FormShowModal(window);
  }

  void showReplacements() {
    const auto row = page_.currentRow();
    if (!row) return;
    TFormZAM window;
    // The window asks through productKnown which replacements exist in the catalogue offer.
    window.productKnown = [this](const std::string& numer) { return catalogueRecord(numer) != nullptr; };
    window.ZAM_HTML->clear();
    const auto* settings = context_.settings;
    const auto found = BehindWaitWindow<std::optional<std::vector<product::TReplacement>>>(
        "DOZ", [=] { return product::AsyncSqlCall_DOZ(*settings, row->NUMER); });
    // With no answer the HTML stays empty (cleared above), and the window still opens with the
    // product symbol.
    if (found) {
      const std::string html = product::ReplacementsPage(
          *found, [this](const std::string& numer) { return catalogueRecord(numer); }, context_.account.czyceny,
          context_.account.defwaluta, views::CurrentColorRoles());
      window.ZAM_HTML->setPageText(QString::fromStdString(html));
    }
    window.setProductSymbol(QString::fromStdString(row->SYMBOLUTF));
    FormShowModal(&window);
    // Once the modal window closes, the main form is raised unless another modal window is
    // showing.
    RaiseUnlessModalShowing(&form_);
    // The choice is read after the window has closed; None leaves the grid as it was.
    const std::string chosen = window.chosenNumber();
    switch (window.chosenAction()) {
      case TFormZAM::Action::None:
        return;
      case TFormZAM::Action::Select:
        if (SelectInOffer(&page_, chosen)) FocusOfferGrid(&page_);
        return;
      case TFormZAM::Action::Order:
        // The order dialog shows the replacement's prices: the panel must have asked for them, and
        // the product ordered is the one chosen whatever happens to the cursor meanwhile.
        if (ReadyToOrder(PositionOfferAndWait(&page_, chosen, &form_))) page_.openOrderDialogFor(chosen);
        return;
    }
  }

  void showPhotos() {
    const auto row = page_.currentRow();
    if (!row || !context_.dane) return;
    // The photo service comes from the account data in dane, which is why a missing dane returns
    // early.
    TFormPhotoView window(product::TPhotoService::FromAccount(context_.dane->kl_info_obj));
    window.clearPhotos();
    const auto* settings = context_.settings;
    const auto names = BehindWaitWindow<std::optional<std::vector<std::string>>>(
        "foto", [=] { return product::AsyncSqlCall_foto(*settings, row->NUMER, row->PHOTO); });
    // A failed request opens no window.
    if (!names) return;
    window.setPhotos(QString::fromStdString(row->SYMBOLUTF), *names);
    // When setPhotos produced no buttons there is nothing to show, and the window is not opened.
    if (window.photoButtons().isEmpty()) return;
    // The first name returned is shown when the window opens.
    window.showPhoto(names->front());
    FormShowModal(&window);
  }

  void showDescription() {
    const auto row = page_.currentRow();
    if (!row) return;
    const auto* settings = context_.settings;
    const auto text = BehindWaitWindow<std::optional<std::string>>(
        "otow", [=] { return product::AsyncSqlCall_otow(*settings, row->NUMER, row->OTOW); });
    if (!text) return;
    // Same pattern as Form23: the global box if it exists, else a temporary one.
    std::unique_ptr<app::TForm5> own;
    app::TForm5* box = app::Form5;
    if (!box) {
      own = std::make_unique<app::TForm5>();
      box = own.get();
    }
    box->setTitleCaption(QCoreApplication::translate("TFormPhotoView", " Opis towaru "));
    box->KOM_TEXT->setText(QString::fromStdString(*text));
    box->tak_nie = false;
    FormShowModal(box);
  }

 private:
  app::TMainForm& form_;
  TCataloguePage& page_;
  TOrderingContext& context_;
  TOfferFilter& filter_;
  std::filesystem::path database_;
  // Both windows are created lazily and owned here, so they go with the page.
  std::unique_ptr<TFORM_SZUKAJ> search_;
  std::unique_ptr<TFORM_GRUPY> groups_;
};

}  // namespace

void InstallCatalogueWindows(app::TMainForm& form, TCataloguePage& page, TOrderingContext& context) {
  // The key is derived from the account's "xorstr" text only when dane exists.
  const std::string key =
      context.dane ? catalogue::XorKeyFromAccountText(connection::JsonText(context.dane->kl_info_obj, "xorstr"))
                   : std::string();
  // The filter and the controller are created with new but parented to the page, which deletes
  // them with itself.
  auto* filter =
      new TOfferFilter(page, context, std::filesystem::path(form.paths().programFolder) / "db", key);
  auto* windows = new TCatalogueWindows(form, page, context, *filter);
  // This object name is what `current` looks up.
  windows->setObjectName(QStringLiteral("CatalogueWindows"));
  // The hooks reach the windows of whichever session is open; hooks already set are kept.
  auto current = [&form]() -> TCatalogueWindows* {
    // Resolved when a hook runs, not at install time: the hook reaches the page of whatever
    // session is open, and does nothing without a session or page.
    app::TCatalogueSession* session = form.catalogueSession();
    if (!session || !session->cataloguePage()) return nullptr;
    return static_cast<TCatalogueWindows*>(
        session->cataloguePage()->findChild<QObject*>(QStringLiteral("CatalogueWindows"), Qt::FindDirectChildrenOnly));
  };
  // The first install's hooks serve every later session too, since they look the controller up by
  // name.
  if (!form.hooks.showSearchWindow) {
    form.hooks.showSearchWindow = [current] {
      if (TCatalogueWindows* w = current()) w->showSearchWindow();
    };
  }
  if (!form.hooks.showGroupFilter) {
    form.hooks.showGroupFilter = [current] {
      if (TCatalogueWindows* w = current()) w->showGroupFilter();
    };
  }
  TInfoPanel* panel = page.InfoPanel;
  // Using `windows` as the context object disconnects these lambdas when the controller is
  // destroyed with the page. Replacements open both from the panel button and from the page's
  // signal.
  QObject::connect(panel, &TInfoPanel::allWarehousesRequested, windows, [windows] { windows->showAllWarehouses(); });
  QObject::connect(panel->ReplacementsButton, &QPushButton::clicked, windows, [windows] { windows->showReplacements(); });
  QObject::connect(&page, &TCataloguePage::replacementsRequested, windows, [windows] { windows->showReplacements(); });
  QObject::connect(panel->PhotoButton, &QPushButton::clicked, windows, [windows] { windows->showPhotos(); });
  QObject::connect(panel->DescriptionButton, &QPushButton::clicked, windows, [windows] { windows->showDescription(); });
}

}  // namespace zunar::ui
