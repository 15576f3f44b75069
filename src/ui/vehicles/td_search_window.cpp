/*
 * Searches TecDoc for a number in up to four kinds at once, merges the answers and shows them as a
 * parts page. It also serves as the TecDoc card of a single offer product. Search starts one
 * worker per checked kind. Each worker fills its own slot of a shared array and counts itself
 * done, while the UI thread processes events until all four are counted or the wait window is
 * stopped. The merged rows are matched against the local offer file on another worker and then
 * rendered. Buttons on the page go through the session's PartButtons, which can show an item card
 * laid over the panels below the top row. An application-wide key filter exists only while the
 * window is shown.
 */
#include "ui/vehicles/td_search_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "core/vehicles/td_number_search.h"
#include "core/vehicles/td_offer_view.h"
#include "core/vehicles/td_parts.h"
#include "core/vehicles/td_text.h"
#include "core/views/color_roles.h"
#include "platform/main_thread.h"
#include "ui/app/main_form.h"
#include "ui/common/modal.h"
#include "ui/product/item_window.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {

using vehicles::TTDOnLineTable;

namespace {

std::string S(const QString& text) { return text.toStdString(); }

}  // namespace

TTDFormsearch::TTDFormsearch(const TTdSession& session, QWidget* parent) : BorderlessDialog(parent), session_(session) {
  setObjectName(QStringLiteral("TTDFormsearch"));
  setTitleCaption(tr(" TecDoc - symbole "));
  titleBar()->setCloseButtonVisible(true);
  connect(titleBar(), &TitleTabBar::closeClicked, this, &QDialog::reject);
  resize(1250, 700);

  // The back button stays hidden until a search has produced a page.
  CofnijButton = new QPushButton(tr("<< Cofnij / Nowe wyszukiwanie "));
  CofnijButton->setObjectName(QStringLiteral("CofnijButton"));
  CofnijButton->hide();
  PrzerwijButton = new QPushButton(tr("Przerwij"));
  connect(CofnijButton, &QPushButton::clicked, this, &TTDFormsearch::CofnijClick);
  connect(PrzerwijButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* top = new QHBoxLayout;
  top->addWidget(CofnijButton);
  top->addStretch(1);
  top->addWidget(PrzerwijButton);

  SearchEdit = new QLineEdit;
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  // textEdited fires only for user edits, not for setText, so upper-casing here does not
  // re-trigger itself. The cursor is restored because setText would move it to the end.
  connect(SearchEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int cursor = SearchEdit->cursorPosition();
    SearchEdit->setText(text.toUpper());
    SearchEdit->setCursorPosition(cursor);
  });
  connect(SearchEdit, &QLineEdit::returnPressed, this, &TTDFormsearch::Search);
  const QString captions[4] = {tr("Symbole towarów"), tr("Numery handlowe i użytkowe towarów"), tr("Numery OE/OES"),
                               tr("Kody EAN")};
  auto* left = new QVBoxLayout;
  left->addWidget(SearchEdit);
  // All four kinds start checked, and CofnijClick checks them all again.
  for (int i = 0; i < 4; ++i) {
    KindBoxes[i] = new QCheckBox(captions[i]);
    KindBoxes[i]->setObjectName(QStringLiteral("KindBox%1").arg(i));
    KindBoxes[i]->setChecked(true);
    left->addWidget(KindBoxes[i]);
  }
  Approximate = new QCheckBox(tr("Szukanie przybliżone"));
  Approximate->setObjectName(QStringLiteral("Approximate"));
  left->addWidget(Approximate);
  SearchButton = new QPushButton(tr("Szukaj w TecDoc"));
  SearchButton->setObjectName(QStringLiteral("SearchButton"));
  connect(SearchButton, &QPushButton::clicked, this, &TTDFormsearch::Search);
  left->addWidget(SearchButton);
  left->addStretch(1);
  auto* leftPanel = new QWidget;
  leftPanel->setLayout(left);
  leftPanel->setFixedWidth(280);
  ResultsView = views::CreateHtmlView();
  ResultsView->setObjectName(QStringLiteral("ResultsView"));
  connect(ResultsView, &views::HtmlView::formSubmitted, this, &TTDFormsearch::ResultsSubmitted);
  auto* panels = new QHBoxLayout;
  panels->addWidget(leftPanel);
  panels->addWidget(ResultsView, 1);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(top);
  layout->addLayout(panels, 1);

  // The card belongs to no layout and lies over the panels at the geometry placeCard gives it.
  // Background filling keeps the panels beneath from showing through.
  ItemCard = new QWidget(contentArea());
  ItemCard->setObjectName(QStringLiteral("ItemCard"));
  ItemCard->setAutoFillBackground(true);
  new QVBoxLayout(ItemCard);
  ItemCard->layout()->setContentsMargins(0, 0, 0, 0);
  ItemCard->hide();
}

