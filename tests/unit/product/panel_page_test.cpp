#include "core/product/panel_page.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"
#include "core/product/panel_style_sheets.h"
#include "unit/product/product_test_support.h"

namespace zunar::product {
namespace {

using catalogue::OfferRow;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

views::ColorRoles Roles() {
  views::ColorRoles roles;
  roles.panel = views::RGB(0x12, 0x34, 0x56);
  roles.buttonFace = views::RGB(0xAB, 0xCD, 0xEF);
  return roles;
}

OfferRow Product() {
  OfferRow row;
  row.recno = 7;
  row.NUMER = "000123";
  row.SYMBOL = "AB-100";
  row.SYMBOLUTF = "AB-100";
  row.NAZWA = catalogue::Toansi("AMORTYZATOR PRZÓD");
  row.NAZWAUTF = "AMORTYZATOR PRZÓD";
  row.S2 = "XS-1";
  row.GRUPA = "AMO";
  row.GR2 = "G2";
  row.GR3 = "G3";
  row.PHOTO = true;
  row.OTOW = true;
  row.TECIDD = "101";
  row.TECNUM = "313 410";
  return row;
}

TPanelAccount FullAccount() {
  TPanelAccount a;
  a.czykatalogowe = true;
  a.czyceny = true;
  a.allmg = true;
  a.defwaluta = "PLN";
  a.dispGr2 = a.dispGr3 = a.termDispSymbA = true;
  return a;
}

MapLookups Catalogue() {
  MapLookups l;
  l.groups["AMO"] = catalogue::Toansi("Amortyzatory");
  l.warehouses["01"] = catalogue::Toansi("Magazyn Główny");
  std::string stored = "OE 123";
  stored.resize(25, ' ');
  l.symbols["000123"] = {{catalogue::GronsfeldEncipher(stored, catalogue::PriceKey()), "BOSCH"}};
  l.vehicleLinks["000123"] = 3;
  return l;
}

const char* const kFullAnswer = R"({"sessionId":"S2","getProductsInfoResponse":{"productInfoList":{"productInfo":{
  "id":"000123","currency":"EUR","priceCatExclTax":100,"priceCatInclTax":123,"hasDeposit":1,
  "depositPriceExclTax":"10.5","depositPriceInclTax":12.915,"unit":"szt","tax":"23",
  "stockInfoList":{"stockInfo":[
    {"warehouseId":"01","quantityShow":"> 10","quantity":12,"priceExclTax":80.12345,"priceInclTax":98.55,
     "quantityMultiplier":6,"viewOnly":"0",
     "externalStockInfo":{"warehouseShow":"Dostawca","deliveryTimeShow":"48h","quantityShow":"5"}},
    {"warehouseId":"ZZ","quantityShow":"0","quantity":0,"priceExclTax":80,"priceInclTax":98.4,
     "quantityMultiplier":6,"viewOnly":"1"}]}}}}})";

TProductInfo Info(const std::string& json) {
  const TDos2Result r = ReadDos2Answer(200, app::ParseJsonObject(json));
  EXPECT_TRUE(r.info.has_value());
  return r.info.value_or(TProductInfo{});
}

const char* const kNamesPart = R"(<TABLE>
<TR>
<TD  class='head' >
Nazwa towaru
</TD>
</TR>
<TR>
<TD  class='model' >
AMORTYZATOR PRZÓD
</TD>
</TR>
<TR>
<TD  class='head' >
Symbole
</TD>
</TR>
<TR>
<TD  class='model' >
AB-100
</TD>
</TR>
<TR>
<TD  class='model' >
XS-1
</TD>
</TR>
<TR>
<TD  class='head' >
Grupy
</TD>
</TR>
<TR>
<TD  class='model' >
Amortyzatory [AMO]
</TD>
</TR>
<TR>
<TD  class='model' >
G2
</TD>
</TR>
<TR>
<TD  class='model' >
G3
</TD>
</TR>
</TABLE>
)";

