/*
 * Reads report templates line by line into a TReportTemplate and lays a dataset out on pages as
 * positioned text boxes; the complaint document is built from a fixed table of boxes instead.
 * Parsing runs through the Words reader and ParseStatement, one statement per line that is neither
 * blank nor a ';' line, and stops at the first bad line. LayOutReport first cuts the rows into
 * per-page slices and adds a page when the totals do not fit. Only then does it build the pages,
 * so [PAGES] can be expanded with the final count. Every text passes through ExpandVariables,
 * which asks a callback for each bracketed name.
 */
#include "core/documents/report_layout.h"

#include <cstdlib>
#include <sstream>

#include "core/documents/currency.h"
#include "core/documents/document_lists.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

// Reads the statement's words one by one; Rest() is the remainder of the line (a text).
class Words {
 public:
  // The viewed line must outlive the reader. at_ only moves forward, so each word is read once.
  explicit Words(std::string_view line) : line_(line) {}

  // Returns the next run of characters up to a blank or tab, or nullopt once only blanks remain.
  std::optional<std::string> Next() {
    Skip();
    if (at_ >= line_.size()) return std::nullopt;
    std::size_t end = line_.find_first_of(" \t", at_);
    if (end == std::string_view::npos) end = line_.size();
    std::string word(line_.substr(at_, end - at_));
    at_ = end;
    return word;
  }

  // Consumes one word even when it is not a valid number. The whole word must parse and lie within
  // 0..10000, so "12mm", "-3" and "20000" all give nullopt.
  std::optional<double> Number() {
    auto word = Next();
    if (!word) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(word->c_str(), &end);
    if (end == word->c_str() || *end != '\0' || value < 0 || value > 10000) return std::nullopt;
    return value;
  }

  // Takes everything after the leading blanks, inner tabs and blanks included, and turns each
  // two-character "\n" into a line break. A backslash before any other character stays as written.
  std::string Rest() {
    Skip();
    std::string text(line_.substr(std::min(at_, line_.size())));
    at_ = line_.size();
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
        out += '\n';
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  }

 private:
  void Skip() {
    while (at_ < line_.size() && (line_[at_] == ' ' || line_[at_] == '\t')) ++at_;
  }
  std::string_view line_;
  std::size_t at_ = 0;
};

// Only the exact lower-case words are accepted. "Left" or a missing word gives nullopt, which
// every caller treats as a malformed statement.
std::optional<BoxAlign> Align(const std::optional<std::string>& word) {
  if (!word) return std::nullopt;
  if (*word == "left") return BoxAlign::Left;
  if (*word == "center") return BoxAlign::Center;
  if (*word == "right") return BoxAlign::Right;
  return std::nullopt;
}

// Returns false for an unknown keyword or a missing or out-of-range argument. page, dataset, font,
// table and footer overwrite earlier values, while text, column and total append. Words past the
// last argument of page, dataset, font or table are ignored.
bool ParseStatement(std::string_view line, TReportTemplate& t) {
  Words w(line);
  const auto key = w.Next();
  if (!key) return true;
  if (*key == "page") {
    auto width = w.Number(), height = w.Number(), margin = w.Number();
    // Both margins together must be narrower than the shorter side. With 210 297 10 the test is 20
    // < 210; a margin of 105 on A4 gives 210 >= 210 and is refused.
    if (!width || !height || !margin || *width < 50 || *height < 50 || *margin * 2 >= std::min(*width, *height))
      return false;
    t.pageWidth = *width, t.pageHeight = *height, t.margin = *margin;
  } else if (*key == "dataset") {
    auto name = w.Next();
    if (!name) return false;
    t.dataset = *name;
  } else if (*key == "font") {
    auto family = w.Next();
    auto size = w.Number();
    if (!family || !size || *size < 1) return false;
    t.font.family = *family;
    t.font.size = *size;
  } else if (*key == "text") {
    TReportBox box;
    auto left = w.Number(), top = w.Number(), width = w.Number(), height = w.Number();
    auto family = w.Next();
    auto size = w.Number();
    auto weight = w.Next();
    auto align = Align(w.Next());
    // All eight arguments must be present before the rest of the line becomes the box's text; with
    // nothing after the alignment, the box is empty.
    if (!left || !top || !width || !height || !family || !size || *size < 1 || !weight || !align) return false;
    if (*weight != "normal" && *weight != "bold") return false;
    box.left = *left, box.top = *top, box.width = *width, box.height = *height;
    box.font = {*family, *size, *weight == "bold"};
    box.align = *align;
    box.verticalCenter = true;
    box.text = w.Rest();
    t.texts.push_back(std::move(box));
  } else if (*key == "table") {
    auto top = w.Number(), height = w.Number();
    if (!top || !height || *height < 1) return false;
    t.tableTop = *top, t.rowHeight = *height;
  } else if (*key == "column") {
    TReportColumn c;
    auto width = w.Number();
    auto align = Align(w.Next());
    auto field = w.Next();
    // A zero or negative width is refused; the widths add up to the table width that the totals
    // span.
    if (!width || *width <= 0 || !align || !field) return false;
    c.width = *width, c.align = *align, c.field = *field;
    c.caption = w.Rest();
    t.columns.push_back(std::move(c));
  } else if (*key == "total") {
    auto align = Align(w.Next());
    if (!align) return false;
    // The text may be empty, because Rest returns "" at the end of the line.
    t.totals.emplace_back(*align, w.Rest());
  } else if (*key == "footer") {
    // An empty rest clears the footer, which also drops the footer row from the page layout.
    t.footer = w.Rest();
  } else {
    return false;
  }
  return true;
}

}  // namespace

