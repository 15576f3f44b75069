/*
 * Lets the user pick a vehicle from three chained lists read from the local database and browse
 * the server's product tree for it. Showing the window rereads the makes and keeps the previous
 * make row; choosing a make loads its models, and choosing a model loads its types, each time
 * selecting the first entry. LoadTree asks the server for the tree of the chosen vehicle and
 * stores the code in mmt. ChildViewOnHTML draws one level of that tree from app::Dane. A click on
 * a node shows the level below it, or fetches the products of a leaf through GetParts. "DO_SEL" in
 * the parts view positions the offer on the product and closes the window. modelsOf_ and typesOf_
 * record which keys the lower lists were loaded for, so leaving a list reloads only after a
 * change.
 */
#include "ui/vehicles/vehicle_tree_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/vehicles/group_tree_calls.h"
#include "core/vehicles/group_tree_page.h"
#include "core/vehicles/vehicle_tree_queries.h"
#include "core/views/color_roles.h"
#include "core/views/view_action.h"
#include "platform/async_call.h"
#include "ui/app/main_form.h"
#include "ui/app/wait_call.h"
#include "ui/app/catalogue_session.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/views/html_page_loading.h"
#include "ui/vehicles/tree_pictures.h"
#include "ui/vehicles/vehicle_list_delegate.h"

namespace zunar::ui {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The delegate is owned by the list. The minimum heights match the delegate's row heights, and the
// popup is 420 px wide so the period drawn at x 260 fits.
QComboBox* VehicleList(const QString& name, TVehicleListDelegate::Kind kind, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setItemDelegate(new TVehicleListDelegate(kind, list));
  list->setMaxVisibleItems(12);
  list->setMinimumHeight(kind == TVehicleListDelegate::Kind::Type ? 50 : 30);
  list->view()->setMinimumWidth(420);
  return list;
}

}  // namespace

TFormTREE::TFormTREE(app::TMainForm& form) : BorderlessDialog(nullptr), form_(form) {
  setObjectName(QStringLiteral("FormTREE"));
  setTitleCaption(tr(" Struktura towarów "));
  setMinimumSize(900, 580);
  resize(1100, 640);

  QWidget* area = contentArea();
  MARKI = VehicleList(QStringLiteral("MARKI"), TVehicleListDelegate::Kind::Make, area);
  MODELE = VehicleList(QStringLiteral("MODELE"), TVehicleListDelegate::Kind::Model, area);
  TYPY = VehicleList(QStringLiteral("TYPY"), TVehicleListDelegate::Kind::Type, area);
  WczytajDrzewko = new QPushButton(tr("Wczytaj drzewko kategorii"), area);
  Przerwij = new QPushButton(tr("Przerwij"), area);
  HtmlTree = views::CreateHtmlView(area);
  HtmlParts = views::CreateHtmlView(area);
  // Tree pictures are drawn by TreePicture from their name, and each request is written to the
  // debug log.
  HtmlTree->setImageProvider([](const QString& name) {
    app::debug("image :" + name.toStdString());
    return TreePicture(name);
  });

  auto* left = new QVBoxLayout;
  left->addWidget(MARKI);
  left->addWidget(MODELE);
  left->addWidget(TYPY);
  left->addWidget(WczytajDrzewko);
  left->addWidget(HtmlTree, 1);
  auto* leftPanel = new QWidget(area);
  leftPanel->setLayout(left);
  // Same width as the list popups, so the lists fill the left column.
  leftPanel->setFixedWidth(420);
  left->setContentsMargins(0, 0, 0, 0);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Przerwij);
  bottom->addWidget(new QSizeGrip(area), 0, Qt::AlignBottom | Qt::AlignRight);
  auto* right = new QVBoxLayout;
  right->addWidget(HtmlParts, 1);
  right->addLayout(bottom);

  auto* layout = new QHBoxLayout(area);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(leftPanel);
  layout->addLayout(right, 1);

  // The filter below handles focus changes and the Down, Return and Enter keys of all three lists.
  for (QComboBox* list : {MARKI, MODELE, TYPY}) list->installEventFilter(this);
  // activated fires only on the user's choice, not on setCurrentIndex, so filling the lists below
  // does not start these loads again.
  connect(MARKI, &QComboBox::activated, this, [this] { Wczytajmodele(KeyOf(MARKI)); });
  connect(MODELE, &QComboBox::activated, this, [this] { WczytajTypy(KeyOf(MODELE)); });
  connect(WczytajDrzewko, &QPushButton::clicked, this, &TFormTREE::LoadTree);
  connect(Przerwij, &QPushButton::clicked, this, &QDialog::reject);
  connect(HtmlTree, &views::HtmlView::formSubmitted, this, [this](const QString& action) { TreeSubmit(action); });
  connect(HtmlParts, &views::HtmlView::formSubmitted, this, [this](const QString& action) { PartsSubmit(action); });
}

