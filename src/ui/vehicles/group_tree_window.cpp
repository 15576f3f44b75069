/*
 * Shows the server's product-group tree in a tree control and, for a double-clicked leaf group,
 * that group's products as an HTML page. Every show clears both panes and queues getTree on the
 * event loop, which fetches the tree under the wait window and builds the items, each holding its
 * group key under kKeyRole. A leaf's double-click passes that key to GetParts, which fetches and
 * renders the parts page. That page's "DO_SEL" form positions the catalogue offer on the chosen
 * product, closes the dialog and focuses the offer grid. The fetched data is read from app::Dane,
 * which is checked for null again after each wait.
 */
#include "ui/vehicles/group_tree_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QSizeGrip>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/vehicles/group_tree_calls.h"
#include "core/vehicles/group_tree_page.h"
#include "core/views/view_action.h"
#include "platform/async_call.h"
#include "ui/app/main_form.h"
#include "ui/app/wait_call.h"
#include "ui/app/catalogue_session.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {
namespace {

// Builds the items depth-first, one per node; a null parent makes top-level items. The node's
// katid is stored under kKeyRole so a double-click can find the group by key rather than by its
// shown name.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<vehicles::TGroupNode>& nodes) {
  for (const vehicles::TGroupNode& node : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromStdString(node.nazwa));
    item->setData(0, TForm30::kKeyRole, QString::fromStdString(node.katid));
    AddNodes(item, tree, node.children);
  }
}

}  // namespace

// The tree keeps a fixed width of 380 and the HTML view takes all remaining stretch. Editing is
// switched off so a double-click only folds a node or opens a leaf.
TForm30::TForm30(app::TMainForm& form)
    : BorderlessDialog(nullptr), Drzewo(new QTreeWidget(contentArea())), HtmlParts(views::CreateHtmlView(contentArea())),
      form_(form) {
  setObjectName(QStringLiteral("Form30"));
  setTitleCaption(tr(" Struktura towarów "));
  setMinimumSize(900, 580);
  resize(1100, 640);
  Drzewo->setHeaderHidden(true);
  Drzewo->setFont(QFont(QStringLiteral("Verdana")));
  Drzewo->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Drzewo->setFixedWidth(380);
  auto* right = new QVBoxLayout;
  right->addWidget(HtmlParts, 1);
  right->addWidget(new QSizeGrip(contentArea()), 0, Qt::AlignBottom | Qt::AlignRight);
  auto* layout = new QHBoxLayout(contentArea());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(Drzewo);
  layout->addLayout(right, 1);
  connect(Drzewo, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemDoubleClicked(item); });
  connect(HtmlParts, &views::HtmlView::formSubmitted, this, [this](const QString& action) { PartsSubmit(action); });
}

// Clearing on every show means a reopened window never shows the previous tree or parts; the tree
// is fetched again each time.
void TForm30::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  Drzewo->clear();
  HtmlParts->clear();
  // After the window has shown: the wait window stands over it.
  QTimer::singleShot(0, this, &TForm30::getTree);
}

void TForm30::getTree() {
  if (!app::Dane) return;
  // Building a large tree takes a moment: the window stays disabled under the wait window.
  const TWaitScope wait(this);
  // The settings are copied into the worker's lambda, so the worker never reads form_ while events
  // run.
  const connection::TServerSettings settings = form_.connection.settings;
  // The call's bool result is not checked; the tree is built from whatever tree_info_obj holds
  // afterwards.
  RunCallUnderWaitWindow<bool>(this, "tree2", [settings] { return vehicles::AsyncSqlCall_tree2(settings, *app::Dane); });
  // Esc: the tree stays empty and the window usable.
  if (wait.stopped() || !app::Dane) return;
  // Updates are off during the build, so the control repaints once instead of once per item.
  Drzewo->setUpdatesEnabled(false);
  AddNodes(nullptr, Drzewo, vehicles::BuildGroupTree(vehicles::TreeElements(app::Dane->tree_info_obj)));
  Drzewo->setUpdatesEnabled(true);
}

void TForm30::ItemDoubleClicked(QTreeWidgetItem* item) {
  if (!item || item->childCount() > 0) return;  // a node with children only folds
  HtmlParts->clear();
  GetParts(item->data(0, kKeyRole).toString().toStdString());
}

// Nothing is drawn when the call failed, Dane is gone or the answer is null, so the view
// ItemDoubleClicked cleared stays empty. The page combines the answer with a lookup into the
// session's offer, Dane's stock, price and currency settings, and the current colours.
void TForm30::GetParts(const std::string& kat) {
  if (!app::Dane) return;
  const connection::TServerSettings settings = form_.connection.settings;
  const auto loaded = RunCallUnderWaitWindow<bool>(
      this, "treeparts2", [settings, kat] { return vehicles::AsyncSqlCall_treeparts2(settings, *app::Dane, kat); });
  if (!loaded || !app::Dane || app::Dane->treeparts_info_obj.is_null()) return;
  views::THTmlPage page =
      vehicles::TreePartsPage(app::Dane->treeparts_info_obj, SessionOfferLookup(CataloguePageOf(form_)),
                              {app::Dane->stany, app::Dane->czyceny, app::Dane->walutka}, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlParts, page);
}

// Every action is logged. Only "DO_SEL" is handled, with the product number as its first
// parameter. When the offer lacks that product, the window stays open.
void TForm30::PartsSubmit(const QString& action) {
  app::debug(action.toStdString());
  const auto parsed = views::ParseAction(action.toStdString());
  if (!parsed || parsed->command != "DO_SEL") return;
  if (!SelectInOffer(CataloguePageOf(form_), parsed->Param(0))) return;
  // The dialog is accepted before the grid is focused, so the focus lands in the main window once
  // this one has closed.
  accept();
  FocusOfferGrid(CataloguePageOf(form_));
}

}  // namespace zunar::ui
