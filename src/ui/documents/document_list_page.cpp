/*
 * Builds and drives one document sub-page: a read-only grid over a TDocumentTableModel that
 * selects one row at a time, an HTML card of the current row beside it, and a button that opens
 * the positions window. Load fetches the list through documents::LoadDocumentList for the chosen
 * month and year, refills the model and selects the first row, and that selection redraws the card
 * through the current-row signal. ShowPositions and GetElectronicInvoice both read the current
 * grid row, return early when it is out of range, and wrap their slow call between ShowWaitOver
 * and HideWait. Only the invoices kind builds the month, year, download and e-invoice controls; on
 * other kinds those pointers stay null, and Load checks them before use.
 */
#include "ui/documents/document_list_page.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/app/config.h"
#include "core/views/color_roles.h"
#include "ui/app/message_box.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/documents/positions_window.h"
#include "ui/views/html_page_loading.h"

namespace zunar::ui {
namespace {

// Converts a UTF-8 std::string to a QString for captions and object names.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TDocumentListPage::TDocumentListPage(documents::DocumentKind kind, TDocumentsContext& context, QWidget* parent)
    : QWidget(parent), Grid(new QTableView(this)), CardViewer(views::CreateHtmlView(this)),
      PositionsButton(new QPushButton(tr("Pozycje dokumentu"), this)), MonthBox(nullptr), YearBox(nullptr),
      GetButton(nullptr), ElfvButton(nullptr), kind_(kind), context_(context) {
  // Each kind gets a distinct object name, built from its KindCode.
  setObjectName(Q("DocumentListPage" + documents::KindCode(kind)));
  Grid->setObjectName(QStringLiteral("DocumentGrid"));
  CardViewer->setObjectName(QStringLiteral("CardViewer"));
  PositionsButton->setObjectName(QStringLiteral("PositionsButton"));
  // The grid views the page's own model_, which lives exactly as long as the page.
  Grid->setModel(&model_);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(20);
  // Column 1 (NUMER DOKUMENTU) stretches to fill the spare width; column 0 gets 80 pixels and
  // columns 2 to 5 get 100 each.
  Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grid->setColumnWidth(0, 80);
  for (int c = 2; c < 6; ++c) Grid->setColumnWidth(c, 100);
  // Stays disabled until a load returns at least one row.
  PositionsButton->setEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  if (kind == documents::DocumentKind::Invoices) {
    MonthBox = new QComboBox(this);
    MonthBox->setObjectName(QStringLiteral("MonthBox"));
    for (const QString& m : {tr("Styczeń"), tr("Luty"), tr("Marzec"), tr("Kwiecień"), tr("Maj"), tr("Czerwiec"),
                             tr("Lipiec"), tr("Sierpień"), tr("Wrzesień"), tr("Październik"), tr("Listopad"),
                             tr("Grudzień")})
      MonthBox->addItem(m);
    const QDate today = QDate::currentDate();
    // QDate::month() counts from 1 while combo indices count from 0, so month 3 selects index 2,
    // "Marzec".
    MonthBox->setCurrentIndex(today.month() - 1);
    YearBox = new QComboBox(this);
    YearBox->setObjectName(QStringLiteral("YearBox"));
    // Offers the current year Y and then Y-1, Y-2 and Y-3, newest first, so index 0 is always the
    // current year.
    for (int y = today.year(); y >= today.year() - 3; --y) YearBox->addItem(QString::number(y));
    YearBox->setCurrentIndex(0);
    GetButton = new QPushButton(tr("Pobierz dokumenty"), this);
    GetButton->setObjectName(QStringLiteral("GetButton"));
    ElfvButton = new QPushButton(tr("Faktura elektroniczna"), this);
    ElfvButton->setObjectName(QStringLiteral("ElfvButton"));
    // Enabled only after a load finds rows.
    ElfvButton->setEnabled(false);
    auto* bar = new QHBoxLayout;
    bar->addWidget(MonthBox);
    bar->addWidget(YearBox);
    bar->addWidget(GetButton);
    bar->addStretch(1);
    bar->addWidget(ElfvButton);
    layout->addLayout(bar);
    connect(GetButton, &QPushButton::clicked, this, &TDocumentListPage::Load);
    connect(ElfvButton, &QPushButton::clicked, this, &TDocumentListPage::GetElectronicInvoice);
  }
  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(Grid);
  split->addWidget(CardViewer);
  // The grid gets three parts of any extra width for each part the card gets.
  split->setStretchFactor(0, 3);
  split->setStretchFactor(1, 1);
  CardViewer->setMinimumWidth(260);
  layout->addWidget(split, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(PositionsButton);
  layout->addLayout(bottom);

  connect(PositionsButton, &QPushButton::clicked, this, &TDocumentListPage::ShowPositions);
  // A double-click opens the positions only while the button is enabled, that is after a load that
  // returned rows.
  connect(Grid, &QTableView::doubleClicked, this, [this] {
    if (PositionsButton->isEnabled()) ShowPositions();
  });
  // Connected after setModel, because setModel replaces the grid's selection model; any change of
  // current row, including the selectRow(0) in Load, redraws the card.
  connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowCard(); });
}

// positions_ is a QPointer, so data() is null if the window was already destroyed, and deleting
// null does nothing; the window is made without a parent, so the page deletes it here.
TDocumentListPage::~TDocumentListPage() { delete positions_.data(); }

// Creates the positions window on the first call and reuses it afterwards; if it has been
// destroyed, the QPointer reads null and a new one is made.
TForm9* TDocumentListPage::positionsWindow() {
  if (!positions_) positions_ = new TForm9(context_.programFolder);
  return positions_;
}

void TDocumentListPage::Load() {
  TOrderingContext& c = *context_.ordering;
  ShowWaitOver(this);
  // Repaints stay off while the model is emptied and refilled, and are turned back on only after
  // the wait window is hidden.
  Grid->setUpdatesEnabled(false);
  // Emptying first means an empty load leaves an empty grid and disabled buttons rather than the
  // previous list.
  model_.setRows({});
  CardViewer->clear();
  PositionsButton->setEnabled(false);
  if (ElfvButton) ElfvButton->setEnabled(false);
  // Without the month and year boxes (non-invoice kinds), month 1 and year 2000 are passed; on
  // invoices, "Marzec" at index 2 sends month 3.
  const int month = MonthBox ? MonthBox->currentIndex() + 1 : 1;
  const int year = YearBox ? YearBox->currentText().toInt() : 2000;
  // An empty currency is passed when the data module is absent.
  const std::string defwaluta = c.dane ? c.dane->defwaluta : std::string();
  std::vector<documents::TDocumentRow> rows = documents::LoadDocumentList(*c.settings, kind_, month, year, defwaluta);
  // Computed before rows is moved into the model, because rows must not be read after the move.
  const bool any = !rows.empty();
  model_.setRows(std::move(rows));
  PositionsButton->setEnabled(any);
  if (ElfvButton) ElfvButton->setEnabled(any);
  HideWait();
  ui::RaiseUnlessModalShowing(window());
  Grid->setUpdatesEnabled(true);
  if (any) {
    Grid->selectRow(0);  // the card follows the current row
  } else {
    // With no rows there is no current-row change, so the card is rebuilt directly and
    // BuildDocumentCard gets a null row.
    ShowCard();
  }
  if (kind_ == documents::DocumentKind::Invoices) Grid->setFocus();
  // loads_ counts finished loads and is read through loadCount(); loaded() fires only after the
  // grid, buttons and selection are all set.
  ++loads_;
  emit loaded();
}

void TDocumentListPage::ShowCard() {
  const int row = Grid->currentIndex().row();
  const documents::TDocumentRow* current =
      row >= 0 && row < static_cast<int>(model_.rows().size()) ? &model_.rows()[static_cast<std::size_t>(row)] : nullptr;
  CardViewer->clear();
  auto page = documents::BuildDocumentCard(kind_, current, CatalogueWarehouses(*context_.ordering),
                                           views::CurrentColorRoles());
  // BuildDocumentCard may return nothing, and then the viewer stays cleared.
  if (page) views::LoadHtmlPage(*CardViewer, *page);
}

void TDocumentListPage::ShowPositions() {
  const int row = Grid->currentIndex().row();
  if (row < 0 || row >= static_cast<int>(model_.rows().size())) return;
  // Held by value, so a later model reset cannot invalidate the number or UNIDOK used below.
  const documents::TDocumentRow document = model_.rows()[static_cast<std::size_t>(row)];
  TOrderingContext& c = *context_.ordering;
  ShowWaitOver(this);
  TForm9* form = positionsWindow();
  form->setCaption(tr("Dokument nr : ") + Q(document.NUMER));
  // Positions are fetched by the document's UNIDOK, with names and units looked up in the offer
  // catalogue.
  auto positions = documents::LoadPositions(*c.settings, kind_, document.UNIDOK, OfferCatalogue(c));
  HideWait();
  ui::RaiseUnlessModalShowing(window());
  // The document number is kept by the window for the printout's "doknumer" variable.
  form->setPositions(std::move(positions), document.NUMER);
  FormShowModal(form);
}

QString TDocumentListPage::ChooseInvoiceFolder() {
  // A stored folder is used only if it still exists; with no stored folder the dialog opens in the
  // user's Documents location, and a stored but missing folder leaves the dialog's own default
  // directory.
  const QString stored = app::MainConfig ? Q(app::MainConfig->GetString(app::kCfgInvoiceFolder)) : QString();
  QFileDialog dialog(this, tr("Katalog faktur elektronicznych"));
  dialog.setObjectName(QStringLiteral("ElfvFolderDialog"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!stored.isEmpty()) {
    if (QDir(stored).exists()) dialog.setDirectory(stored);
  } else {
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  }
  // Cancelling returns an empty string, which GetElectronicInvoice treats as a stop.
  if (FormShowModal(&dialog) != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.front();
}

void TDocumentListPage::GetElectronicInvoice() {
  const int row = Grid->currentIndex().row();
  if (row < 0 || row >= static_cast<int>(model_.rows().size())) return;
  const documents::TDocumentRow invoice = model_.rows()[static_cast<std::size_t>(row)];
  const QString folder = ChooseInvoiceFolder();
  if (folder.isEmpty()) return;
  // The chosen folder is saved before the download, so it is offered next time even if the
  // download fails; a failed config write is only reported, and the download still goes ahead.
  if (app::MainConfig) {
    app::MainConfig->PutString(app::kCfgInvoiceFolder, folder.toStdString());
    std::string why;
    if (!app::MainConfig->WriteConfig(&why))
      app::ShowReport(tr("Nie można zapisać pliku konfiguracji: %1.").arg(QString::fromStdString(why)));
  }
  ShowWaitOver(this);
  const documents::ElfvResult result =
      documents::DownloadElectronicInvoice(*context_.ordering->settings, invoice, folder.toStdString());
  HideWait();
  ui::RaiseUnlessModalShowing(window());
  // The result's message is shown whatever the result.
  app::ShowReport(QString::fromStdString(documents::ElfvResultMessage(result)));
}

}  // namespace zunar::ui
