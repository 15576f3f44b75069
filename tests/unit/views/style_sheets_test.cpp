#include "core/views/style_sheets.h"

#include <gtest/gtest.h>

#include "core/views/html_page.h"

namespace zunar::views {
namespace {

// Each role its own colour, so a role put in the wrong place shows.
ColorRoles DistinctRoles() {
  ColorRoles roles;
  roles.labelText = RGB(0x11, 0x11, 0x11);
  roles.border = RGB(0x22, 0x22, 0x22);
  roles.panel = RGB(0x33, 0x33, 0x33);
  roles.buttonFace = RGB(0x44, 0x44, 0x44);
  roles.headerBand = RGB(0x55, 0x55, 0x55);
  return roles;
}

TEST(ListStyleSheet, LinesThatCarryColours) {
  const auto sheet = ListStyleSheet(DistinctRoles());
  ASSERT_EQ(sheet.size(), 41u);
  EXPECT_EQ(sheet.front(), "<STYLE type=\"text/css\">");
  EXPECT_EQ(sheet.back(), "</STYLE>");
  const std::pair<int, std::string> lines[] = {
      {2, "body { color:#111111;background-color: white;margin: 1px;padding: 0px; } "},
      {4, "table.doc { color: black; height:45px; border: 1px solid #111111  background-color: #555555 ;}"},
      {5, "table.poz { margin-top: 0px; float :left ;margin-top: 0px; border-top: 0px ; border-bottom: 1px solid #222222 ; border-left: 1px solid #222222 ;border-right : 1px solid #222222  ;}"},
      {9, "td.symbol_w { height : 17px ; width: 150px; align:left;  text-align:left; padding-right:  25px ; border: 1px solid #222222;}"},
      {13, "td.typ_w { height : 17px ;align:center; width: 40px; text-align:center; padding-right:  5px ; border:1px solid #222222;}"},
      {14, "td.akcja_w { height : 17px ;align:left; text-align:center;border: 1px solid;#222222;}"},
      {16, "td.akcja_pw { align:left; text-align:center; padding-right:  25px ; border-width:1px;background-color: #333333;border-color:#222222;border-bottom-style:solid;border-right-style:solid;}"},
      {17, "td.cena_w { height : 17px ; align:right; width: 10%; text-align:right; padding-right:  25px ; border: 1px solid #222222;}"},
      {23, "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid black ;border-bottom : 1px solid black; color:black; background-color: #444444 }"},
      {37, "tr.poz1{  height: 17px;font-size: 11px; color : black ;  background-color: #FFFBF0 }"},
      {38, "tr.head { background-color: #555555;text-align:left;font-size: 12px;padding-left:3px; }"},
      {39, "tr.colname { background-color: #555555; height: 32px; text-align:left;font-size: 12px;padding-left:3px; border-width:0px;border-color:#d3d7df;border-bottom-style:solid;}"},
      {40, "td.headceny { align:right; width: 30%;background-color: #444444;text-align:center;font-size: 13px;font-weight:bold; border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }"},
  };
  for (const auto& [number, text] : lines) EXPECT_EQ(sheet[number - 1], text) << "line " << number;
}

TEST(CardStyleSheet, TenLinesWithTheButtonFaceInTheLabelCells) {
  const auto sheet = CardStyleSheet(DistinctRoles());
  ASSERT_EQ(sheet.size(), 10u);
  EXPECT_EQ(sheet[5], "td {height: 22px }");
  EXPECT_EQ(sheet[8], "td.head { background-color: #444444;text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  EXPECT_EQ(sheet[9], "</STYLE>");
}

TEST(StyleSheets, ColoursFollowTheInstalledProvider) {
  SetColorRolesProvider([] {
    ColorRoles roles;
    roles.labelText = RGB(0x12, 0xAB, 0x05);
    return roles;
  });
  THTmlPage page;
  AppendStyleSheet(page, ListStyleSheet(CurrentColorRoles()));
  SetColorRolesProvider(nullptr);
  EXPECT_EQ(page.fstyle.size(), 41u);
  EXPECT_EQ(page.gethtml()[3], "body { color:#12AB05;background-color: white;margin: 1px;padding: 0px; } ");
  EXPECT_EQ(CurrentColorRoles().labelText, ColorRoles{}.labelText);
}

TEST(StyleSheets, PositionRowsAlternate) {
  EXPECT_EQ(PositionRowClass(0), "tr.poz0");
  EXPECT_EQ(PositionRowClass(1), "tr.poz1");
  EXPECT_EQ(PositionRowClass(2), "tr.poz0");
  EXPECT_EQ(ClassPart(PositionRowClass(1)), "poz1");
}

}  // namespace
}  // namespace zunar::views