const char* const kFullRest = R"(<TABLE>
<TR>
<TD  class='head' >
Ceny
</TD>
<TD  class='headceny' >
Netto
</TD>
<TD  class='headceny' >
Brutto
</TD>
</TR>
<TR>
<TD  class='cena_n' >
Katalogowa
</TD>
<TD  class='cena_w' >
100.00 EUR
</TD>
<TD  class='cena_w' >
123.00 EUR
</TD>
</TR>
<TR>
<TD  class='cena_n' >
Klienta
</TD>
<TD  class='cena_w' >
80.12 EUR
</TD>
<TD  class='cena_w' >
98.55 EUR
</TD>
</TR>
<TR>
<TD  class='cena_n' >
Kaucja
</TD>
<TD  class='cena_w' >
10.50 EUR
</TD>
<TD  class='cena_w' >
12.92 EUR
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='head' >
Stany magazynowe
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='mg_nazwa' >
Magazyn Główny  [01]
</TD>
<TD  class='mg_w' >
&gt; 10 szt
</TD>
</TR>
<TR>
<TD  class='mg_nazwa' >
ZZ
</TD>
<TD  class='mg_w' >
0 szt
</TD>
</TR>
<TR>
<TD  class='mg_nazwa' >
Dostawca 48h
</TD>
<TD  class='mg_w' >
5 szt
</TD>
</TR>
</TABLE>
<DIV class='to_right'>
<A HREF='ACT:GETDOSALL//'>Wszystkie magazyny &nbsp</A>
</DIV>
<TABLE>
<TR>
<TD  class='head' colspan='2' >
Parametry
</TD>
</TR>
<TR>
<TD  class='par_nazwa' >
Vat
</TD>
<TD  class='par_w' >
23 %
</TD>
</TR>
<TR>
<TD  class='par_nazwa' >
Krotność
</TD>
<TD  class='par_w' >
6
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='head' >
Symbole oryginałów
</TD>
</TR>
<TR>
<TD  class='model' >
OE 123 [ BOSCH ]
</TD>
</TR>
</TABLE>
)";

TEST(FilledPanel, WholePageOfAKnownProduct) {
  MapLookups lookups = Catalogue();
  const TProductInfo info = Info(kFullAnswer);
  TPanelPage p = BuildFilledPanel(Product(), &info, FullAccount(), lookups, true, 1, Roles());
  EXPECT_EQ(BodyLines(p.page), Lines(std::string(kNamesPart) + kFullRest));
  EXPECT_EQ(p.page.fstyle, FilledPanelStyleSheet(Roles()));
  EXPECT_EQ(p.krotnosc, 6);
  TPanelButtons expected;
  expected.complaint = expected.photo = expected.description = expected.tecdoc = expected.vehicleLinks = true;
  EXPECT_EQ(p.buttons, expected);
  EXPECT_EQ(p.log, (std::vector<std::string>{"select count(*) from towmod where towmod.towar = '000123' limit 1"}));
}

TEST(FilledPanel, WithoutAnAnswerOnlyTheNamesAndNoButtons) {
  MapLookups lookups = Catalogue();
  TPanelPage p = BuildFilledPanel(Product(), nullptr, FullAccount(), lookups, true, 4, Roles());
  EXPECT_EQ(BodyLines(p.page), Lines(kNamesPart));
  EXPECT_EQ(p.buttons, TPanelButtons{});
  EXPECT_EQ(p.krotnosc, 4);
  EXPECT_TRUE(lookups.asked.empty());
}

// The body lines between the stock header and the parameters, for the variations below.
std::vector<std::string> Slice(const std::vector<std::string>& body, const std::string& from, const std::string& to) {
  auto begin = std::find(body.begin(), body.end(), from);
  auto end = std::find(begin, body.end(), to);
  return {begin, end};
}

TEST(FilledPanel, Variations) {
  struct Case {
    const char* name;
    std::string answer;
    TPanelAccount account;
    int krotnosBefore;
    int krotnoscAfter;
    bool hasClientRow, hasDepositRow, hasKrotnoscRow, hasPrices;
  };
  TPanelAccount noPrices = FullAccount();
  noPrices.czyceny = false;
  const std::string stockless =
      R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1","tax":"8","priceCatExclTax":1}}}})";
  const std::string zeroMultiple =
      R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1","tax":"8",
         "stockInfoList":{"stockInfo":{"warehouseId":"01","quantityMultiplier":0,"priceExclTax":5}}}}}})";
  const std::string unknown =
      R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"komunikat":"x"}}}})";
  const Case cases[] = {
      {"customer prices off keep the multiple", kFullAnswer, noPrices, 3, 3, false, false, true, true},
      {"no stock list: customer prices 0", stockless, FullAccount(), 1, 1, true, false, false, true},
      {"multiple 0 counts as 1", zeroMultiple, FullAccount(), 5, 1, true, false, false, true},
      {"no id: no prices and no stock", unknown, FullAccount(), 2, 2, false, false, true, false},
  };
  for (const Case& c : cases) {
    MapLookups lookups = Catalogue();
    const TProductInfo info = Info(c.answer);
    TPanelPage p = BuildFilledPanel(Product(), &info, c.account, lookups, false, c.krotnosBefore, Roles());
    const auto body = BodyLines(p.page);
    auto has = [&](const char* text) { return std::find(body.begin(), body.end(), text) != body.end(); };
    EXPECT_EQ(p.krotnosc, c.krotnoscAfter) << c.name;
    EXPECT_EQ(has("Klienta"), c.hasClientRow) << c.name;
    EXPECT_EQ(has("Kaucja"), c.hasDepositRow) << c.name;
    EXPECT_EQ(has("Krotność"), c.hasKrotnoscRow) << c.name;
    EXPECT_EQ(has("Ceny"), c.hasPrices) << c.name;
    EXPECT_EQ(has("Stany magazynowe"), c.hasPrices) << c.name;
    EXPECT_TRUE(has("Parametry")) << c.name;
    EXPECT_TRUE(p.buttons.complaint) << c.name;
    EXPECT_FALSE(p.buttons.vehicleLinks) << c.name;  // the vehicle tree is off
    EXPECT_TRUE(lookups.asked.empty()) << c.name;
  }
  MapLookups lookups = Catalogue();
  const TProductInfo info = Info(stockless);
  auto body = BodyLines(BuildFilledPanel(Product(), &info, FullAccount(), lookups, false, 1, Roles()).page);
  EXPECT_EQ(Slice(body, "Klienta", "</TR>"),
            (std::vector<std::string>{"Klienta", "</TD>", "<TD  class='cena_w' >", "0.00 PLN", "</TD>",
                                      "<TD  class='cena_w' >", "0.00 PLN", "</TD>"}));
}

