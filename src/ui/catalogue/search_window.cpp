#include "ui/catalogue/search_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

#include "core/app/culture.h"
#include "core/app/log.h"
#include "core/catalogue/product_search.h"
#include "platform/async_call.h"
#include "ui/app/wait_window.h"
#include "ui/common/modal.h"

namespace zunar::ui {

TFORM_SZUKAJ::TFORM_SZUKAJ(std::filesystem::path database, catalogue::OfferRecordLookup offer, QWidget* parent)
    : BorderlessDialog(parent), SzukanyCiagZnakow(new QLineEdit(contentArea())),
      SzukajPoNazwie(new QRadioButton(tr("Nazwa towaru"))), SzukajPoSymbolach(new QRadioButton(tr("Symbole"))),
      SzukajDokladnieWartosc(new QCheckBox(tr("Dokładna wartość"), contentArea())),
      SzukajButton(new QPushButton(tr("Szukaj"), contentArea())),
      PrzerwijButton(new QPushButton(tr("Przerwij"), contentArea())), SZUKAJ_WYNIK_GRID(new QTableView(contentArea())),
      INFOPANEL(new QLabel(tr("Ilość wyników :"), contentArea())), ALERTPANEL(new QFrame(contentArea())),
      database_(std::move(database)), offer_(std::move(offer)), model_(new QStandardItemModel(0, 2, this)) {
  setObjectName(QStringLiteral("FORM_SZUKAJ"));
  setWindowTitle(tr("Szukaj"));
  setTitleCaption(tr(" Szukanie towarów "));
  resize(640, 520);
  BAZA_SZUKAJ_OUT.SetColumns(catalogue::SearchResultColumns());
  BAZA_SZUKAJ_OUT.Open();

  SzukanyCiagZnakow->setObjectName(QStringLiteral("SzukanyCiagZnakow"));
  SzukajPoNazwie->setObjectName(QStringLiteral("SzukajPoNazwie"));
  SzukajPoSymbolach->setObjectName(QStringLiteral("SzukajPoSymbolach"));
  SzukajPoSymbolach->setChecked(true);
  SzukajDokladnieWartosc->setObjectName(QStringLiteral("SzukajDokladnieWartosc"));
  SzukajButton->setObjectName(QStringLiteral("SzukajButton"));
  PrzerwijButton->setObjectName(QStringLiteral("PrzerwijButton"));
  INFOPANEL->setObjectName(QStringLiteral("INFOPANEL"));
  INFOPANEL->setWordWrap(true);  // a database error can be long; the window keeps its width
  ALERTPANEL->setObjectName(QStringLiteral("ALERTPANEL"));
  SZUKAJ_WYNIK_GRID->setObjectName(QStringLiteral("SZUKAJ_WYNIK_GRID"));

  model_->setHorizontalHeaderLabels({QStringLiteral("SYMBOL"), QStringLiteral("NAZWA")});
  QTableView* grid = SZUKAJ_WYNIK_GRID;
  grid->setModel(model_);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grid->verticalHeader()->setVisible(false);
  grid->verticalHeader()->setDefaultSectionSize(17);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setColumnWidth(0, 170);
  grid->setWordWrap(false);

  auto* alertLayout = new QVBoxLayout(ALERTPANEL);
  for (const QString& line : {tr("Zbyt wiele wyników wyszukiwania."), tr("Sprecyzuj kryteria.")}) {
    auto* label = new QLabel(line, ALERTPANEL);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    alertLayout->addWidget(label);
  }
  ALERTPANEL->setFrameShape(QFrame::Box);
  ALERTPANEL->setVisible(false);

  auto* group = new QGroupBox(tr(" Szukaj w "), contentArea());
  auto* groupLayout = new QHBoxLayout(group);
  groupLayout->addWidget(SzukajPoNazwie);
  groupLayout->addWidget(SzukajPoSymbolach);

  auto* options = new QHBoxLayout;
  options->addWidget(group);
  options->addWidget(SzukajDokladnieWartosc);
  options->addStretch(1);
  options->addWidget(SzukajButton);
  options->addWidget(PrzerwijButton);

  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(new QLabel(tr("Wpisz szukany ciąg znaków  (min.3 znaki) :"), contentArea()));
  layout->addWidget(SzukanyCiagZnakow);
  layout->addLayout(options);
  layout->addWidget(ALERTPANEL);
  layout->addWidget(grid, 1);
  layout->addWidget(INFOPANEL);

  // The field shows what is typed in upper case.
  connect(SzukanyCiagZnakow, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper == text) return;
    const int caret = SzukanyCiagZnakow->cursorPosition();
    SzukanyCiagZnakow->setText(upper);
    SzukanyCiagZnakow->setCursorPosition(caret);
  });
  SzukanyCiagZnakow->installEventFilter(this);
  connect(SzukajButton, &QPushButton::clicked, this, &TFORM_SZUKAJ::search);
  connect(PrzerwijButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { chooseHit(index.row()); });
}