// Empty when the list has no current entry.
std::string TFormTREE::KeyOf(QComboBox* list) const {
  return list->currentIndex() < 0 ? std::string() : list->currentData(kKeyRole).toString().toStdString();
}

void TFormTREE::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  // Each showing rereads the makes, so a changed database is seen without restarting.
  wczytajmarki();
}

void TFormTREE::wczytajmarki() {
  // After clear() the row is gone, so the last row is taken from the list, or from makeRow_ when
  // the list is already empty. Example: the previous row 5 with only 3 makes now read falls back
  // to row 0.
  const int previous = MARKI->currentIndex() >= 0 ? MARKI->currentIndex() : makeRow_;
  MARKI->clear();
  for (const vehicles::TMmtEntry& e : vehicles::ReadMakes(form_.paths().Work("db/tervin.db3"))) {
    MARKI->addItem(Q(e.nazwa), Q(e.numer));
  }
  // With no makes, no models are loaded.
  if (MARKI->count() == 0) return;
  MARKI->setCurrentIndex(previous >= 0 && previous < MARKI->count() ? previous : 0);
  makeRow_ = MARKI->currentIndex();
  // Loads the models, which in turn loads the types of the first model.
  Wczytajmodele(KeyOf(MARKI));
}

void TFormTREE::Wczytajmodele(const std::string& id_marki) {
  // Recorded so that the next showing can restore this make.
  makeRow_ = MARKI->currentIndex();
  modelsOf_ = id_marki;
  MODELE->clear();
  // The types belonged to the previous model; if this make has no models, the type list stays
  // empty.
  TYPY->clear();
  for (const vehicles::TMmtEntry& e : vehicles::ReadModels(form_.paths().Work("db/tervin.db3"), id_marki)) {
    MODELE->addItem(Q(e.nazwa), Q(e.numer));
  }
  if (MODELE->count() == 0) return;
  MODELE->setCurrentIndex(0);
  WczytajTypy(KeyOf(MODELE));
}

void TFormTREE::WczytajTypy(const std::string& id_modelu) {
  typesOf_ = id_modelu;
  TYPY->clear();
  // The "all types" entry always comes first, so the type list is never empty after loading; the
  // delegate draws row 0 whole.
  TYPY->addItem(tr("* [Wszystkie typy modelu]"), QString::fromLatin1(vehicles::kAllTypesKey));
  for (const vehicles::TMmtEntry& e : vehicles::ReadTypes(form_.paths().Work("db/tervin.db3"), id_modelu)) {
    TYPY->addItem(Q(e.nazwa), Q(e.numer));
    // The joined entry text that the delegate splits into the engine lines.
    TYPY->setItemData(TYPY->count() - 1, Q(vehicles::TypeEntryText(e)), kEntryRole);
  }
  TYPY->setCurrentIndex(0);
}

void TFormTREE::ClearViews() {
  HtmlTree->clear();
  HtmlParts->clear();
}

bool TFormTREE::eventFilter(QObject* watched, QEvent* event) {
  auto* list = qobject_cast<QComboBox*>(watched);
  if (!list) return BorderlessDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // Only the user entering a list empties the views: not the window getting the activation back
    // (after a wait or a message) nor the list's own drop-down closing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Refocus after a wait window or message, and the return from the list's own drop-down, leave
    // the views as they are.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) ClearViews();
  } else if (event->type() == QEvent::FocusOut) {
    // Leaving a list loads the level below it (not while its own drop-down has the focus).
    if (!list->view()->isVisible()) {
      // Reloads only when the chosen key differs from the one loaded, so tabbing out does not
      // reset the model or type already chosen.
      if (list == MARKI && KeyOf(MARKI) != modelsOf_) Wczytajmodele(KeyOf(MARKI));
      if (list == MODELE && KeyOf(MODELE) != typesOf_) WczytajTypy(KeyOf(MODELE));
    }
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Down on a closed list opens the drop-down instead of stepping to the next entry, and the key
    // is consumed.
    if (key->key() == Qt::Key_Down && !list->view()->isVisible()) {
      list->showPopup();
      return true;
    }
    // Return or Enter always reloads the level below and moves on; on the type list it moves the
    // focus to the load button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (list == MARKI) {
        Wczytajmodele(KeyOf(MARKI));
        MODELE->setFocus();
      } else if (list == MODELE) {
        WczytajTypy(KeyOf(MODELE));
        TYPY->setFocus();
      } else {
        WczytajDrzewko->setFocus();
      }
      return true;
    }
  }
  return BorderlessDialog::eventFilter(watched, event);
}