TEST(FilledPanel, ASingleStockObjectReadsAsAnArrayOfOne) {
  const std::string single = R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1","unit":"kpl",
      "stockInfoList":{"stockInfo":{"warehouseId":"01","quantityShow":"3","quantityMultiplier":2,
      "externalStockInfo":{"warehouseShow":"{}","deliveryTimeShow":"7 dni","quantityShow":"1"}}}}}}})";
  const std::string array = R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1","unit":"kpl",
      "stockInfoList":{"stockInfo":[{"warehouseId":"01","quantityShow":"3","quantityMultiplier":2,
      "externalStockInfo":{"warehouseShow":"{}","deliveryTimeShow":"7 dni","quantityShow":"1"}}]}}}}})";
  MapLookups lookups = Catalogue();
  const TProductInfo a = Info(single), b = Info(array);
  TPanelPage pa = BuildFilledPanel(Product(), &a, FullAccount(), lookups, false, 1, Roles());
  TPanelPage pb = BuildFilledPanel(Product(), &b, FullAccount(), lookups, false, 1, Roles());
  const auto body = BodyLines(pa.page);
  EXPECT_EQ(body, BodyLines(pb.page));
  EXPECT_EQ(Slice(body, "Magazyn Główny  [01]", "</TABLE>"),
            (std::vector<std::string>{"Magazyn Główny  [01]", "</TD>", "<TD  class='mg_w' >", "3 kpl", "</TD>",
                                      "</TR>", "<TR>", "<TD  class='mg_nazwa' >", " 7 dni", "</TD>",
                                      "<TD  class='mg_w' >", "1 kpl", "</TD>", "</TR>"}));
  EXPECT_EQ(pa.krotnosc, 2);
}

TEST(FilledPanel, LocalPartWithoutOptionalFields) {
  OfferRow row = Product();
  row.S2.clear();
  row.GRUPA = "XYZ";  // not in ngrtow.dbf: the bare symbol
  TPanelAccount account = FullAccount();
  account.dispGr2 = false;
  account.dispGr3 = false;
  MapLookups lookups = Catalogue();
  const auto body = BodyLines(BuildFilledPanel(row, nullptr, account, lookups, false, 1, Roles()).page);
  EXPECT_EQ(Slice(body, "Symbole", "</TABLE>"),
            (std::vector<std::string>{"Symbole", "</TD>", "</TR>", "<TR>", "<TD  class='model' >", "AB-100", "</TD>",
                                      "</TR>", "<TR>", "<TD  class='head' >", "Grupy", "</TD>", "</TR>", "<TR>",
                                      "<TD  class='model' >", "XYZ", "</TD>", "</TR>"}));
}

TEST(PanelButtons, TecDocNeedsASupplierNumberAndAnArticle) {
  struct Case {
    const char* tecidd;
    const char* tecnum;
    bool enabled;
  };
  const Case cases[] = {
      {"101", "313 410", true}, {"BOS", "313 410", false}, {" 12 ", " 9 ", true},
      {"101", "   ", false},    {"", "313", false},        {"B1", "X", true},
  };
  for (const Case& c : cases) EXPECT_EQ(TecDocButtonEnabled(c.tecidd, c.tecnum), c.enabled) << c.tecidd;
}

