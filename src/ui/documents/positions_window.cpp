/*
 * Implements the modal positions dialog: a caption label, a read-only grid over a
 * TPositionsTableModel, and buttons for printing and closing. The caller sets the caption, then
 * setPositions stores the rows and the document number. Button1Click turns the rows shown into a
 * report through BuildReport and opens a print preview. BuildReport reads the language's template
 * from the program folder, parses it and lays it out, taking row fields from the model and the
 * variables from frxReport1GetValue.
 */
#include "ui/documents/positions_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/culture.h"
#include "core/app/debug_log.h"
#include "ui/documents/report_printing.h"

namespace zunar::ui {

TForm9::TForm9(std::string programFolder, QWidget* parent)
    : BorderlessDialog(parent), CaptionLabel(new QLabel(contentArea())), Grid(new QTableView(contentArea())),
      Button1(new QPushButton(tr("Wydruk pozycji"), contentArea())),
      ExitButton(new QPushButton(tr("Wyjście"), contentArea())), programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("Form9"));
  setTitleCaption(tr(" Pozycje dokumentu  "));
  titleBar()->setCloseButtonVisible(true);
  resize(900, 480);
  Grid->setObjectName(QStringLiteral("PositionsGrid"));
  Grid->setModel(&model_);
  Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid->verticalHeader()->hide();
  Grid->verticalHeader()->setDefaultSectionSize(20);
  Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  Grid->setColumnWidth(0, 150);
  for (int c = 2; c < 6; ++c) Grid->setColumnWidth(c, 90);
  connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
  // Wyjście rejects the dialog, which ends the modal show.
  connect(ExitButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(8, 0, 8, 0);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(ExitButton);
  auto* layout = new QVBoxLayout(contentArea());
  layout->setContentsMargins(4, 4, 4, 8);
  layout->addWidget(CaptionLabel);
  layout->addWidget(Grid, 1);
  layout->addLayout(buttons);
}

// The same text goes to the window title, which Button1Click also uses as the preview title, and
// to the label above the grid.
void TForm9::setCaption(const QString& caption) {
  setWindowTitle(caption);
  CaptionLabel->setText(caption);
}

void TForm9::setPositions(std::vector<documents::TPositionRow> rows, const std::string& numer) {
  numer_ = numer;
  model_.setRows(std::move(rows));
  // Row 0 is selected only when there are rows.
  if (model_.rowCount() > 0) Grid->selectRow(0);
}

std::string TForm9::frxReport1GetValue(const std::string& name) const {
  if (name == "doknumer") return numer_;
  // "waluta" always gives this fixed text, and any name other than the two gives an empty string.
  if (name == "waluta") return "zł";
  return "";
}

std::optional<documents::TReportDocument> TForm9::BuildReport() const {
  const QString path = QString::fromStdString(documents::ReportTemplatePath(programFolder_, app::CurrentLang()));
  QFile file(path);
  // A template that is missing or cannot be opened gives nullopt without a log entry; only parse
  // errors are logged, below.
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  std::string error;
  // At most 1 << 20 bytes (1 MiB) of the template are read; anything past that is ignored.
  const QByteArray text = file.read(1 << 20);
  auto report = documents::ParseReportTemplate(text.toStdString(), &error);
  if (!report) {
    app::debug(path.toStdString() + ": " + error);
    return std::nullopt;
  }
  const auto& rows = model_.rows();
  documents::TReportData data;
  data.rowCount = rows.size();
  // rows refers to model_'s vector, so these callbacks read the current model while LayOutReport
  // runs.
  data.field = [&rows](std::size_t row, const std::string& field) { return documents::PositionField(rows[row], field); };
  data.variable = [this](const std::string& name) { return frxReport1GetValue(name); };
  return documents::LayOutReport(*report, data);
}

void TForm9::Button1Click() {
  auto report = BuildReport();
  // Without a report nothing is shown.
  if (!report) return;
  PreviewReport(*report, windowTitle(), this);
}

}  // namespace zunar::ui