void TFormTREE::LoadTree() {
  if (MODELE->currentIndex() < 0 || TYPY->currentIndex() < 0 || !app::Dane) return;
  // Stored before the request so that GetParts asks for parts of the same vehicle as the tree
  // shown.
  mmt = vehicles::VehicleCode(KeyOf(MARKI), KeyOf(MODELE), KeyOf(TYPY));
  // Copies are captured by value, so the call reads none of the window's members.
  const connection::TServerSettings settings = form_.connection.settings;
  const std::string code = mmt;
  const auto loaded = RunCallUnderWaitWindow<bool>(
      this, "treemmt", [settings, code] { return vehicles::AsyncSqlCall_treemmt(settings, *app::Dane, code); });
  // Parts of the previous tree are removed whether or not the new tree loaded.
  HtmlParts->clear();
  if (!loaded) {
    HtmlTree->clear();
    return;
  }
  // If no page can be built for the empty parent key, the tree view is emptied instead of keeping
  // the previous vehicle's tree.
  if (!ChildViewOnHTML("")) HtmlTree->clear();
}

bool TFormTREE::ChildViewOnHTML(const std::string& parID) {
  // The tree comes from app::Dane->tree_info_obj, filled by the treemmt call; before any load this
  // returns false.
  if (!app::Dane || app::Dane->tree_info_obj.is_null()) return false;
  auto page = vehicles::TreeLevelPage(vehicles::TreeElements(app::Dane->tree_info_obj), parID);
  if (!page) return false;
  views::LoadHtmlPage(*HtmlTree, *page);
  return true;
}

void TFormTREE::GetParts(const std::string& kat) {
  if (!app::Dane) return;
  const connection::TServerSettings settings = form_.connection.settings;
  const std::string code = mmt;
  const auto loaded = RunCallUnderWaitWindow<bool>(this, "treemmtparts", [settings, kat, code] {
    return vehicles::AsyncSqlCall_treemmtparts(settings, *app::Dane, kat, code);
  });
  // Nothing is drawn when the call failed or left no parts data.
  if (!loaded || !app::Dane || app::Dane->treeparts_info_obj.is_null()) return;
  // The page is built with the offer lookup of the catalogue page and with the stock, price and
  // currency settings of app::Dane.
  views::THTmlPage page =
      vehicles::TreePartsPage(app::Dane->treeparts_info_obj, SessionOfferLookup(CataloguePageOf(form_)),
                              {app::Dane->stany, app::Dane->czyceny, app::Dane->walutka}, views::CurrentColorRoles());
  views::LoadHtmlPage(*HtmlParts, page);
}

void TFormTREE::TreeSubmit(const QString& action) {
  app::debug(action.toStdString());
  const auto parsed = views::ParseAction(action.toStdString());
  // Only "ChildView" actions from the tree page are handled; any other action is ignored.
  if (!parsed || parsed->command != "ChildView") return;
  const std::string key = parsed->Param(0);
  // A node with a level below shows that level; a node with none is a leaf, and its products are
  // fetched.
  if (ChildViewOnHTML(key)) return;
  app::debug("tree ->lisc" + key);
  GetParts(key);
}

void TFormTREE::PartsSubmit(const QString& action) {
  app::debug(action.toStdString());
  const auto parsed = views::ParseAction(action.toStdString());
  if (!parsed || parsed->command != "DO_SEL") return;
  // When the product is not found in the offer, the window stays open.
  if (!SelectInOffer(CataloguePageOf(form_), parsed->Param(0))) return;
  // The dialog is closed before the grid takes the focus, so the focus ends in the main window's
  // grid.
  accept();
  FocusOfferGrid(CataloguePageOf(form_));
}

}  // namespace zunar::ui