// Lines are counted from one, blank and comment lines included, so the error names the line as an
// editor shows it. The loop runs while start <= size, so a last line without a newline is read. A
// trailing newline yields one empty line, which is skipped.
std::optional<TReportTemplate> ParseReportTemplate(std::string_view text, std::string* error) {
  TReportTemplate t;
  std::size_t start = 0;
  int number = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // A CRLF text leaves '\r' at the end of each line; dropping it keeps the last word of the line
    // clean.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number;
    const std::size_t first = line.find_first_not_of(" \t");
    // Only the first non-blank character decides a comment. A ';' after other words is ordinary
    // text.
    if (first != std::string_view::npos && line[first] != ';' && !ParseStatement(line, t)) {
      if (error) *error = "line " + std::to_string(number) + ": " + std::string(line);
      return std::nullopt;
    }
    start = end + 1;
  }
  // Checked after the whole text has parsed, so a column statement may stand anywhere in the
  // template.
  if (t.columns.empty()) {
    if (error) *error = "no column";
    return std::nullopt;
  }
  return t;
}

// A '[' with no later ']' ends the scan and the rest is copied literally, so "a [b" stays "a [b".
// The name runs to the first ']' after the '[', so "[a[b]" asks for "a[b". Without a callback,
// each name becomes empty.
std::string ExpandVariables(std::string_view text, const std::function<std::string(const std::string&)>& value) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t open = text.find('[', at);
    const std::size_t close = open == std::string_view::npos ? open : text.find(']', open);
    if (close == std::string_view::npos) {
      out += text.substr(at);
      break;
    }
    out += text.substr(at, open - at);
    out += value ? value(std::string(text.substr(open + 1, close - open - 1))) : std::string();
    at = close + 1;
  }
  return out;
}