void TTDFormsearch::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  // The top row gets its place only as the window shows (after its first resize event); a card
  // prepared before that was placed under a top row of default size and left almost no room.
  placeCard();
  // The window sees keys before its controls (the HTML views would keep them otherwise).
  qApp->installEventFilter(this);
}

void TTDFormsearch::placeCard() {
  // For example, with the button's bottom at y = 30, the card starts at y = 34 and is the content
  // area's height minus 34 tall.
  const int topRow = PrzerwijButton->geometry().bottom() + 4;
  ItemCard->setGeometry(0, topRow, contentArea()->width(), contentArea()->height() - topRow);
}

void TTDFormsearch::resizeEvent(QResizeEvent* event) {
  BorderlessDialog::resizeEvent(event);
  placeCard();
}

void TTDFormsearch::Search() {
  const QString typed = SearchEdit->text();
  // Fewer than three characters start no search.
  if (typed.size() < 3) return;
  SearchEdit->setText(typed.toUpper());
  const std::string text = vehicles::TdSearchText(S(SearchEdit->text()));
  const bool approximate = Approximate->isChecked();
  std::array<bool, 4> kinds{};
  for (int i = 0; i < 4; ++i) kinds[i] = KindBoxes[i]->isChecked();

  // Four parallel requests; each (and each unchecked kind) counts itself done.
  struct Searches {
    std::array<std::optional<TTDOnLineTable>, 4> tables;
    std::atomic<int> done{0};
  };
  // Both the results and the stop flag are shared pointers, so workers still running after a stop
  // write into live storage. The wait window's Thread callback sets the stop flag.
  auto searches = std::make_shared<Searches>();
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  if (app::Form20 != nullptr) {
    app::Form20->doWait(this, nullptr);
    app::Form20->Thread = [cancel] { cancel->store(true); };
  }
  for (int i = 0; i < 4; ++i) {
    // Unchecked kinds count themselves done at once so the wait condition stays "4". For example,
    // with two boxes checked, done starts at 2 and the loop waits for two workers.
    if (!kinds[i]) {
      searches->done.fetch_add(1);
      continue;
    }
    // The box index becomes the TdNumberKind, so the order of KindBoxes must follow that
    // enumeration.
    const std::string path = vehicles::TdSearchPath(static_cast<vehicles::TdNumberKind>(i), approximate, text);
    platform::StartAsync<void>([session = session_, searches, cancel, i, path] {
      const connection::TCancelScope scope(cancel);
      searches->tables[i] = session.Fetch(path);
      searches->done.fetch_add(1);
    });
  }
  while (searches->done.load() < 4 && !cancel->load())
    platform::Events().ProcessEvents(std::chrono::milliseconds(20));
  if (app::Form20 != nullptr) {
    // The callback is removed before hiding, so the wait window keeps no hold on this search's
    // flag.
    app::Form20->Thread = nullptr;
    app::Form20->hide();
  }
  if (cancel->load()) {
    // The requests still running end on their own; what they bring is dropped.
    setEnabled(true);
    raise();
    return;
  }
  // Unchecked kinds, and kinds with no answer, are passed as null. One table reporting Unavailable
  // is enough to tell the user.
  std::vector<const TTDOnLineTable*> tables;
  bool unavailable = false;
  for (const auto& table : searches->tables) {
    tables.push_back(table ? &*table : nullptr);
    unavailable = unavailable || (table && table->Unavailable());
  }
  const std::vector<std::string> merged = vehicles::MergeSearchRows(tables);
  // The merged count is recorded even when the rows are too many to show.
  lastMerged_ = static_cast<int>(merged.size());
  TellIfTecdocUnavailable(unavailable);

  // Above kMaxSearchRows only a notice page is shown, and no offer matching runs.
  if (merged.size() > vehicles::kMaxSearchRows) {
    views::THTmlPage page = vehicles::BuildTooManyPage(merged.size());
    views::LoadHtmlPage(*ResultsView, page);
  } else {
    // The merged rows are rejoined into one "|" table. For each row, the worker looks the part up
    // in the offer file by dlnr/artnr and checks its stock through the session.
    TTDOnLineTable matched = RunWithWaitWindow<TTDOnLineTable>(this, [session = session_, merged] {
      std::string raw;
      for (const std::string& row : merged) raw += row + "\n";
      TTDOnLineTable in = TTDOnLineTable::CreateFromRaw("|", raw);
      vehicles::TdOfferView offer(session.dbdir, session.fieldKey);
      auto find = [&offer](const std::string& dlnr, const std::string& artnr) { return offer.Find(dlnr, artnr); };
      auto stock = [&session](const std::string& numer) { return session.InStock(numer); };
      std::string out;
      for (const std::string& row : vehicles::MatchPartsWithOffer(in, vehicles::kSearchRowFields, find, stock))
        out += row + "\n";
      return TTDOnLineTable::CreateFromRaw("|", out);
    });
    vehicles::TdPartsPageOptions options;
    options.baseFields = vehicles::kSearchRowFields;
    // Search results keep the merged order. Prices appear only for accounts with czykatalogowe
    // set, and the currency is empty when there is no data module.
    options.sortByAvailability = false;
    options.showPrices = session_.ordering->account.czykatalogowe;
    options.currency = session_.ordering->dane ? session_.ordering->dane->walutka : std::string();
    views::THTmlPage page = vehicles::BuildPartsPage(matched, options, views::CurrentColorRoles());
    views::LoadHtmlPage(*ResultsView, page);
  }
  setEnabled(true);
  raise();
  CofnijButton->show();
  ++searches_;
}

