#include "core/documents/availability_page.h"

#include <gtest/gtest.h>

#include "core/views/style_sheets.h"
#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

std::vector<std::string> Rows(const views::THTmlPage& page) {
  std::vector<std::string> rows;
  for (const std::string& line : page.fbody) {
    if (line.rfind("<TR", 0) == 0) rows.push_back(line);
  }
  return rows;
}

TEST(AvailabilityPage, OneItemObject) {
  const auto answer = app::ParseJsonObject(R"({"NFO":true,"sessionId":"S","getOrderStockInfoResponse":{
      "itemsCount":1,"items":{"item":{"productReference":"AB-100","productName":"ŁOŻYSKO","quantity":"2",
      "quantityInStock":"5","unit":"szt","stockInfo":"dostępny od ręki"}}}})");
  testing::DebugCapture debug;
  const views::THTmlPage page = BuildAvailabilityPage(answer, views::ColorRoles());
  const std::vector<std::string> expected = {
      "</HEAD><BODY>", "<TABLE class='poz'>", "<TR>",
      "<TH  class='symbol_n' >", "Symbol", "</TH>",
      "<TH  class='nazwa_n' >", "<P>", "Nazwa</P>", "</TH>",
      "<TH  class='ilosc_n' >", "Zam.", "</TH>",
      "<TH  class='ilosc_n' >", "Blok.", "</TH>",
      "<TH  class='vat_n' >", "Jm", "</TH>",
      "<TH  class='typ_n' >", "Dostępność w czasie", "</TH>",
      "</TR>",
      "<TR class='poz0'>",
      "<TD  class='symbol_w' >", "AB-100", "</TD>",
      "<TD  class='nazwa_w' >", "ŁOŻYSKO", "</TD>",
      "<TD  class='ilosc_w' >", "2", "</TD>",
      "<TD  class='ilosc_w' >", "5", "</TD>",
      "<TD  class='vat_w' >", "szt", "</TD>",
      "<TD  class='cena_w' >", "dostępny od ręki", "</TD>",
      "</TR>", "</TABLE>"};
  EXPECT_EQ(page.fbody, expected);
  EXPECT_TRUE(debug.Messages().empty());
}

TEST(AvailabilityPage, ItemCounts) {
  struct Case {
    const char* response;
    std::vector<std::string> rows;
    std::vector<std::string> debug;
  };
  const Case cases[] = {
      {R"({"itemsCount":2,"items":{"item":[{"productReference":"A"},{"productReference":"B"}]}})",
       {"<TR>", "<TR class='poz0'>", "<TR class='poz1'>"}, {"tr.poz0", "tr.poz1"}},
      {R"({"itemsCount":2,"items":{"item":[{"productReference":"A"},{"productReference":"B"},{"x":1}]}})",
       {"<TR>", "<TR class='poz0'>", "<TR class='poz1'>"}, {"tr.poz0", "tr.poz1"}},
      {R"({"itemsCount":3,"items":{"item":[{"productReference":"A"}]}})", {"<TR>", "<TR class='poz0'>"}, {"tr.poz0"}},
      {R"({"itemsCount":0,"items":{"item":{"productReference":"A"}}})", {"<TR>"}, {}},
      {R"({"itemsCount":-1})", {"<TR>"}, {}},
      {R"({"itemsCount":2,"items":{"item":{"productReference":"A"}}})", {"<TR>"}, {}},
      {R"({})", {"<TR>"}, {}},
  };
  for (const Case& c : cases) {
    testing::DebugCapture debug;
    app::Json answer = app::Json::object();
    answer["getOrderStockInfoResponse"] = app::ParseJsonObject(c.response);
    const views::THTmlPage page = BuildAvailabilityPage(answer, views::ColorRoles());
    EXPECT_EQ(Rows(page), c.rows) << c.response;
    EXPECT_EQ(debug.Messages(), c.debug) << c.response;
  }
}

TEST(AvailabilityPage, StyleSheetDiffersInItsCellLines) {
  views::ColorRoles roles;
  roles.border = views::RGB(0x22, 0x22, 0x22);
  const auto list = views::ListStyleSheet(roles);
  const auto sheet = AvailabilityStyleSheet(roles);
  ASSERT_EQ(sheet.size(), list.size());
  const std::pair<int, std::string> changed[] = {
      {9, "td.symbol_w { height : 16px ; width: 90px; align:left;  text-align:left; padding-right:  25px ; border: 1px solid #222222;}"},
      {10, "td.nazwa_w { height : 16px ; align:left; width: 200px; text-align:left; padding-right:  25px ;border: 1px solid #222222;}"},
      {11, "td.ilosc_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ; border: 1px solid #222222;}"},
      {12, "td.vat_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ;border: 1px solid #222222;}"},
      {13, "td.typ_w { height : 16px ;align:center; width: 40px; text-align:center; padding-right:  5px ; border:1px solid #222222;}"},
      {14, "td.akcja_w { height : 16px ;align:left; text-align:center;border: 1px solid;#222222;}"},
      {15, "td.akcja_wk { width: 200px; align:left; text-align:right;}"},
      {33, "input.butnwk {height :25 px; width: 60px; clear: both; align:left; font-size : 11px;}"},
  };
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const auto it = std::find_if(std::begin(changed), std::end(changed), [&](const auto& c) { return c.first == line; });
    EXPECT_EQ(sheet[i], it == std::end(changed) ? list[i] : it->second) << "line " << line;
  }
  EXPECT_EQ(AvailabilityCaption(), " Informacji o dostępności pozycji zamówienia ");
}

}  // namespace
}  // namespace zunar::documents
