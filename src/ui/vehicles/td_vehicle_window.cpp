/*
 * Walks the user from a vehicle kind through make, model and type to a category tree, then to
 * suppliers and finally to parts matched against the offer. Four panels sit side by side and
 * setPanels shows the current pair; an item card and a history list are overlays laid over them by
 * hand. Each list level remembers the key it was loaded for (modelsFor_, typesFor_, infoFor_), and
 * the Clear_ methods cascade downward, so an Ensure call fetches only when the selection above has
 * really changed. Fetches run under a wait window with loading_ raised, and list loads are
 * deferred to the event loop so that focus, key and popup events caused by the wait are not
 * treated as the user's.
 */
#include "ui/vehicles/td_vehicle_window.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QAbstractItemView>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/app/wire_json.h"
#include "core/vehicles/td_criteria.h"
#include "core/vehicles/td_history.h"
#include "core/vehicles/td_offer_view.h"
#include "core/vehicles/td_parts.h"
#include "core/vehicles/td_suppliers.h"
#include "core/vehicles/td_text.h"
#include "core/views/color_roles.h"
#include "ui/app/main_form.h"
#include "ui/product/item_window.h"
#include "ui/vehicles/td_entry_delegate.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

using vehicles::TTDOnLineTable;

namespace {

// Items of the combos, the tree and the lists keep a server key under kKeyRole (the history list
// keeps the record's JSON there) and the full "//"-joined entry text under kEntryRole.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

QString Q(const std::string& text) { return QString::fromStdString(text); }
std::string S(const QString& text) { return text.toStdString(); }

// Keeps empty pieces and never returns an empty vector: "A//B//" gives {"A", "B", ""}, text
// without a separator gives one piece, and an empty string gives {""}.
std::vector<std::string> SplitAction(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto at = text.find("//", start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  return parts;
}

// Missing fields read as an empty string, so callers can index entries of any length without
// bounds checks.
std::string Part(const std::vector<std::string>& parts, std::size_t i) { return i < parts.size() ? parts[i] : ""; }

// Shows the first field, followed by the second after three spaces when that field is non-empty:
// "A//B//C" shows as "A   B" and "A////C" as "A".
QString EntryDisplay(const std::string& entry) {
  std::vector<std::string> p = SplitAction(entry);
  QString text = Q(Part(p, 0));
  if (!Part(p, 1).empty()) text += QStringLiteral("   ") + Q(Part(p, 1));
  return text;
}

// Depth-first. A null parent makes top-level items of tree. The key goes to column 0 under
// kKeyRole, which is where FindINTree, TreeResultDoubleClicked and ProducenciClick look for it.
void AddTreeNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<vehicles::TdTreeNode>& nodes) {
  for (const auto& node : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, Q(node.text));
    item->setData(0, kKeyRole, Q(node.key));
    AddTreeNodes(item, tree, node.children);
  }
}

// How long the selection must rest on an entry of a closed list before what hangs below it loads.
constexpr int kStepPauseMs = 500;

}  // namespace

// The faces of the shortcut buttons: the category each one opens, in the order of their keys.
QStringList TTDFormpoj::ShortcutCaptions() {
  // The position of each caption must match TdShortcutKeys, because the constructor pairs caption
  // i with keys[i]; captions.value gives an empty text for any key beyond this list.
  return {tr("Nadwozie"),         tr("Sprzęgło"),    tr("Układ kierowniczy"), tr("Chłodzenie silnika"),
          tr("Silnik"),           tr("Oświetlenie"), tr("Zawieszenie"),       tr("Ogrzewanie i klimatyzacja"),
          tr("Wycieraczki"),      tr("Układ wydechowy"), tr("Napęd pasowy i rozrząd"), tr("Uszczelki"),
          tr("Zapłon i żarzenie"), tr("Hamulce"),    tr("Lusterka"),          tr("Filtry"),
          tr("Instalacja elektryczna")};
}

