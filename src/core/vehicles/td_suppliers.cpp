/*
 * Builds the supplier list of a category as "//"-joined text lines and renders it as HTML action
 * links. SupplierLinesOfKind emits one heading line per part kind and one line per supplier. Each
 * supplier line carries a sort key that puts suppliers with offer hits first. RegroupSupplierLines
 * re-sorts each run of supplier lines by that key, keeping the run under its heading.
 * BuildSuppliersPage then pairs each supplier line with the most recent heading to build its link,
 * so suppliers must follow their heading line.
 */
#include "core/vehicles/td_suppliers.h"

#include "core/catalogue/value_routines.h"
#include "core/vehicles/td_text.h"
#include "core/vehicles/td_vehicle.h"
#include "core/views/html_format.h"
#include "platform/translate.h"

namespace zunar::vehicles {

namespace {

// Splits on "//": for "#//12//Name//", field 0 is "#", field 1 "12" and field 2 "Name".
std::string Field(const std::string& line, std::size_t i) { return std::string(FieldOf(line, "//", i)); }

}  // namespace

// "A$B$" gives A and B, because the loop stops at the end and a trailing "$" adds nothing. "A$$B"
// keeps an empty middle part, and "" gives no parts at all.
std::vector<std::string> SplitArticleList(const std::string& joined) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < joined.size()) {
    const auto at = joined.find('$', start);
    parts.push_back(joined.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 1;
  }
  return parts;
}

std::vector<std::string> SupplierLinesOfKind(const std::string& kindNumber, const std::string& kindName852,
                                             TTDOnLineTable& suppliers, const TdCountHits& countHits) {
  std::vector<std::string> lines;
  // The table is sorted on column 1, the supplier name, even when it turns out to be empty.
  suppliers.Sort(1);
  if (suppliers.RowCount() == 0) return lines;
  lines.push_back("#//" + kindNumber + "//" + catalogue::CP852toWin1250(kindName852) + "//");
  for (suppliers.MoveFirst(); !suppliers.Eof(); suppliers.Next()) {
    const std::string dlnr = suppliers.FieldAsString(0);
    const std::string name = catalogue::CP852toWin1250(suppliers.FieldAsString(1));
    // Column 3 holds the supplier's "$"-joined article numbers. With no counter callback, every
    // supplier gets 0 hits and therefore the "1" key.
    const int hits = countHits ? countHits(dlnr, SplitArticleList(suppliers.FieldAsString(3))) : 0;
    // The sort key is a digit followed by the name, so a supplier with hits ("0Xyz") sorts before
    // one without ("1Abc").
    lines.push_back("@//" + dlnr + "//" + name + "//" + suppliers.FieldAsString(2) + "//" + (hits > 0 ? "0" : "1") +
                    name + "//");
  }
  return lines;
}

std::vector<std::string> RegroupSupplierLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string group;
  // Turns each run of consecutive supplier lines, joined with newlines, into a table and sorts it
  // on column 4, the sort key. For example, "#A", a "1Zed" line, a "0Abc" line, "#B" become "#A",
  // the 0Abc line, the 1Zed line, "#B".
  auto flush = [&] {
    if (group.empty()) return;
    TTDOnLineTable table = TTDOnLineTable::CreateFromRaw("//", group);
    table.Sort(4);
    for (const std::string& line : table.Results()) out.push_back(line);
    group.clear();
  };
  for (const std::string& line : lines) {
    if (line.rfind("@//", 0) == 0) {
      group += line + "\n";
    } else {
      // Any line that is not a supplier line first flushes the pending run, then passes through in
      // place.
      flush();
      out.push_back(line);
    }
  }
  // This final flush sorts the run that follows the last heading.
  flush();
  return out;
}

views::THTmlPage BuildSuppliersPage(const std::vector<std::string>& lines, const views::ColorRoles& roles) {
  views::THTmlPage page;
  TdStyleBegin(page);
  page.fstyle.push_back("td.head { background-color: " + views::ColorToHtml(roles.buttonFace) +
                        ";text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;"
                        "border-bottom-style:solid;}");
  page.fstyle.push_back("td.cena_n { align:right; text-align:left;padding-left:5px;font-size: 12px; border-width:1px;"
                        "border-color:#d3d7df;border-bottom-style:solid;}");
  page.fstyle.push_back("td.cena_w { align:right; text-align:right; padding-right:  5px ;font-size: 12px;"
                        "font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  page.fstyle.push_back("a:link {text-decoration: none}");
  page.fstyle.push_back("a:visited {text-decoration: none}");
  page.fstyle.push_back("a:active {text-decoration: none}");
  page.fstyle.push_back("a:hover {font-weight:bold;}");
  page.fstyle.push_back("tr.yes{background-color: " + views::ColorToHtml(views::RGB(0xBC, 0xEE, 0x8A)) + " }");
  TdStyleEnd(page);
  page.TableBegin("");
  // Supplier links take the number and name of the last heading seen, so a supplier line that
  // comes before any heading gets empty parts.
  std::string kind;  // the heading above the supplier lines
  for (const std::string& line : lines) {
    if (line.rfind("#//", 0) == 0) {
      kind = line;
      const std::string number = Field(line, 1), name = TdUtf(Field(line, 2));
      page.TR("");
      page.TD("td.head");
      page.HREF(name + platform::translate("TdSuppliers", " [Wszyscy producenci]"),
                "ACT:GET_PARTS//" + number + "//" + name + "//");
      page.TDEnd();
      page.TD("td.head");
      page.RawText("&nbsp;&nbsp;");
      page.TDEnd();
      page.TREnd();
      continue;
    }
    // Lines that are neither a heading nor a supplier line produce nothing on the page.
    if (line.rfind("@//", 0) != 0) continue;
    const std::string dlnr = Field(line, 1), name = TdUtf(Field(line, 2)), count = Field(line, 3);
    // The row is highlighted when the sort key starts with "0", meaning the supplier has an
    // article in the offer.
    page.TR(Field(line, 4).rfind('0', 0) == 0 ? "tr.yes" : "");
    page.TD("td.cena_n");
    page.HREF(name, "ACT:GET_PARTS_PER_DLNR//" + Field(kind, 1) + "//" + dlnr + "//" + TdUtf(Field(kind, 2)) + "//" +
                        count + "//");
    page.TDEnd();
    page.TD("td.cena_w");
    page.RawText("&nbsp;&nbsp;");
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  return page;
}

}  // namespace zunar::vehicles