// Works in two passes. First the rows are cut into (first row, count) slices, one per page, then
// each slice becomes a page, so the page count is fixed before any text is expanded.
TReportDocument LayOutReport(const TReportTemplate& t, const TReportData& data) {
  TReportDocument doc;
  doc.pageWidth = t.pageWidth, doc.pageHeight = t.pageHeight, doc.margin = t.margin;
  const double areaHeight = t.pageHeight - 2 * t.margin;
  // The footer takes one row height at the bottom of every page, or nothing when no footer is set.
  const double footerHeight = t.footer.empty() ? 0 : t.rowHeight;
  double tableWidth = 0;
  for (const auto& c : t.columns) tableWidth += c.width;

  // PAGE is one-based. "SUM:QTY" adds ForgivingNumber of field QTY over all rows, not only the
  // current page's rows. Any other name goes to data.variable, or expands to nothing when none is
  // set.
  auto variable = [&](const std::string& name, std::size_t page, std::size_t pages) -> std::string {
    if (name == "PAGE") return std::to_string(page + 1);
    if (name == "PAGES") return std::to_string(pages);
    if (name.rfind("SUM:", 0) == 0) {
      Currency sum;
      for (std::size_t r = 0; r < data.rowCount; ++r) sum += ForgivingNumber(data.field(r, name.substr(4)));
      return FormatMoney(sum);
    }
    return data.variable ? data.variable(name) : std::string();
  };

  // Rows that fit: the first page starts at the table's top, the others right after the margin.
  auto rowsFitting = [&](double top) {
    // With A4, margin 10, row height 6, a footer and the table at 30, the area is 277 and room =
    // 277 - 6 - 30 - 6 = 235, so 39 rows fit on the first page. Later pages fit (277 - 6 - 6) / 6
    // = 44 rows. At least one row is always placed, so the loop ends even when no room is left.
    const double room = areaHeight - footerHeight - top - t.rowHeight;  // the heads take one row
    return room < t.rowHeight ? std::size_t{1} : static_cast<std::size_t>(room / t.rowHeight);
  };
  std::vector<std::pair<std::size_t, std::size_t>> slices;  // first row, count
  std::size_t row = 0;
  // The do-while makes one slice even for zero rows, so an empty dataset still gives one page with
  // the heads.
  do {
    const std::size_t fit = rowsFitting(slices.empty() ? t.tableTop : 0);
    const std::size_t count = std::min(fit, data.rowCount - row);
    slices.emplace_back(row, count);
    row += count;
  } while (row < data.rowCount);
  // The totals need room after the last row.
  {
    // top is where the totals would start on the last page, after its heads and rows. In the
    // example, 39 rows on one page end at 30 + 6 * 40 = 270, and one total needs up to 276, past
    // 271. An extra slice with no rows then carries the totals to a page of their own.
    const double top = (slices.size() == 1 ? t.tableTop : 0) + t.rowHeight * (1 + slices.back().second);
    if (!t.totals.empty() && top + t.rowHeight * t.totals.size() > areaHeight - footerHeight)
      slices.emplace_back(data.rowCount, 0);
  }

  const std::size_t pages = slices.size();
  for (std::size_t p = 0; p < pages; ++p) {
    auto expand = [&](const std::string& text) {
      return ExpandVariables(text, [&](const std::string& name) { return variable(name, p, pages); });
    };
    TReportPage page;
    if (p == 0) {
      // Each box is copied, so the template's texts stay unexpanded for later calls.
      for (TReportBox box : t.texts) {
        box.text = expand(box.text);
        page.boxes.push_back(std::move(box));
      }
    }
    // top is measured from the printable area's top edge. It advances one row height for each head
    // line, row and total drawn below.
    double top = p == 0 ? t.tableTop : 0;
    auto line = [&](const std::function<std::string(const TReportColumn&)>& text, bool bold) {
      double left = 0;
      for (const auto& c : t.columns) {
        TReportBox cell;
        cell.left = left, cell.top = top, cell.width = c.width, cell.height = t.rowHeight;
        cell.text = text(c);
        cell.font = t.font;
        cell.font.bold = bold;
        // Head cells are bold and centred whatever the column's alignment; data cells follow the
        // column's alignment.
        cell.align = bold ? BoxAlign::Center : c.align;
        cell.verticalCenter = true;
        cell.frame = true;
        page.boxes.push_back(std::move(cell));
        left += c.width;
      }
      top += t.rowHeight;
    };
    const auto [first, count] = slices[p];
    // The heads are always drawn on the first page, and on later pages only when they have rows,
    // so a totals-only page carries no heads.
    if (count > 0 || p == 0) line([&](const TReportColumn& c) { return expand(c.caption); }, true);
    for (std::size_t r = first; r < first + count; ++r)
      line([&](const TReportColumn& c) { return data.field(r, c.field); }, false);
    if (p + 1 == pages) {
      // Totals go only on the last page, each a bold, unframed line across the whole table width,
      // stacked under the last row.
      for (const auto& [align, text] : t.totals) {
        TReportBox total;
        total.left = 0, total.top = top, total.width = tableWidth, total.height = t.rowHeight;
        total.text = expand(text);
        total.font = t.font;
        total.font.bold = true;
        total.align = align;
        total.verticalCenter = true;
        page.boxes.push_back(std::move(total));
        top += t.rowHeight;
      }
    }
    if (!t.footer.empty()) {
      TReportBox footer;
      // The footer sits at the bottom of the printable area, spanning the page width less both
      // margins.
      footer.left = 0, footer.top = areaHeight - footerHeight, footer.width = t.pageWidth - 2 * t.margin;
      footer.height = footerHeight;
      footer.text = expand(t.footer);
      footer.font = t.font;
      footer.align = BoxAlign::Right;
      footer.verticalCenter = true;
      page.boxes.push_back(std::move(footer));
    }
    doc.pages.push_back(std::move(page));
  }
  return doc;
}