bool TTDFormsearch::TecID(const std::string& tecid, const std::string& tecnum, std::map<std::string, std::string>& wynik) {
  // The result is false when the wait is stopped, when the service is unavailable (the user is
  // told), or when the last result fails or has no rows. "producent" is field 2 of the first row,
  // converted by TdUtf.
  const std::string path = "/TD/info/artID/" + vehicles::TdArticleKey(tecid, tecnum);
  // Over the main window: this window is not shown yet.
  auto fetched =
      RunUnderWaitWindow<TTDOnLineTable>(nullptr, [session = session_, path] { return session.Fetch(path); });
  if (!fetched || TellIfTecdocUnavailable(fetched->Unavailable())) return false;
  TTDOnLineTable& table = *fetched;
  if (!table.LastResult() || table.RowCount() == 0) return false;
  table.MoveFirst();
  wynik["nazwa"] = vehicles::SearchRowArticleText(table);
  wynik["producent"] = vehicles::TdUtf(table.FieldAsString(2));
  return true;
}

void TTDFormsearch::ResultsSubmitted(const QString& /*action*/, const views::HtmlFormFields& fields) {
  // The action name is ignored; the submitted fields alone choose the button.
  session_.PartButtons(*this, fields, [this, &fields] { ShowItem(fields); });
}