// Builds all four panels and both overlays up front and starts with the vehicle and category
// panels shown; no data is fetched until showEvent.
TTDFormpoj::TTDFormpoj(const TTdSession& session, QWidget* parent) : BorderlessDialog(parent), session_(session) {
  setObjectName(QStringLiteral("TTDFormpoj"));
  setTitleCaption(tr(" TecDoc - pojazdy "));
  titleBar()->setCloseButtonVisible(true);
  connect(titleBar(), &TitleTabBar::closeClicked, this, &QDialog::reject);
  // The history tab's index is kept so that switching to it shows the history overlay and
  // switching to any other tab hides it.
  historyTab_ = titleBar()->tabBar()->addTab(tr("Historia"));
  connect(titleBar()->tabBar(), &QTabBar::currentChanged, this, [this](int index) { ShowHistory(index == historyTab_); });
  resize(1250, 700);

  // Cofnij stays hidden until the user has moved past the first step; Przerwij closes the dialog
  // as a rejection.
  CofnijButton = new QPushButton(tr("<< Cofnij"));
  CofnijButton->setObjectName(QStringLiteral("CofnijButton"));
  CofnijButton->hide();
  PrzerwijButton = new QPushButton(tr("Przerwij"));
  PrzerwijButton->setObjectName(QStringLiteral("PrzerwijButton"));
  connect(CofnijButton, &QPushButton::clicked, this, &TTDFormpoj::CofnijClick);
  connect(PrzerwijButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addWidget(CofnijButton);
  top->addStretch(1);
  top->addWidget(PrzerwijButton);

  // 1. Vehicle panel.
  VehiclePanel = new QWidget;
  VehiclePanel->setObjectName(QStringLiteral("VehiclePanel"));
  OsoboweButton = new QPushButton(tr("Osobowe"));
  CiezaroweButton = new QPushButton(tr("Ciężarowe"));
  OsoboweButton->setObjectName(QStringLiteral("OsoboweButton"));
  CiezaroweButton->setObjectName(QStringLiteral("CiezaroweButton"));
  Marki = new QComboBox;
  Modele = new QComboBox;
  Typy = new QComboBox;
  Marki->setObjectName(QStringLiteral("Marki"));
  Modele->setObjectName(QStringLiteral("Modele"));
  Typy->setObjectName(QStringLiteral("Typy"));
  Marki->setItemDelegate(new TdEntryDelegate(TdEntryDelegate::Kind::Make, Marki));
  Modele->setItemDelegate(new TdEntryDelegate(TdEntryDelegate::Kind::Model, Modele));
  Typy->setItemDelegate(new TdEntryDelegate(TdEntryDelegate::Kind::Type, Typy));
  // The make and model drop-downs show up to 25 rows, the type drop-down 20.
  Marki->setMaxVisibleItems(25);
  Modele->setMaxVisibleItems(25);
  Typy->setMaxVisibleItems(20);
  InfoView = views::CreateHtmlView();
  InfoView->setObjectName(QStringLiteral("InfoView"));
  KategorieButton = new QPushButton(tr("Kategorie części >>"));
  KategorieButton->setObjectName(QStringLiteral("KategorieButton"));
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(OsoboweButton);
  kinds->addWidget(CiezaroweButton);
  auto* vehicle = new QVBoxLayout(VehiclePanel);
  vehicle->addLayout(kinds);
  vehicle->addWidget(new QLabel(tr("Marka")));
  vehicle->addWidget(Marki);
  vehicle->addWidget(new QLabel(tr("Model")));
  vehicle->addWidget(Modele);
  vehicle->addWidget(new QLabel(tr("Typ")));
  vehicle->addWidget(Typy);
  vehicle->addWidget(InfoView, 1);
  vehicle->addWidget(KategorieButton);
  // Kind 0 and kind 1 each reload the makes; that index also chooses the path segment of every
  // later fetch through TdKindPath.
  connect(OsoboweButton, &QPushButton::clicked, this, [this] { TecDoc_Get_marki(0); });
  connect(CiezaroweButton, &QPushButton::clicked, this, [this] { TecDoc_Get_marki(1); });
  // Single-shot and restarted on each arrow step, so only the entry the user rests on for
  // kStepPauseMs loads the level below.
  stepTimer_ = new QTimer(this);
  stepTimer_->setSingleShot(true);
  stepTimer_->setInterval(kStepPauseMs);
  connect(stepTimer_, &QTimer::timeout, this, [this] { LoadBelow(steppedList_); });
  // Each combo is filtered twice: the combo itself for keys and focus, and its popup window so
  // that eventFilter sees the drop-down close.
  for (QComboBox* list : {Marki, Modele, Typy}) {
    connect(list, &QComboBox::activated, this, [this, list] { ListActivated(list); });
    list->installEventFilter(this);
    list->view()->window()->installEventFilter(this);  // the drop-down
  }
  connect(KategorieButton, &QPushButton::clicked, this, &TTDFormpoj::KategorieClick);

  // 2. Category panel.
  CategoryPanel = new QWidget;
  CategoryPanel->setObjectName(QStringLiteral("CategoryPanel"));
  TreeSearch = new QLineEdit;
  TreeSearch->setObjectName(QStringLiteral("TreeSearch"));
  TreeSearch->setPlaceholderText(tr("Szukaj kategorii"));
  TreeResults = new QListWidget;
  TreeResults->setObjectName(QStringLiteral("TreeResults"));
  // Zero height hides the search results until TreeSearchChanged finds hits.
  TreeResults->setFixedHeight(0);
  Tree = new QTreeWidget;
  Tree->setObjectName(QStringLiteral("Tree"));
  Tree->setHeaderHidden(true);
  Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* shortcuts = new QGridLayout;
  const auto& keys = vehicles::TdShortcutKeys();
  const QStringList captions = ShortcutCaptions();
  // The first nine buttons fill column 0, rows 0 to 8; the rest fill column 1 from row 0, so i =
  // 12 lands in row 3 of column 1. All stay disabled until KategorieClick has built a tree.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    auto* button = new QPushButton(captions.value(static_cast<int>(i)));
    button->setObjectName(QStringLiteral("Shortcut%1").arg(i + 1));
    button->setMinimumWidth(150);
    button->setToolTip(button->text());
    button->setEnabled(false);
    connect(button, &QPushButton::clicked, this, [this, i] { ShortcutClick(i); });
    shortcuts->addWidget(button, static_cast<int>(i < 9 ? i : i - 9), i < 9 ? 0 : 1);
    ShortcutButtons.push_back(button);
  }
  ProducenciButton = new QPushButton(tr("Wykaz producentów >>"));
  ProducenciButton->setObjectName(QStringLiteral("ProducenciButton"));
  ProducenciButton->setEnabled(false);
  auto* treeRow = new QHBoxLayout;
  treeRow->addWidget(Tree, 1);
  auto* shortcutColumn = new QVBoxLayout;
  shortcutColumn->addLayout(shortcuts);
  shortcutColumn->addStretch(1);
  treeRow->addLayout(shortcutColumn);
  auto* category = new QVBoxLayout(CategoryPanel);
  category->addWidget(TreeSearch);
  category->addWidget(TreeResults);
  category->addLayout(treeRow, 1);
  category->addWidget(ProducenciButton);
  connect(TreeSearch, &QLineEdit::textChanged, this, &TTDFormpoj::TreeSearchChanged);
  connect(TreeResults, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { TreeResultDoubleClicked(TreeResults->row(item)); });
  // A double-click in the tree acts like the Producenci button; ProducenciClick ignores it unless
  // a selected leaf is current.
  connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] { ProducenciClick(); });
  connect(ProducenciButton, &QPushButton::clicked, this, &TTDFormpoj::ProducenciClick);
  // These filters let the Down arrow move from the search box to the results and from the results
  // to the tree.
  TreeSearch->installEventFilter(this);
  TreeResults->installEventFilter(this);

  // 3 and 4. Suppliers and parts.
  SuppliersPanel = new QWidget;
  SuppliersPanel->setObjectName(QStringLiteral("SuppliersPanel"));
  SuppliersView = views::CreateHtmlView();
  SuppliersView->setObjectName(QStringLiteral("SuppliersView"));
  (new QVBoxLayout(SuppliersPanel))->addWidget(SuppliersView);
  PartsPanel = new QWidget;
  PartsPanel->setObjectName(QStringLiteral("PartsPanel"));
  PartsView = views::CreateHtmlView();
  PartsView->setObjectName(QStringLiteral("PartsView"));
  (new QVBoxLayout(PartsPanel))->addWidget(PartsView);
  // Supplier links open parts lists; submitted forms on the parts page filter parts or act on
  // single parts.
  connect(SuppliersView, &views::HtmlView::linkClicked, this, &TTDFormpoj::SuppliersLinkClicked);
  connect(PartsView, &views::HtmlView::formSubmitted, this, &TTDFormpoj::PartsSubmitted);

  auto* panels = new QHBoxLayout;
  for (QWidget* panel : {VehiclePanel, CategoryPanel, SuppliersPanel, PartsPanel}) panels->addWidget(panel, 1);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addLayout(panels, 1);
  setPanels(true, true, false, false);

  // Overlays: the item card and the history panel.
  ItemCard = new QWidget(contentArea());
  ItemCard->setObjectName(QStringLiteral("ItemCard"));
  ItemCard->setAutoFillBackground(true);
  new QVBoxLayout(ItemCard);
  ItemCard->layout()->setContentsMargins(0, 0, 0, 0);
  ItemCard->hide();
  HistoryPanel = new QWidget(contentArea());
  HistoryPanel->setObjectName(QStringLiteral("HistoryPanel"));
  HistoryPanel->setAutoFillBackground(true);
  HistoryList = new QListWidget;
  HistoryList->setObjectName(QStringLiteral("HistoryList"));
  HistoryList->setItemDelegate(new TdEntryDelegate(TdEntryDelegate::Kind::History, HistoryList));
  (new QVBoxLayout(HistoryPanel))->addWidget(HistoryList);
  HistoryPanel->hide();
  connect(HistoryList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { HistoryDoubleClicked(HistoryList->row(item)); });
}

