// TForm9: the positions of a reservation, delivery note or invoice in a grid under the tab caption
// " Pozycje dokumentu  ", with "Wydruk pozycji" (the positions printout through the language's report
// template, in a print preview) and "Wyjście"; the close icon of the tab bar and Esc close it too.
// Shown modally by the document pages.
#pragma once

#include <QTableView>

#include <optional>
#include <string>

#include "core/documents/report_layout.h"
#include "ui/common/borderless_dialog.h"
#include "ui/documents/document_table_models.h"

class QLabel;
class QPushButton;

namespace zunar::ui {

class TForm9 : public BorderlessDialog {
  Q_OBJECT
 public:
  // `programFolder` holds "raport/<language>/specyfikacja.fr3".
  explicit TForm9(std::string programFolder, QWidget* parent = nullptr);

  QLabel* CaptionLabel;     // the window caption, above the grid
  QTableView* Grid;
  QPushButton* Button1;     // "Wydruk pozycji"
  QPushButton* ExitButton;  // "Wyjście"

  // The window caption ("Dokument nr : " + NUMER), set by the caller.
  void setCaption(const QString& caption);

  // The positions shown and the number of their document ("doknumer").
  void setPositions(std::vector<documents::TPositionRow> rows, const std::string& numer);
  const TPositionsTableModel& model() const { return model_; }

  // The printout of the positions shown; nullopt when the template file is missing or
  // cannot be read.
  std::optional<documents::TReportDocument> BuildReport() const;

  // `Button1Click`: the print preview of BuildReport(); nothing without a template.
  void Button1Click();

  // `frxReport1GetValue`: "doknumer" and "waluta".
  std::string frxReport1GetValue(const std::string& name) const;

 private:
  std::string programFolder_;
  std::string numer_;
  TPositionsTableModel model_;
};

}  // namespace zunar::ui