void TTDFormsearch::ShowItem(const views::HtmlFormFields& fields) {
  // The card is placed first, so it matches the current size. The previous item form is passed in
  // for reuse, and the returned one is kept.
  placeCard();
  ItemForm = TFormItem::ShowInCard(session_, ItemCard, this, ItemForm.data(), fields);
}

// A first press only closes an open card. A second press clears the text, results and kind boxes,
// but leaves "Szukanie przybliżone" as it was.
void TTDFormsearch::CofnijClick() {
  if (ItemCard->isVisible()) {
    if (ItemForm) ItemForm->hide();
    ItemCard->hide();
    return;
  }
  SearchEdit->clear();
  for (QCheckBox* box : KindBoxes) box->setChecked(true);
  ResultsView->clear();
  CofnijButton->hide();
}

void TTDFormsearch::ShowProductInfo(const std::string& numer, const std::string& tecidd, const std::string& tecnum) {
  std::map<std::string, std::string> list;
  if (!TecID(tecidd, tecnum, list)) return;
  // These are the same fields a part's "DO_i" button submits, so the product goes through
  // PartButtons like a clicked result. The numbers are trimmed of blanks.
  views::HtmlFormFields fields{{QStringLiteral("DO_i"), QStringLiteral("1")},
                               {QStringLiteral("uninum"), QString::fromStdString(numer)},
                               {QStringLiteral("dlnr"), QString::fromStdString(vehicles::TrimBlanks(tecidd))},
                               {QStringLiteral("artnr"), QString::fromStdString(vehicles::TrimBlanks(tecnum))},
                               {QStringLiteral("nazwa"), QString::fromStdString(list["nazwa"])},
                               {QStringLiteral("producent"), QString::fromStdString(list["producent"])}};
  ResultsSubmitted(QString(), fields);
  // Set before the modal loop, so in this mode any key closes the window.
  justtdinfo = true;
  FormShowModal(this);
}

int TTDFormsearch::OpenFromMenu() {
  // Reset so a window last used for product info handles keys normally again.
  justtdinfo = false;
  return FormShowModal(this);
}

bool TTDFormsearch::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses aimed at widgets inside this window are taken, and only while it is shown and
  // active. Other windows' keys pass on untouched.
  if (event->type() != QEvent::KeyPress || !isVisible() || !isActiveWindow()) return BorderlessDialog::eventFilter(watched, event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != this) return BorderlessDialog::eventFilter(watched, event);
  if (justtdinfo) {
    reject();
    return true;
  }
  // Esc with the card open closes only the card; the search results stay.
  if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && ItemCard->isVisible()) {
    if (ItemForm) ItemForm->hide();
    ItemCard->hide();
    return true;
  }
  return BorderlessDialog::eventFilter(watched, event);
}

void TTDFormsearch::keyPressEvent(QKeyEvent* event) {
  // Handles the same keys when they reach the dialog itself rather than a child widget.
  if (justtdinfo) {
    reject();
    return;
  }
  if (event->key() == Qt::Key_Escape && ItemCard->isVisible()) {
    if (ItemForm) ItemForm->hide();
    ItemCard->hide();
    return;
  }
  // Enter in the search field has searched already; the dialog must not press its default
  // button with it as well ("Nowe wyszukiwanie" would clear the results at once).
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SearchEdit->hasFocus()) {
    event->accept();
    return;
  }
  BorderlessDialog::keyPressEvent(event);
}

void TTDFormsearch::hideEvent(QHideEvent* event) {
  // The filter is removed so a hidden window no longer sees the application's keys. The card is
  // hidden so the next show starts at the results.
  qApp->removeEventFilter(this);
  ItemCard->hide();
  if (ItemForm) ItemForm->hide();
  BorderlessDialog::hideEvent(event);
}

}  // namespace zunar::ui