TTDFormpoj::~TTDFormpoj() = default;

// ---- panels ----------------------------------------------------------------------------------

void TTDFormpoj::setPanels(bool vehicle, bool category, bool suppliers, bool parts) {
  // The order is vehicle, category, suppliers, parts, the same order that panelsShown returns.
  VehiclePanel->setVisible(vehicle);
  CategoryPanel->setVisible(category);
  SuppliersPanel->setVisible(suppliers);
  PartsPanel->setVisible(parts);
}

std::vector<bool> TTDFormpoj::panelsShown() const {
  // isHidden rather than isVisible, so the result still reflects the panels while the dialog
  // itself is hidden.
  return {!VehiclePanel->isHidden(), !CategoryPanel->isHidden(), !SuppliersPanel->isHidden(), !PartsPanel->isHidden()};
}

void TTDFormpoj::setHistoryTab(bool visible) { titleBar()->tabBar()->setTabVisible(historyTab_, visible); }

void TTDFormpoj::placeOverlays() {
  // The overlays cover everything below the Przerwij/Cofnij row plus 4 px; the 40 px fallback
  // applies only while the buttons have no parent yet.
  const int topRow = CofnijButton->parentWidget() ? PrzerwijButton->geometry().bottom() + 4 : 40;
  const QRect area(0, topRow, contentArea()->width(), contentArea()->height() - topRow);
  ItemCard->setGeometry(area);
  HistoryPanel->setGeometry(area);
}

void TTDFormpoj::resizeEvent(QResizeEvent* event) {
  BorderlessDialog::resizeEvent(event);
  placeOverlays();
}

// Hiding the dialog closes the item card and its form, so the next show starts on the panels.
void TTDFormpoj::hideEvent(QHideEvent* event) {
  ItemCard->hide();
  if (ItemForm) ItemForm->hide();
  BorderlessDialog::hideEvent(event);
}

void TTDFormpoj::keyPressEvent(QKeyEvent* event) {
  // Escape closes only an open item card; otherwise it reaches the dialog, which rejects.
  if (event->key() == Qt::Key_Escape && ItemCard->isVisible()) {
    ItemCard->hide();
    if (ItemForm) ItemForm->hide();
    return;
  }
  BorderlessDialog::keyPressEvent(event);
}

bool TTDFormpoj::eventFilter(QObject* watched, QEvent* event) {
  for (QComboBox* list : {Marki, Modele, Typy}) {
    // ListEvent handles the combo's own events and returns true only to consume one; otherwise the
    // base filter still runs.
    if (watched == list) return ListEvent(list, event) || BorderlessDialog::eventFilter(watched, event);
    // A popup that closes during a fetch or while the dialog is hidden is not a user step, so it
    // neither moves focus nor loads anything.
    if (watched == list->view()->window() && event->type() == QEvent::Hide && !loading_ && isVisible()) {
      // A closed drop-down hands on to the next list (the type list to "Kategorie części >>").
      if (QComboBox* next = NextList(list))
        next->setFocus(Qt::TabFocusReason);
      else
        KategorieButton->setFocus(Qt::TabFocusReason);
      ScheduleLoadBelow(list);
    }
  }
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
    // Returning true consumes the Down key, so focus moves without the target list also moving its
    // current row.
    if (watched == TreeSearch && TreeResults->count() > 0) {
      TreeResults->setFocus();
      return true;
    }
    if (watched == TreeResults && Tree->topLevelItemCount() > 0) {
      Tree->setFocus();
      return true;
    }
  }
  return BorderlessDialog::eventFilter(watched, event);
}

void TTDFormpoj::CofnijClick() {
  // Steps back one stage at a time, checked in this order: an open item card closes first; then
  // category plus suppliers returns to the starting vehicle and category view with the history tab
  // back; then suppliers plus parts returns to category plus suppliers.
  const auto shown = panelsShown();
  if (ItemCard->isVisible()) {
    if (ItemForm) ItemForm->hide();
    ItemCard->hide();
    setHistoryTab(false);
  } else if (!shown[0] && shown[1] && shown[2]) {
    setPanels(true, true, false, false);
    setHistoryTab(true);
    CofnijButton->hide();
  } else if (shown[2] && shown[3]) {
    setPanels(false, true, true, false);
  }
}

