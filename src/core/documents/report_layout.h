// Printouts as boxes of text on A4 pages, in millimetres from the top-left corner of the printable
// area: the positions of a document through a report template ("specyfikacja.fr3"), and the
// complaint document, whose layout is fixed here. The window only paints the boxes.
//
// Report template format (text, UTF-8, one statement a line; ";" starts a comment line):
//
//   page <width> <height> <margin>          paper and margins in mm (default 210 297 10)
//   dataset <name>                          the dataset the rows come from ("frxDBDataset1")
//   font <family> <size>                    the font of the table and of "text" without its own
//   text <left> <top> <width> <height> <family> <size> <normal|bold> <left|center|right> <text>
//                                           a box on the first page; "\n" in <text> breaks the line
//   table <top> <row height>                where the column heads start and how tall a row is
//   column <width> <left|center|right> <FIELD> <caption>
//   total <left|center|right> <text>        a line after the last row across the table's width
//   footer <text>                           on every page, at the bottom
//
// In texts, "[name]" is replaced by the value of the variable or dataset field `name`,
// "[SUM:FIELD]" by the column's total ("0.00"), "[PAGE]" and "[PAGES]" by the page numbers. A
// name that nothing answers is replaced by nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zunar::documents {

enum class BoxAlign { Left, Center, Right };

struct TReportFont {
  std::string family = "Arial";
  double size = 9;
  bool bold = false;
};

struct TReportBox {
  double left = 0, top = 0, width = 0, height = 0;  // mm
  std::string text;                                 // "\n" breaks lines
  TReportFont font;
  BoxAlign align = BoxAlign::Left;
  bool verticalCenter = false;
  bool frame = false;  // a thin frame around the box (table cells)
};

struct TReportPage {
  std::vector<TReportBox> boxes;
};

struct TReportDocument {
  double pageWidth = 210, pageHeight = 297, margin = 10;  // mm
  std::vector<TReportPage> pages;
};

struct TReportColumn {
  double width = 0;
  BoxAlign align = BoxAlign::Left;
  std::string field;
  std::string caption;
};

struct TReportTemplate {
  double pageWidth = 210, pageHeight = 297, margin = 10;
  std::string dataset;
  TReportFont font;
  std::vector<TReportBox> texts;
  double tableTop = 30, rowHeight = 6;
  std::vector<TReportColumn> columns;
  std::vector<std::pair<BoxAlign, std::string>> totals;
  std::string footer;
};

// Reads a template; nullopt (and `error` says which line) when a statement is unknown or malformed.
std::optional<TReportTemplate> ParseReportTemplate(std::string_view text, std::string* error = nullptr);

// "[name]" replaced by value(name).
std::string ExpandVariables(std::string_view text, const std::function<std::string(const std::string&)>& value);

// The rows of a dataset: field(row, name).
struct TReportData {
  std::size_t rowCount = 0;
  std::function<std::string(std::size_t row, const std::string& field)> field;
  std::function<std::string(const std::string& name)> variable;
};

// The pages of a template filled with `data`: the texts on the first page, the column heads on
// every page, as many rows as fit, the totals after the last row, the footer on every page.
TReportDocument LayOutReport(const TReportTemplate& report, const TReportData& data);

// The complaint document on one A4 page; `variable` answers each name in square brackets.
TReportDocument LayOutComplaintDocument(const std::function<std::string(const std::string&)>& variable);

// The template file of the current language: programFolder + "raport/" + code + "/specyfikacja.fr3".
std::string ReportTemplatePath(const std::string& programFolder, const std::string& languageCode);

}  // namespace zunar::documents
