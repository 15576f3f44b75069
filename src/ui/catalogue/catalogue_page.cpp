#include "ui/catalogue/catalogue_page.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/app/log.h"
#include "core/catalogue/offer_grid_layout.h"
#include "core/catalogue/offer_row.h"
#include "core/catalogue/offer_inline_search.h"
#include "core/catalogue/offer_sort.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/common/modal.h"
#include "ui/product/info_panel.h"
#include "ui/product/zam_form.h"

namespace zunar::ui {

namespace {

constexpr int kFlashMs = 20;

const QString kMarkerWhite = QStringLiteral("QFrame#SearchMarker { border: 2px solid white; }");
const QString kMarkerRed = QStringLiteral("QFrame#SearchMarker { border: 2px solid red; }");

}  // namespace

TCataloguePage::TCataloguePage(TOrderingContext& context, QWidget* parent)
    : QWidget(parent), SORT_TYPE(new QComboBox(this)), SearchMarker(new QFrame(this)),
      Search_Inline_Edit(new QLineEdit(SearchMarker)), FilterButton(new QPushButton(tr("Wyłącz filtr"), this)),
      KATALOG_OFERTA_GRID(new QTableView(this)), InfoPanel(new TInfoPanel(context, this)), context_(context),
      model_(new TOfferTableModel(*context.offer, this)) {
  setObjectName(QStringLiteral("CataloguePage"));
  SORT_TYPE->setObjectName(QStringLiteral("SORT_TYPE"));
  SORT_TYPE->addItems({QString::fromLatin1(catalogue::kSortSymbol), QString::fromLatin1(catalogue::kSortName)});
  SearchMarker->setObjectName(QStringLiteral("SearchMarker"));
  SearchMarker->setStyleSheet(kMarkerWhite);
  Search_Inline_Edit->setObjectName(QStringLiteral("Search_Inline_Edit"));
  Search_Inline_Edit->setStyleSheet(QStringLiteral("QLineEdit { color: red; background: white; }"));
  FilterButton->setObjectName(QStringLiteral("FilterButton"));
  FilterButton->setVisible(false);

  QTableView* grid = KATALOG_OFERTA_GRID;
  grid->setObjectName(QStringLiteral("KATALOG_OFERTA_GRID"));
  grid->setModel(model_);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setTabKeyNavigation(false);
  grid->setWordWrap(false);
  grid->setCornerButtonEnabled(false);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid->verticalHeader()->setMinimumSectionSize(catalogue::kOfferRowHeight);
  grid->verticalHeader()->setDefaultSectionSize(catalogue::kOfferRowHeight);
  grid->horizontalHeader()->setFixedHeight(catalogue::kOfferTitleHeight);
  grid->horizontalHeader()->setSectionsClickable(true);
  grid->horizontalHeader()->setHighlightSections(false);
  grid->setStyleSheet(QStringLiteral("QTableView { background: white; selection-background-color: #3875d7; "
                                     "selection-color: white; }"));
  // Keep the selection visible while the grid has no focus.
  QPalette palette = grid->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  grid->setPalette(palette);

  auto* markerLayout = new QHBoxLayout(SearchMarker);
  markerLayout->setContentsMargins(2, 2, 2, 2);
  markerLayout->addWidget(Search_Inline_Edit);
  auto* controls = new QHBoxLayout;
  controls->addWidget(SORT_TYPE);
  controls->addWidget(SearchMarker, 1);
  controls->addWidget(FilterButton);
  auto* left = new QVBoxLayout;
  left->addLayout(controls);
  left->addWidget(grid, 1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(left, 3);
  layout->addWidget(InfoPanel, 2);

  // Accounts without catalogue prices do not see the price columns at all.
  grid->setColumnHidden(2, !context.account.czykatalogowe);
  grid->setColumnHidden(3, !context.account.czykatalogowe);

  InfoPanel->currentRow = [this] { return currentRow(); };
  InfoPanel->searchText = [this] { return Search_Inline_Edit->text(); };

  connect(SORT_TYPE, &QComboBox::activated, this,
          [this](int item) { setSort(QString::fromStdString(catalogue::SortTagOfItem(item))); });
  connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    if (section < 0 || section >= static_cast<int>(catalogue::kOfferColumns.size())) return;
    const std::string tag = catalogue::SortOfColumnTitle(catalogue::kOfferColumns[static_cast<std::size_t>(section)].field);
    if (tag.empty()) return;
    setSort(QString::fromStdString(tag));
    Search_Inline_Edit->clear();  // runs the search with an empty text
  });
  connect(grid, &QTableView::doubleClicked, this, &TCataloguePage::openOrderDialog);
  connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { cursorMoved(); });
  connect(Search_Inline_Edit, &QLineEdit::textChanged, this, &TCataloguePage::searchTextChanged);
  connect(InfoPanel, &TInfoPanel::orderRequested, this, &TCataloguePage::openOrderDialog);
  grid->installEventFilter(this);
  Search_Inline_Edit->installEventFilter(this);
  setSort(QString::fromLatin1(catalogue::kSortSymbol));
}