// ---- makes, models, types --------------------------------------------------------------------

std::string TTDFormpoj::selectedKey(QComboBox* list) const {
  // An empty combo or one with no current entry yields an empty key, which every Ensure method
  // treats as nothing to load.
  return list->currentIndex() < 0 ? std::string() : S(list->currentData(kKeyRole).toString());
}

// Each Clear_ empties its own level, forgets the key that level was loaded for, and then clears
// every level below it, down to the tree and its buttons. Forgetting the key is what forces the
// next Ensure call to fetch again.
void TTDFormpoj::Clear_Marki() {
  Marki->clear();
  Clear_Modele();
}
void TTDFormpoj::Clear_Modele() {
  Modele->clear();
  modelsFor_.clear();
  Clear_Typy();
}
void TTDFormpoj::Clear_Typy() {
  Typy->clear();
  typesFor_.clear();
  Clear_Info();
}
void TTDFormpoj::Clear_Info() {
  InfoView->clear();
  infoFor_.clear();
  Clear_Tree();
}
void TTDFormpoj::Clear_Tree() {
  Tree->clear();
  TreeSearch->clear();
  for (QPushButton* b : ShortcutButtons) b->setEnabled(false);
  ProducenciButton->setEnabled(false);
}

std::optional<TTDOnLineTable> TTDFormpoj::FetchUnderWait(const std::string& path) {
  // The list events that the wait itself causes (focus lost while the window is disabled, a
  // drop-down closed) are not the user's.
  const QScopedValueRollback<bool> busy(loading_, true);
  // The work captures copies of session_ and path, so it does not reach into the dialog while it
  // runs.
  auto table = RunUnderWaitWindow<TTDOnLineTable>(this, [session = session_, path] { return session.Fetch(path); });
  // Either the wait gave no result, or the table is unavailable and the user has been told.
  // listFailed_ lets ScheduleLoadBelow stop the rest of its batch after this one message.
  if (!table || TellIfTecdocUnavailable(table->Unavailable())) {
    listFailed_ = true;
    return std::nullopt;
  }
  return table;
}

void TTDFormpoj::TecDoc_Get_marki(int carTypeIndex, bool loadModels) {
  // Set before the fetch because every later path of this dialog uses it to build its TdKindPath
  // segment.
  CarTypeIndex = carTypeIndex;
  // Kind 0 clears at once. Another kind keeps the old makes until its fetch succeeds; a failed
  // fetch clears them anyway, and an empty result leaves them in place.
  if (carTypeIndex == 0) Clear_Marki();
  auto table = FetchUnderWait(std::string("/TD/mmt/") + vehicles::TdKindPath(carTypeIndex) + "/marki");
  if (!table) {
    Clear_Marki();  // no makes of the kind chosen: none of the other kind either
    return;
  }
  if (!table->LastResult()) return;
  if (carTypeIndex != 0) Clear_Marki();
  // Column 0 holds the key and column 1 the name, which goes through TdUtf and is used both as the
  // shown text and as the entry text.
  for (table->MoveFirst(); !table->Eof(); table->Next()) {
    const std::string name = vehicles::TdUtf(table->FieldAsString(1));
    Marki->addItem(Q(name));
    Marki->setItemData(Marki->count() - 1, Q(table->FieldAsString(0)), kKeyRole);
    Marki->setItemData(Marki->count() - 1, Q(name), kEntryRole);
  }
  // setCurrentIndex does not emit activated, so selecting the first make here loads nothing by
  // itself; loadModels decides that.
  if (Marki->count() > 0) Marki->setCurrentIndex(0);
  if (loadModels) EnsureModels();
}

void TTDFormpoj::SelectMake(int index) {
  // Out-of-range indexes are ignored. Each Select method then makes sure the level below its list
  // is loaded; HistoryDoubleClicked uses them to replay a stored vehicle.
  if (index < 0 || index >= Marki->count()) return;
  Marki->setCurrentIndex(index);
  EnsureModels();
}

void TTDFormpoj::SelectModel(int index) {
  if (index < 0 || index >= Modele->count()) return;
  Modele->setCurrentIndex(index);
  EnsureTypes();
}

void TTDFormpoj::SelectType(int index) {
  if (index < 0 || index >= Typy->count()) return;
  Typy->setCurrentIndex(index);
  EnsureInfo();
}

void TTDFormpoj::EnsureModels() {
  const std::string make = selectedKey(Marki);
  // No fetch happens when no make is chosen or the models already shown belong to this make.
  if (make.empty() || make == modelsFor_) return;
  Clear_Modele();
  auto table = FetchUnderWait(std::string("/TD/mmt/") + vehicles::TdKindPath(CarTypeIndex) + "/modele/" +
                              make);
  // The result is dropped if the selected make changed while the fetch ran. modelsFor_ is set even
  // for an empty result, so a make without models is not fetched again.
  if (!table || selectedKey(Marki) != make) return;
  modelsFor_ = make;
  if (!table->LastResult()) return;
  for (table->MoveFirst(); !table->Eof(); table->Next()) {
    const std::string entry = vehicles::TdModelEntry(*table);
    Modele->addItem(EntryDisplay(entry));
    Modele->setItemData(Modele->count() - 1, Q(table->FieldAsString(0)), kKeyRole);
    Modele->setItemData(Modele->count() - 1, Q(entry), kEntryRole);
  }
  if (Modele->count() > 0) Modele->setCurrentIndex(0);
}