TEST(PanelButtons, VehicleLinksFollowTheCount) {
  OfferRow row = Product();
  MapLookups lookups = Catalogue();
  lookups.vehicleLinks["000123"] = 0;
  const TProductInfo info = Info(kFullAnswer);
  EXPECT_FALSE(BuildFilledPanel(row, &info, FullAccount(), lookups, true, 1, Roles()).buttons.vehicleLinks);
  row.NUMER = "O'1";
  const TPanelPage p = BuildFilledPanel(row, &info, FullAccount(), lookups, true, 1, Roles());
  EXPECT_EQ(p.log.front(), "select count(*) from towmod where towmod.towar = 'O''1' limit 1");
}

const char* const kEmptyBody = R"(<TABLE>
<TR>
<TD  class='head' >
Nazwa towaru
</TD>
</TR>
<TR>
<TD  class='head' >
Symbole
</TD>
</TR>
<TR>
<TD  class='head' >
Grupy
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='head' >
Ceny
</TD>
<TD  class='headceny' >
Netto
</TD>
<TD  class='headceny' >
Brutto
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='head' >
Stany magazynowe
</TD>
</TR>
</TABLE>
<TABLE>
<TR>
<TD  class='head' colspan='2' >
Parametry
</TD>
</TR>
)";

TEST(EmptyPanel, HeadingsOnly) {
  views::THTmlPage without = BuildEmptyPanel(false, Roles());
  EXPECT_EQ(BodyLines(without), Lines(std::string(kEmptyBody) + "</TABLE>\n"));
  EXPECT_EQ(without.fstyle, EmptyPanelStyleSheet(Roles()));
  views::THTmlPage with = BuildEmptyPanel(true, Roles());
  EXPECT_EQ(BodyLines(with),
            Lines(std::string(kEmptyBody) + "<TR>\n<TD  class='head' >\nSymbole oryginałów\n</TD>\n</TR>\n</TABLE>\n"));
}

TEST(PanelStyleSheets, LinesAsWritten) {
  const std::string body =
      "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
      "border: none; border-collapse: collapse;clear: right; position: relative; float: left } ";
  const std::vector<std::string> common_head = {
      "<STYLE type=\"text/css\">",
      body,
      "p.nazwa {text-align:left;font-size: 12px;padding-left:3px; color: black}",
      "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
      "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: bolder; padding-left:3px; color: blue}",
      "td {height: 22px }",
  };
  const std::string toRight = "div.to_right { text-align:right; margin-right:5xp ; margin-top:5px ; margin-bottom:5px;})";
  const std::string marka = "td.marka { width: 10%; text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string model = "td.model { width: 30%; text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string cenaW35 = "td.cena_w { align:right; width: 35%; text-align:right; padding-right:  25px ;font-size: 12px;font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string cenaW30 = "td.cena_w { align:right; width: 30%; text-align:right; padding-right:  25px ;font-size: 12px;font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string cenaN = "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: 12px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string cenaNDialog = "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: 12px;border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }";
  const std::vector<std::string> tail = {
      "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.mg_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.par_nazwa { text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.par_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.typ { width: 30%; text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}",
  };
  auto head = [](const std::string& c, bool dialog) {
    return "td.head { background-color: " + c +
           (dialog ? ";text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}"
                   : ";text-align:left;font-size: 12px;;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}");
  };
  auto headceny = [](const std::string& c) {
    return "td.headceny { align:right; width: 30%;background-color: " + c +
           ";text-align:center;border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }";
  };
  auto sheet = [&](bool withToRight, const std::string& cenaW, const std::string& cenaNLine, const std::string& c,
                   bool dialog) {
    std::vector<std::string> s = common_head;
    if (withToRight) s.push_back(toRight);
    s.push_back(marka);
    s.push_back(model);
    s.push_back(cenaW);
    s.push_back(cenaNLine);
    s.insert(s.end(), tail.begin(), tail.end());
    s.push_back(head(c, dialog));
    s.push_back(headceny(c));
    s.push_back("</STYLE>");
    return s;
  };
  EXPECT_EQ(FilledPanelStyleSheet(Roles()), sheet(true, cenaW35, cenaN, "#123456", false));
  EXPECT_EQ(EmptyPanelStyleSheet(Roles()), sheet(false, cenaW30, cenaN, "#ABCDEF", false));
  EXPECT_EQ(OrderDialogStyleSheet(Roles()), sheet(false, cenaW30, cenaNDialog, "#ABCDEF", true));
}

}  // namespace
}  // namespace zunar::product