std::shared_ptr<const catalogue::OfferRow> TCataloguePage::currentRow() const {
  return model_->rowAt(currentRowNumber());
}

int TCataloguePage::currentRowNumber() const { return KATALOG_OFERTA_GRID->currentIndex().row(); }

void TCataloguePage::moveToRow(int row) {
  if (model_->rowCount() == 0) return;
  const QModelIndex index = model_->index(row, 0);
  KATALOG_OFERTA_GRID->setCurrentIndex(index);
  KATALOG_OFERTA_GRID->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void TCataloguePage::setSort(const QString& tag) {
  // Changing the order keeps the current product; only Reset_View goes to the first row.
  const auto current = currentRow();
  context_.offer->SetActiveTag(tag.toStdString());
  SORT_TYPE->setCurrentIndex(catalogue::SortTypeItemOf(tag.toStdString()));
  model_->reload();
  std::optional<std::uint64_t> row;
  if (current && current->recno != 0) row = context_.offer->RowOfRecno(current->recno);
  moveToRow(row ? static_cast<int>(*row) : 0);
}

void TCataloguePage::switchSort() {
  setSort(QString::fromStdString(catalogue::SwitchedSort(context_.offer->ActiveTag())));
  resetView();
}

void TCataloguePage::resetView() {
  setBoxTextQuietly(QString());
  moveToRow(0);
  if (KATALOG_OFERTA_GRID->isEnabled()) KATALOG_OFERTA_GRID->setFocus();
}

void TCataloguePage::reloadOffer() {
  context_.offer->Reset();
  model_->reload();
  moveToRow(0);
}

void TCataloguePage::autosizeGrid() {
  QTableView* grid = KATALOG_OFERTA_GRID;
  QHeaderView* header = grid->horizontalHeader();
  // A column is never narrower than its title needs, so "BRUTTO" shows whole in any font.
  int others = 0;
  const auto fit = [&](int column, int width) {
    if (grid->isColumnHidden(column)) return;
    width = std::max(width, header->sectionSizeHint(column));
    grid->setColumnWidth(column, width);
    others += width;
  };
  fit(0, catalogue::kSymbolColumnWidth);
  fit(2, catalogue::kPriceColumnWidth);
  fit(3, catalogue::kPriceColumnWidth);
  grid->setColumnWidth(1, catalogue::NameColumnWidth(grid->width(), others));
}

void TCataloguePage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  autosizeGrid();
}

void TCataloguePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  autosizeGrid();
}

void TCataloguePage::setBoxTextQuietly(const QString& text) {
  const QSignalBlocker block(Search_Inline_Edit);
  Search_Inline_Edit->setText(text);
  Search_Inline_Edit->end(false);
}

void TCataloguePage::flashMarker() {
  ++flashes_;
  SearchMarker->setStyleSheet(kMarkerRed);
  QTimer::singleShot(kFlashMs, SearchMarker, [marker = SearchMarker] { marker->setStyleSheet(kMarkerWhite); });
}

void TCataloguePage::searchTextChanged(const QString& typed) {
  if (searching_) return;
  // The box shows what is typed in upper case.
  const QString text = QString::fromStdString(catalogue::InlineSearchUpper(typed.toStdString()));
  if (text != typed) {
    const int caret = Search_Inline_Edit->cursorPosition();
    setBoxTextQuietly(text);
    Search_Inline_Edit->setCursorPosition(caret);
  }
  InfoPanel->inlineSearchTyped();

  searching_ = true;
  const catalogue::InlineSearchResult result = catalogue::RunInlineSearch(*context_.offer, text.toStdString());
  for (const std::string& line : result.log) app::toLog(line);
  using Kind = catalogue::InlineSearchResult::Kind;
  switch (result.kind) {
    case Kind::kReset:
      moveToRow(0);
      SearchMarker->setStyleSheet(kMarkerWhite);
      break;
    case Kind::kFound:
      KATALOG_OFERTA_GRID->setUpdatesEnabled(false);
      moveToRow(static_cast<int>(result.row));
      KATALOG_OFERTA_GRID->setUpdatesEnabled(true);
      break;
    case Kind::kNotFound:
      flashMarker();
      setBoxTextQuietly(QString::fromStdString(result.text));
      break;
    case Kind::kNotSearched:
      break;
  }
  searching_ = false;
}