void TTDFormpoj::EnsureTypes() {
  // The level above is made current first, so calling EnsureTypes alone also loads models that are
  // still due.
  EnsureModels();
  const std::string model = selectedKey(Modele);
  if (model.empty() || model == typesFor_) return;
  Clear_Typy();
  auto table = FetchUnderWait(std::string("/TD/mmt/") + vehicles::TdKindPath(CarTypeIndex) + "/typy/" +
                              model);
  if (!table || selectedKey(Modele) != model) return;
  typesFor_ = model;
  if (!table->LastResult()) return;
  for (table->MoveFirst(); !table->Eof(); table->Next()) {
    const std::string entry = vehicles::TdTypeEntry(*table);
    // Fields 3, 4 and 5 of the type entry show as kW power, kM power and engine after the entry's
    // first two fields.
    const auto p = SplitAction(entry);
    Typy->addItem(EntryDisplay(entry) + QStringLiteral("   ") + tr("Moc : ") + Q(Part(p, 3)) + tr(" [KW]/ ") +
                  Q(Part(p, 4)) + tr(" [kM]") + QStringLiteral("   ") + tr("Silnik : ") + Q(Part(p, 5)));
    Typy->setItemData(Typy->count() - 1, Q(table->FieldAsString(0)), kKeyRole);
    Typy->setItemData(Typy->count() - 1, Q(entry), kEntryRole);
  }
  // SelectType rather than setCurrentIndex, so the info of the first type loads together with the
  // list.
  if (Typy->count() > 0) SelectType(0);
}

void TTDFormpoj::EnsureInfo() {
  // This completes the chain: the type info needs the models and types above it to be current.
  EnsureTypes();
  const std::string type = selectedTypeKey();
  if (type.empty() || type == infoFor_) return;
  Clear_Info();
  auto info = FetchUnderWait("/TD/mmt/rodzaj/info/" + type);
  if (!info || selectedTypeKey() != type) return;
  infoFor_ = type;
  // The page is built from the type's stored entry text, the fetched info table and the current
  // colour roles.
  views::THTmlPage page =
      vehicles::BuildTypeInfoPage(S(Typy->currentData(kEntryRole).toString()), *info, views::CurrentColorRoles());
  views::LoadHtmlPage(*InfoView, page);
}

// ---- when the lists load ---------------------------------------------------------------------

QComboBox* TTDFormpoj::NextList(QComboBox* list) const {
  // Order used by Enter and by a closed drop-down to pass focus forward; the type list has no next
  // list, so focus then goes to the Kategorie button.
  if (list == Marki) return Modele;
  if (list == Modele) return Typy;
  return nullptr;
}

void TTDFormpoj::LoadBelow(QComboBox* list) {
  // A hidden or disabled dialog, or a fetch already in progress, means the request is dropped
  // rather than queued.
  if (loading_ || !isVisible() || !isEnabled()) return;  // not while another wait runs
  // Loading this list by another path cancels its pending step pause, so the same level is not
  // loaded a second time.
  if (steppedList_ == list) stepTimer_->stop();
  if (list == Marki)
    EnsureModels();
  else if (list == Modele)
    EnsureTypes();
  else if (list == Typy)
    EnsureInfo();
}

void TTDFormpoj::ScheduleLoadBelow(QComboBox* list) {
  // From the event loop, never inside the focus change or key press that asked for it; the
  // requests of one user step (a list left, the next one entered) make one load.
  if (std::find(pending_.begin(), pending_.end(), list) == pending_.end()) pending_.push_back(list);
  if (pending_.size() > 1) return;
  QTimer::singleShot(0, this, [this] {
    std::vector<QComboBox*> lists;
    // Swapping empties pending_ before the loads, so requests raised during them start a new batch
    // instead of being lost.
    lists.swap(pending_);
    listFailed_ = false;
    for (QComboBox* below : lists) {
      LoadBelow(below);
      if (listFailed_) break;  // one failure, one message
    }
  });
}

void TTDFormpoj::ListActivated(QComboBox* list) {
  // An activation during a fetch comes from the wait, not from the user.
  if (loading_) return;
  // Another entry: what hung below the old one goes at once.
  if (list == Marki && selectedKey(Marki) != modelsFor_) Clear_Modele();
  if (list == Modele && selectedKey(Modele) != typesFor_) Clear_Typy();
  if (list == Typy && selectedTypeKey() != infoFor_) Clear_Info();
  // stepping_ marks an activation caused by arrow keys or the wheel over a closed list; such steps
  // wait for the pause timer instead of loading at every step.
  if (stepping_ == list) {
    // Arrow keys over a closed list: load once the user stops on an entry.
    stepping_ = nullptr;
    steppedList_ = list;
    stepTimer_->start();
    return;
  }
  ScheduleLoadBelow(list);
}

// Leaving a list (Tab, Enter, a click elsewhere, its drop-down closed) loads what hangs below it;
// entering a list first loads the lists above it that are still due.
bool TTDFormpoj::ListEvent(QComboBox* list, QEvent* event) {
  // Every key press first resets stepping_; only navigation keys set it again, so typing or other
  // keys load at once. Enter moves focus forward and is consumed, so it does not trigger the
  // dialog's default button. Focus lost to the combo's own popup or to another window does not
  // count as leaving. Entering the model list loads the makes' models, and entering the type list
  // loads the models' types.
  switch (event->type()) {
    case QEvent::KeyPress: {
      const int key = static_cast<QKeyEvent*>(event)->key();
      stepping_ = nullptr;
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown ||
          key == Qt::Key_Home || key == Qt::Key_End) {
        stepping_ = list;
        return false;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (QComboBox* next = NextList(list))
          next->setFocus(Qt::TabFocusReason);
        else
          KategorieButton->setFocus(Qt::TabFocusReason);
        ScheduleLoadBelow(list);
        return true;  // not the dialog's default button
      }
      return false;
    }
    case QEvent::Wheel:
      stepping_ = list;
      return false;
    case QEvent::FocusOut: {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!loading_ && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        ScheduleLoadBelow(list);
      return false;
    }
    case QEvent::FocusIn:
      if (!loading_ && list != Marki) {
        QComboBox* above = list == Typy ? Modele : Marki;
        ScheduleLoadBelow(above);
      }
      return false;
    default:
      return false;
  }
}

void TTDFormpoj::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  placeOverlays();
  // After the window has painted: opening shows the makes and the models of the first one.
  QTimer::singleShot(0, this, [this] {
    if (!isVisible() || loading_) return;
    if (Marki->currentIndex() < 0)
      TecDoc_Get_marki(0);
    else
      EnsureModels();
  });
}

// ---- category tree ---------------------------------------------------------------------------