// Lays out one fixed page. Style 2 takes the title font, style 1 the heading font and anything
// else the value font.
TReportDocument LayOutComplaintDocument(const std::function<std::string(const std::string&)>& variable) {
  const TReportFont title{"Tahoma", 22, false}, heading{"Tahoma", 10, true}, value{"Arial", 9, false};
  struct Item {
    double left, top, width, height;
    const char* text;
    int style;  // 0 value, 1 heading, 2 title
    BoxAlign align;
  };
  constexpr auto L = BoxAlign::Left;
  // Positions are in millimetres from the printable area's top-left corner. QT_TRANSLATE_NOOP only
  // marks the texts for extraction; the loop below translates them.
  static const Item items[] = {
      {117.0, 4.0, 73.0, 10.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Data : [data]\nNumer reklamacji : [numer]/[mg]"), 0, BoxAlign::Right},
      {50.0, 10.2, 90.0, 20.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Dokument reklamacji"), 2, BoxAlign::Center},
      {0, 29.6, 39.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Reklamujący :"), 1, L},
      {8.0, 40.0, 181.0, 5.0, "[nazwarekl]", 0, L},
      {0, 47.0, 55.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Informacje o części :"), 1, L},
      {8.0, 58.0, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Symbol : [symbol]"), 0, L},
      {8.0, 65.9, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Nazwa : [nazwa]"), 0, L},
      {8.0, 73.9, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Nr seryjny : [nrseryjny]"), 0, L},
      {8.0, 81.8, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Ilość : [ilosc]"), 0, L},
      {0, 88.2, 65.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Informacje o samochodzie :"), 1, L},
      {8.0, 97.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Model : [markamodel]"), 0, L},
      {8.0, 105.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "VIN : [vin]"), 0, L},
      {8.0, 113.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Rok : [rok]"), 0, L},
      {8.0, 120.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Nr rejestracyjny : [nrrejestracyjny]"), 0, L},
      {8.0, 128.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Nr. silnika : [nrsilnika]"), 0, L},
      {8.0, 136.5, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Pojemność : [pojemnosc]"), 0, L},
      {0, 144.1, 65.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Informacje o montażu :"), 1, L},
      {8.0, 154.1, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Data : [licznikmontazdata]"), 0, L},
      {8.0, 162.1, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Stan licznika : [licznikmontaz]"), 0, L},
      {0, 169.2, 65.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Informacje o demontażu :"), 1, L},
      {8.0, 179.2, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Data : [licznikdemontazdata]"), 0, L},
      {8.0, 187.2, 181.0, 5.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Stan licznika : [licznikdemontaz]"), 0, L},
      {0, 197.0, 65.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Przyczyna reklamacji :"), 1, L},
      {8.0, 206.8, 181.0, 16.0, "[opiswady]", 0, L},
      {0, 224.4, 95.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Oczekiwany sposób realizacji reklamacji :"), 1, L},
      {8.0, 235.9, 181.0, 5.0, "[formazwrotu]", 0, L},
      {0, 241.6, 95.0, 8.0, QT_TRANSLATE_NOOP("TComplaintDocument", "Forma reklamacji :"), 1, L},
      {8.0, 252.8, 181.0, 5.0, "[formareklamacji]", 0, L},
  };
  TReportDocument doc;
  TReportPage page;
  for (const Item& item : items) {
    TReportBox box;
    box.left = item.left, box.top = item.top, box.width = item.width, box.height = item.height;
    // A text starting with '[' is a bare variable and skips translation. Every other text is
    // translated first, so the translated string still carries its bracketed names for
    // ExpandVariables.
    box.text = ExpandVariables(item.text[0] == '[' ? std::string(item.text)
                                                   : platform::translate("TComplaintDocument", item.text),
                               variable);
    box.font = item.style == 2 ? title : item.style == 1 ? heading : value;
    box.align = item.align;
    // The title and headings are centred vertically; value lines are not.
    box.verticalCenter = item.style != 0;
    page.boxes.push_back(std::move(box));
  }
  doc.pages.push_back(std::move(page));
  return doc;
}

std::string ReportTemplatePath(const std::string& programFolder, const std::string& languageCode) {
  std::string folder = programFolder;
  // A folder without a trailing '/' gets one; an empty folder gives a relative path starting with
  // "raport/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "raport/" + languageCode + "/specyfikacja.fr3";
}

}  // namespace zunar::documents
