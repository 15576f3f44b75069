#include "core/documents/report_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zunar::documents {
namespace {

bool Has(const TReportPage& page, const std::string& text) {
  for (const auto& b : page.boxes)
    if (b.text == text) return true;
  return false;
}

TEST(ReportLayout, TemplateStatementsAndErrors) {
  std::string error;
  auto t = ParseReportTemplate("; comment\npage 210 297 10\ndataset D\ntext 0 0 100 10 Tahoma 12 bold center A\\nB\n"
                               "table 20 5\ncolumn 40 left SYMBOLUTF Symbol\ncolumn 20 right WN Wartość\n"
                               "total right Razem: [SUM:WN] [waluta]\nfooter Strona [PAGE] z [PAGES]\n",
                               &error);
  ASSERT_TRUE(t) << error;
  EXPECT_EQ(t->dataset, "D");
  ASSERT_EQ(t->texts.size(), 1u);
  EXPECT_EQ(t->texts[0].text, "A\nB");
  EXPECT_TRUE(t->texts[0].font.bold);
  ASSERT_EQ(t->columns.size(), 2u);
  EXPECT_EQ(t->columns[1].caption, "Wartość");
  for (const char* bad : {"column 10 left X Y\nbogus 1", "column -3 left X Y", "column 10 middle X Y",
                          "page 10 10 10\ncolumn 10 left X Y", "text 1 2 3\ncolumn 10 left X Y", ""}) {
    EXPECT_FALSE(ParseReportTemplate(bad, &error)) << bad;
  }
}

TEST(ReportLayout, RowsFlowOverPagesWithHeadsTotalsAndFooter) {
  auto t = ParseReportTemplate("table 20 10\ncolumn 40 left A A\ncolumn 20 right B B\n"
                               "text 0 0 100 10 Arial 9 normal left Nr [doknumer]\n"
                               "total right Razem [SUM:B] [waluta]\nfooter [PAGE]/[PAGES]\n");
  ASSERT_TRUE(t);
  TReportData data;
  data.rowCount = 40;
  data.field = [](std::size_t row, const std::string& f) { return f == "A" ? "r" + std::to_string(row) : "1,5"; };
  data.variable = [](const std::string& name) { return name == "doknumer" ? "WZ/1" : name == "waluta" ? "zł" : ""; };
  const TReportDocument doc = LayOutReport(*t, data);
  // 277 mm of area, 10 mm footer: the first page has 23 rows after its heads at 20, the next 25.
  ASSERT_EQ(doc.pages.size(), 2u);
  EXPECT_TRUE(Has(doc.pages[0], "Nr WZ/1"));
  EXPECT_FALSE(Has(doc.pages[1], "Nr WZ/1"));
  EXPECT_TRUE(Has(doc.pages[0], "r0"));
  EXPECT_TRUE(Has(doc.pages[0], "r22"));
  EXPECT_FALSE(Has(doc.pages[0], "r23"));
  EXPECT_TRUE(Has(doc.pages[1], "r23"));
  EXPECT_TRUE(Has(doc.pages[1], "r39"));
  EXPECT_TRUE(Has(doc.pages[1], "A"));  // heads again
  EXPECT_TRUE(Has(doc.pages[1], "Razem 60.00 zł"));
  EXPECT_TRUE(Has(doc.pages[0], "1/2"));
  EXPECT_TRUE(Has(doc.pages[1], "2/2"));
  for (const auto& page : doc.pages)
    for (const auto& b : page.boxes) EXPECT_LE(b.top + b.height, 277.0 + 1e-9) << b.text;

  // No rows: one page with the heads and a zero total.
  data.rowCount = 0;
  const TReportDocument empty = LayOutReport(*t, data);
  ASSERT_EQ(empty.pages.size(), 1u);
  EXPECT_TRUE(Has(empty.pages[0], "Razem 0.00 zł"));
}

TEST(ReportLayout, ComplaintDocument) {
  const TReportDocument doc = LayOutComplaintDocument([](const std::string& name) -> std::string {
    if (name == "nrseryjny") return "";
    if (name == "nazwarekl") return "AUTO-SERWIS ";
    return "<" + name + ">";
  });
  ASSERT_EQ(doc.pages.size(), 1u);
  const TReportPage& page = doc.pages[0];
  EXPECT_TRUE(Has(page, "Data : <data>\nNumer reklamacji : <numer>/<mg>"));
  EXPECT_TRUE(Has(page, "Nr seryjny : "));
  EXPECT_TRUE(Has(page, "AUTO-SERWIS "));
  EXPECT_TRUE(Has(page, "Nr. silnika : <nrsilnika>"));
  EXPECT_EQ(page.boxes.size(), 28u);
  EXPECT_EQ(page.boxes[1].font.family, "Tahoma");
  EXPECT_EQ(page.boxes[1].font.size, 22);
  EXPECT_TRUE(page.boxes[2].font.bold);
  EXPECT_EQ(page.boxes[0].align, BoxAlign::Right);
  EXPECT_DOUBLE_EQ(page.boxes.back().top, 252.8);
}

// The shipped templates read, one per language.
TEST(ReportLayout, ShippedTemplates) {
  for (const char* lang : {"PL", "EN", "CZ"}) {
    const std::string path = ReportTemplatePath(std::string(ZUNAR_SOURCE_DIR) + "/resources", lang);
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto t = ParseReportTemplate(text.str(), &error);
    ASSERT_TRUE(t) << lang << ": " << error;
    EXPECT_EQ(t->dataset, "frxDBDataset1");
    double width = 0;
    for (const auto& c : t->columns) width += c.width;
    EXPECT_LE(width, t->pageWidth - 2 * t->margin) << lang;
  }
  EXPECT_EQ(ReportTemplatePath("/opt/zunar/", "CZ"), "/opt/zunar/raport/CZ/specyfikacja.fr3");
}

}  // namespace
}  // namespace zunar::documents