void TTDFormpoj::KategorieClick() {
  // Loads any levels the user stepped past without leaving them. Without a type there is nothing
  // to list, so the method returns.
  EnsureInfo();  // the lists the user passed by without leaving them
  if (Typy->currentIndex() < 0) return;
  vehicles::TdVehicleRecord record;
  record.CarTypeIndex = CarTypeIndex;
  record.marka = selectedKey(Marki);
  record.model = selectedKey(Modele);
  record.typ = selectedTypeKey();
  // The description joins the three stored entry texts with "//"; ShowHistory later splits it back
  // apart with HistoryParts.
  record.opis = S(Marki->currentData(kEntryRole).toString()) + "//" + S(Modele->currentData(kEntryRole).toString()) +
                "//" + S(Typy->currentData(kEntryRole).toString());
  app::debug(app::ToWireJson(record.ToJson()));
  // Each opening of the categories is stored in the history file under the session's database
  // directory, including openings replayed from the history.
  vehicles::TdHistoryFile(session_.dbdir / "history.db3").Store(record);

  Tree->clear();
  const std::string path =
      std::string("/TD/mmt/") + vehicles::TdKindPath(CarTypeIndex) + "/tree/" + record.typ;
  struct Built {
    std::vector<vehicles::TdTreeNode> tops;
    std::vector<vehicles::TdTreeItem> items;
    bool unavailable = false;
  };
  // Tree nodes and the flat searchable items are built inside the wait. When the wait gives no
  // result, RunWithWaitWindow returns an empty Built, so the tree stays empty but the buttons
  // below are still enabled.
  Built built = RunWithWaitWindow<Built>(this, [session = session_, path] {
    Built b;
    TTDOnLineTable table = session.Fetch(path);
    b.unavailable = table.Unavailable();
    b.tops = vehicles::BuildTdTree(table, b.items);
    return b;
  });
  TellIfTecdocUnavailable(built.unavailable);
  TreeItems = std::move(built.items);
  AddTreeNodes(nullptr, Tree, built.tops);
  for (QPushButton* b : ShortcutButtons) b->setEnabled(true);
  ProducenciButton->setEnabled(true);
}

// Only the first item with this key is handled: it is expanded with its whole subtree and its
// parent, then selected or deselected. Only a selected match becomes current and is scrolled to.
// Returns false when no item carries the key.
bool TTDFormpoj::FindINTree(const std::string& kod, bool selected) {
  const QString key = Q(kod);
  for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
    if ((*it)->data(0, kKeyRole).toString() != key) continue;
    Tree->expandRecursively(Tree->indexFromItem(*it));
    if ((*it)->parent()) (*it)->parent()->setExpanded(true);
    (*it)->setSelected(selected);
    if (selected) {
      Tree->setCurrentItem(*it);
      Tree->scrollToItem(*it);
    }
    return true;
  }
  return false;
}

void TTDFormpoj::ShortcutClick(std::size_t button) {
  const auto& keys = vehicles::TdShortcutKeys();
  if (button >= keys.size()) return;
  Tree->collapseAll();
  Tree->clearSelection();
  Tree->setFocus();
  // Every key of the shortcut is expanded, but only the last is selected: with three keys, the
  // first two open and the third becomes current.
  for (std::size_t i = 0; i < keys[button].size(); ++i) FindINTree(keys[button][i], i + 1 == keys[button].size());
}

void TTDFormpoj::TreeSearchChanged(const QString& text) {
  TreeResults->clear();
  // The search runs over the flat TreeItems that KategorieClick stored, not over the widget tree.
  for (const auto& item : vehicles::SearchTreeItems(TreeItems, S(text))) {
    auto* entry = new QListWidgetItem(Q(item.text), TreeResults);
    entry->setData(kKeyRole, Q(item.key));
  }
  const bool any = TreeResults->count() > 0;
  // 90 px shows the hits; 0 hides the results list again when there are none.
  TreeResults->setFixedHeight(any ? 90 : 0);
  TreeResults->setContentsMargins(0, any ? 5 : 0, 0, 0);
}

void TTDFormpoj::TreeResultDoubleClicked(int row) {
  if (row < 0 || row >= TreeResults->count()) return;
  const QString key = TreeResults->item(row)->data(kKeyRole).toString();
  Tree->collapseAll();
  Tree->clearSelection();
  // Unlike FindINTree, this opens every ancestor but not the item itself, and it does not stop at
  // the first match, so if several items share the key, the last one found ends up current.
  for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
    if ((*it)->data(0, kKeyRole).toString() != key) continue;
    for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) p->setExpanded(true);
    Tree->setCurrentItem(*it);
    Tree->scrollToItem(*it);
    Tree->setFocus();
  }
}

void TTDFormpoj::ProducenciClick() {
  QTreeWidgetItem* node = Tree->currentItem();
  // Only a selected leaf opens suppliers; nodes with children are ignored.
  if (node == nullptr || !node->isSelected() || node->childCount() > 0) return;
  setPanels(false, true, true, false);
  CofnijButton->show();
  setHistoryTab(false);
  // Parts of an earlier choice are cleared so they are not shown next to the new suppliers.
  PartsView->clear();
  SelectFromTree(S(node->data(0, kKeyRole).toString()), selectedTypeKey());
}

// ---- suppliers, criteria, parts --------------------------------------------------------------