void TFORM_SZUKAJ::clearResults() {
  BAZA_SZUKAJ_OUT.Clear();
  model_->setRowCount(0);
}

void TFORM_SZUKAJ::showEvent(QShowEvent* event) {
  BorderlessDialog::showEvent(event);
  INFOPANEL->setText(tr("Ilość wyników :"));
  ALERTPANEL->setVisible(false);
  SzukanyCiagZnakow->selectAll();
  SzukanyCiagZnakow->setFocus();
}

bool TFORM_SZUKAJ::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SzukanyCiagZnakow && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      search();
      return true;
    }
  }
  return BorderlessDialog::eventFilter(watched, event);
}

void TFORM_SZUKAJ::search() {
  ALERTPANEL->setVisible(false);
  const std::string text = SzukanyCiagZnakow->text().toStdString();
  if (!catalogue::SearchTextLongEnough(text)) return;

  catalogue::ProductSearchOptions options;
  options.byName = SzukajPoNazwie->isChecked();
  options.exact = SzukajDokladnieWartosc->isChecked();
  options.lang = app::CurrentLang();
  const catalogue::ProductSearchQuery query = catalogue::BuildProductSearch(text, options);

  SzukajButton->setEnabled(false);
  if (app::Form20) app::Form20->doWait(this, nullptr);
  clearResults();
  app::toLog(query.ForLog());
  struct Outcome {
    std::vector<std::string> hits;
    std::string error;
  };
  const Outcome outcome = platform::RunCall<Outcome>("SZUKAJ", [&]() -> Outcome {
    try {
      return {catalogue::RunProductSearch(database_, query), {}};
    } catch (const std::exception& e) {  // an unreadable database, or no memory for the hits
      return {{}, e.what()};
    }
  });
  if (!outcome.error.empty()) app::toLog(outcome.error);
  if (options.byName) app::toLog("Done");

  if (!outcome.error.empty()) {
    // A database that cannot be searched is not "no hits".
    INFOPANEL->setText(tr("Błąd bazy danych wyszukiwania: ") + QString::fromStdString(outcome.error));
  } else {
    INFOPANEL->setText(tr("Ilość wyników :") + QString::number(outcome.hits.size()));
  }
  if (outcome.hits.size() > catalogue::kSearchHitLimit) {
    ALERTPANEL->setVisible(true);
  } else {
    catalogue::FillSearchResults(BAZA_SZUKAJ_OUT, outcome.hits, offer_);
    showResults();
  }
  app::toLog("OK");
  SzukajButton->setEnabled(true);
  if (app::Form20) app::Form20->hide();
  if (model_->rowCount() > 0) SZUKAJ_WYNIK_GRID->setCurrentIndex(model_->index(0, 0));
  SzukanyCiagZnakow->setFocus();
}

void TFORM_SZUKAJ::showResults() {
  model_->setRowCount(0);
  for (std::size_t r = 0; r < BAZA_SZUKAJ_OUT.RowCount(); ++r) {
    auto* symbol = new QStandardItem(QString::fromStdString(BAZA_SZUKAJ_OUT.Value(r, "SYMBOLUTF")));
    auto* name = new QStandardItem(QString::fromStdString(BAZA_SZUKAJ_OUT.Value(r, "NAZWAUTF")));
    model_->appendRow({symbol, name});
  }
}

void TFORM_SZUKAJ::chooseHit(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= BAZA_SZUKAJ_OUT.RowCount() || !goToProduct) return;
  if (goToProduct(BAZA_SZUKAJ_OUT.Value(static_cast<std::size_t>(row), "NUMER"))) done(mrOk);
}

}  // namespace zunar::ui