void TCataloguePage::cursorMoved() {
  const catalogue::OfferCursorMoveEffects effects = catalogue::OnOfferCursorMoved(
      filterTableOpen ? filterTableOpen() : false, !Search_Inline_Edit->text().isEmpty(), Search_Inline_Edit->hasFocus());
  FilterButton->setVisible(effects.showFilterButton);
  if (effects.clearSearchBox && !searching_) setBoxTextQuietly(QString());
  InfoPanel->offerCursorMoved();
}

void TCataloguePage::openOrderDialogFor(const std::string& numer) {
  const auto row = currentRow();
  if (row && catalogue::SameNumer(row->NUMER, numer)) openOrderDialog();
}

void TCataloguePage::openOrderDialog() {
  const auto row = currentRow();
  if (!row || InfoPanel->refreshing() || InfoPanel->orderDialog) return;
  // The dialog shows and sends what the panel's answer says; an answer of the product the cursor
  // was on before would give this one another's prices and multiple.
  if (!context_.panel.AnswerIsFor(row->NUMER)) {
    if (InfoPanel->refreshNow() == TInfoPanel::RefreshEnd::kStopped) return;  // the user pressed Esc
    const auto now = currentRow();
    if (!now || now->NUMER != row->NUMER) return;
  }
  TZamForm form(context_, *row);
  InfoPanel->orderDialog = &form;
  const bool sent = FormShowModal(&form) == mrOk && form.sent();
  InfoPanel->orderDialog = nullptr;
  KATALOG_OFERTA_GRID->viewport()->update();
  KATALOG_OFERTA_GRID->setEnabled(true);
  KATALOG_OFERTA_GRID->setFocus();
  InfoPanel->OFERTA_UPDATE_TIMER->start(InfoPanel->rule().Interval());
  if (sent) emit ordered();
}

bool TCataloguePage::gridKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Escape:
      resetView();
      return true;
    case Qt::Key_F7:
      switchSort();
      return true;
    case Qt::Key_Insert:
      if (InfoPanel->ReplacementsButton->isEnabled()) emit replacementsRequested();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (InfoPanel->OrderButton->isEnabled()) openOrderDialog();
      return true;
    case Qt::Key_Backspace:
      if (!Search_Inline_Edit->text().isEmpty())
        Search_Inline_Edit->setText(QString::fromStdString(catalogue::DropLastCharacter(Search_Inline_Edit->text().toStdString())));
      return true;
    default:
      break;
  }
  const QString text = key->text();
  if (text.isEmpty() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
  const QList<uint> points = text.toUcs4();
  if (points.size() != 1 || !text[0].isPrint()) return false;
  if (!catalogue::IsInlineSearchCharacter(static_cast<char32_t>(points[0]))) return true;  // discarded
  Search_Inline_Edit->setFocus();
  Search_Inline_Edit->setText(Search_Inline_Edit->text() + text);
  Search_Inline_Edit->end(false);
  return true;
}

bool TCataloguePage::boxKey(QKeyEvent* key) {
  switch (key->key()) {
    case Qt::Key_Escape:
      resetView();
      return true;
    case Qt::Key_F7:
      switchSort();
      return true;
    case Qt::Key_Insert:
      if (InfoPanel->ReplacementsButton->isEnabled()) emit replacementsRequested();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!InfoPanel->OrderButton->isEnabled()) return false;
      setBoxTextQuietly(QString());
      KATALOG_OFERTA_GRID->setFocus();
      openOrderDialog();
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Up:
    case Qt::Key_Down:
      setBoxTextQuietly(QString());
      KATALOG_OFERTA_GRID->setFocus();
      return true;
    default:
      return false;
  }
}

bool TCataloguePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == KATALOG_OFERTA_GRID) return gridKey(key);
    if (watched == Search_Inline_Edit) return boxKey(key);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zunar::ui