void TTDFormpoj::SelectFromTree(const std::string& st, const std::string& typ) {
  // All fetching and offer lookups run inside one wait. First the article kinds of node st are
  // fetched; then, for each kind (number in column 1, name in column 0), the suppliers for the
  // selected type. The unavailable flag is ORed over every fetch, so the user is told at most
  // once.
  const std::string kind = vehicles::TdKindPath(CarTypeIndex);
  struct Lines {
    std::vector<std::string> lines;
    bool unavailable = false;
  };
  Lines result = RunWithWaitWindow<Lines>(
      this, [session = session_, st, typ, kind] {
        vehicles::TdOfferView offer(session.dbdir, session.fieldKey);
        // Counts how many of a supplier's article numbers appear in the offer: three numbers with
        // two found give 2.
        auto countHits = [&offer](const std::string& dlnr, const std::vector<std::string>& artnrs) {
          int hits = 0;
          for (const std::string& artnr : artnrs) hits += offer.Find(dlnr, artnr).has_value();
          return hits;
        };
        std::vector<std::string> out;
        TTDOnLineTable kinds = session.Fetch("/TD/mmt/" + kind + "/tree/node/genartnr/" + st);
        bool unavailable = kinds.Unavailable();
        for (kinds.MoveFirst(); !kinds.Eof(); kinds.Next()) {
          const std::string number = kinds.FieldAsString(1);
          TTDOnLineTable suppliers =
              session.Fetch("/TD/mmt/" + kind + "/markepartsfull/" + typ + "/" + number);
          unavailable = unavailable || suppliers.Unavailable();
          auto kindLines = vehicles::SupplierLinesOfKind(number, kinds.FieldAsString(0), suppliers, countHits);
          out.insert(out.end(), kindLines.begin(), kindLines.end());
        }
        return Lines{vehicles::RegroupSupplierLines(out), unavailable};
      });
  TellIfTecdocUnavailable(result.unavailable);
  views::THTmlPage page = vehicles::BuildSuppliersPage(result.lines, views::CurrentColorRoles());
  views::LoadHtmlPage(*SuppliersView, page);
}

void TTDFormpoj::SuppliersLinkClicked(const QString& href) {
  app::debug(S(href));
  // Any link switches to suppliers plus parts, but only "ACT:" links go on to load something.
  setPanels(false, false, true, true);
  CofnijButton->show();
  if (!href.startsWith(QLatin1String("ACT:"))) return;
  // "ACT:GET_PARTS//X//Y" splits to {"GET_PARTS", "X", "Y"}: X ends the parts path and Y is the
  // name shown. For GET_PARTS_PER_DLNR, field 2 comes before the type in the path and field 1
  // after it, field 3 is the name, and a field 4 of "1" skips the criteria step.
  const std::vector<std::string> f = SplitAction(S(href.mid(4)));
  const std::string kind = vehicles::TdKindPath(CarTypeIndex);
  const std::string typ = selectedTypeKey();
  if (Part(f, 0) == "GET_PARTS") {
    const std::string path = "/TD/mmt/" + kind + "/parts/" + typ + "/" + Part(f, 1);
    TTDOnLineTable parts = RunWithWaitWindow<TTDOnLineTable>(this, [session = session_, path] { return session.Fetch(path); });
    TellIfTecdocUnavailable(parts.Unavailable());
    DrawParts(std::move(parts), Part(f, 2), std::nullopt);
  } else if (Part(f, 0) == "GET_PARTS_PER_DLNR") {
    const std::string path = "/TD/mmt/" + kind + "/parts_per_dlnr/" + Part(f, 2) + "/" +
                             typ + "/" + Part(f, 1);
    TTDOnLineTable parts = RunWithWaitWindow<TTDOnLineTable>(this, [session = session_, path] { return session.Fetch(path); });
    // With the service unavailable, or criteria skipped, the parts are drawn directly.
    if (TellIfTecdocUnavailable(parts.Unavailable()) || Part(f, 4) == "1") {
      DrawParts(std::move(parts), Part(f, 3), std::nullopt);
    } else {
      PrepareCriteria(parts, Part(f, 3));
    }
  }
}

void TTDFormpoj::PrepareCriteria(const TTDOnLineTable& parts, const std::string& nazwa) {
  // A copy of the per-supplier rows is kept for the FILTR and ALL form submissions that may
  // follow.
  PerDlnrResults = TTDOnLineTable::CreateFromRaw("|", "");
  PerDlnrResults->Results() = parts.Results();
  const std::string kind = vehicles::TdKindPath(CarTypeIndex);
  const std::string typ = selectedTypeKey();
  const std::vector<std::string> rows = parts.Results();
  struct Lines {
    std::vector<std::string> lines;
    bool unavailable = false;
  };
  Lines result = RunWithWaitWindow<Lines>(
      this, [session = session_, rows, kind, typ] {
        Lines out;
        // For each row, column 0 is the article number and column 1 goes with it into the article
        // key. Both the general criteria and the type-specific ones are fetched, and each criteria
        // row becomes one line.
        for (const std::string& row : rows) {
          const std::string artnr(vehicles::FieldOf(row, "|", 0));
          const std::string key = vehicles::TdArticleKey(vehicles::FieldOf(row, "|", 1), artnr);
          for (const std::string& path :
               {"/TD/info/kryteria/" + key, "/TD/mmt/" + kind + "/part/kryteria/" + typ + "/" + key}) {
            TTDOnLineTable criteria = session.Fetch(path);
            out.unavailable = out.unavailable || criteria.Unavailable();
            for (criteria.MoveFirst(); !criteria.Eof(); criteria.Next())
              out.lines.push_back(vehicles::CriterionLine(vehicles::TdUtf(artnr), criteria));
          }
        }
        return out;
      });
  TellIfTecdocUnavailable(result.unavailable);
  const std::vector<std::string>& lines = result.lines;
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  app::debug(all);
  const std::vector<vehicles::TdCriterionKey> keys = vehicles::GroupCriteria(lines);
  // When no criteria group forms, the parts are drawn as they are instead of showing a criteria
  // form.
  if (keys.empty()) {
    DrawParts(parts, nazwa, std::nullopt);
    return;
  }
  views::THTmlPage page = vehicles::BuildCriteriaPage(keys, nazwa, views::CurrentColorRoles());
  views::LoadHtmlPage(*PartsView, page);
}

void TTDFormpoj::DrawParts(TTDOnLineTable table, const std::string& nazwa, std::optional<std::vector<std::string>> outs) {
  // A non-empty result is matched with the offer and stock inside the wait and sorted on column 7,
  // then rebuilt as the table to draw. An empty result is drawn as it stands.
  if (table.LastResult() && !table.Results().empty()) {
    const std::vector<std::string> rows = table.Results();
    TTDOnLineTable matched = RunWithWaitWindow<TTDOnLineTable>(this, [session = session_, rows] {
      std::string raw;
      for (const std::string& row : rows) raw += row + "\n";
      TTDOnLineTable in = TTDOnLineTable::CreateFromRaw("|", raw);
      vehicles::TdOfferView offer(session.dbdir, session.fieldKey);
      auto find = [&offer](const std::string& dlnr, const std::string& artnr) { return offer.Find(dlnr, artnr); };
      auto stock = [&session](const std::string& numer) { return session.InStock(numer); };
      TTDOnLineTable out = TTDOnLineTable::CreateFromRaw("|", "");
      out.Results() = vehicles::MatchPartsWithOffer(in, vehicles::kVehiclePartsFields, find, stock);
      out.Sort(7);
      return out;
    });
    std::string raw;
    for (const std::string& row : matched.Results()) raw += row + "\n";
    app::debug(raw);
    table = TTDOnLineTable::CreateFromRaw("|", raw);
  }
  vehicles::TdPartsPageOptions options;
  options.nazwa = nazwa;
  options.outs = std::move(outs);
  options.showPrices = session_.ordering->account.czykatalogowe;
  // When the ordering data has no dane, the currency is an empty string.
  options.currency = session_.ordering->dane ? session_.ordering->dane->walutka : std::string();
  options.carTypeIndex = CarTypeIndex;
  options.typeKey = selectedTypeKey();
  views::THTmlPage page = vehicles::BuildPartsPage(table, options, views::CurrentColorRoles());
  views::LoadHtmlPage(*PartsView, page);
  // Counts the parts pages drawn.
  ++partsPages_;
}

void TTDFormpoj::PartsSubmitted(const QString& action, const views::HtmlFormFields& fields) {
  const std::string nazwa = S(views::FieldValue(fields, QStringLiteral("nazwa")));
  // Rebuilds the per-supplier rows saved by PrepareCriteria, or yields an empty table when none
  // were saved.
  auto perDlnr = [this] {
    std::string raw;
    if (PerDlnrResults)
      for (const std::string& row : PerDlnrResults->Results()) raw += row + "\n";
    return TTDOnLineTable::CreateFromRaw("|", raw);
  };
  if (action == QLatin1String("FILTR")) {
    std::vector<std::pair<std::string, std::string>> checked;
    for (const auto& field : fields) {
      // Only fields whose name contains ";-;" are criteria checkboxes; their name and value pairs
      // become the criteria filter.
      if (field.name.contains(QLatin1String(";-;"))) checked.emplace_back(S(field.name), S(field.value));
    }
    DrawParts(perDlnr(), nazwa, vehicles::ApplyCriteriaFilter(checked));
  } else if (action == QLatin1String("ALL")) {
    DrawParts(perDlnr(), nazwa, std::nullopt);
  } else if (action == QLatin1String("BUTTONS")) {
    PartButtons(fields);
  }
}

void TTDFormpoj::PartButtons(const views::HtmlFormFields& fields) {
  // The session handles the part buttons and calls back to show the item card.
  session_.PartButtons(*this, fields, [this, &fields] { ShowItem(fields); });
}

void TTDFormpoj::ShowItem(const views::HtmlFormFields& fields) {
  // The card is placed first so it covers the current area below the top row; the existing form is
  // handed over to be reused and the returned form kept.
  placeOverlays();
  ItemForm = TFormItem::ShowInCard(session_, ItemCard, this, ItemForm.data(), fields);
}

// ---- history ---------------------------------------------------------------------------------

void TTDFormpoj::ShowHistory(bool show) {
  // A missing history file leaves the panel hidden and the list unchanged.
  if (!show) {
    HistoryPanel->hide();
    return;
  }
  vehicles::TdHistoryFile file(session_.dbdir / "history.db3");
  if (!file.Exists()) return;
  HistoryList->clear();
  for (const auto& entry : file.Load()) {
    // The first line shows fields 0 to 4 of the stored description; the second line shows kW and
    // kM power from fields 6 and 7, capacity from field 5 and engine from field 8.
    const auto p = vehicles::HistoryParts(entry.opis);
    const QString first = Q(p[0] + " " + p[1]) + QStringLiteral("   ") + Q(p[2]) + QStringLiteral("   ") + Q(p[3]) +
                          QStringLiteral("   ") + Q(p[4]);
    const QString second = tr("Moc : ") + Q(p[6]) + tr(" [KW]/ ") + Q(p[7]) + tr(" [kM]") + QStringLiteral("      ") +
                           tr("Pojemność : ") + Q(p[5]) + QStringLiteral("   ") + tr("Silnik : ") + Q(p[8]);
    auto* item = new QListWidgetItem(first + QLatin1Char('\n') + second, HistoryList);
    // The record's JSON goes under kKeyRole so a double-click can replay the vehicle.
    item->setData(kKeyRole, Q(entry.json));
    item->setData(kEntryRole, Q(entry.opis));
  }
  placeOverlays();
  HistoryPanel->show();
  HistoryPanel->raise();
}

void TTDFormpoj::HistoryDoubleClicked(int row) {
  if (row < 0 || row >= HistoryList->count()) return;
  const vehicles::TdVehicleRecord record =
      vehicles::TdVehicleRecord::FromJson(app::ParseJsonObject(S(HistoryList->item(row)->data(kKeyRole).toString())));
  // Any non-zero kind maps to 1. The makes are reloaded without models because the selections
  // below load them one level at a time.
  TecDoc_Get_marki(record.CarTypeIndex != 0 ? 1 : 0, false);
  // Returns the last list index whose key matches, or 0 when none matches, so a vanished entry
  // falls back to the first one.
  auto indexOf = [](QComboBox* list, const std::string& key) {
    int found = 0;
    for (int i = 0; i < list->count(); ++i)
      if (S(list->itemData(i, kKeyRole).toString()) == key) found = i;
    return found;
  };
  SelectMake(indexOf(Marki, record.marka));
  SelectModel(indexOf(Modele, record.model));
  SelectType(indexOf(Typy, record.typ));
  HistoryPanel->hide();
  KategorieButton->setFocus();
  // Opens the category tree for the replayed vehicle; this also stores the record in the history
  // file again. The tab then returns to the first one, which hides the history panel.
  KategorieClick();
  titleBar()->tabBar()->setCurrentIndex(0);
}

}  // namespace zunar::ui
