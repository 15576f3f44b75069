#include "core/product/order_dialog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/catalogue/value_routines.h"
#include "core/product/panel_style_sheets.h"
#include "core/product/product_calls.h"
#include "unit/product/product_test_support.h"

namespace zunar::product {
namespace {

TEST(OrderQuantity, MultipleRule) {
  struct Case {
    double typed;
    int krotka;
    double after;
    bool hint;  // confirming the value after the rule shows the hint
  };
  const Case cases[] = {
      {4, 6, 6, false},  {8, 6, 8, true},   {12, 6, 12, false}, {6.5, 6, 6.5, false},
      {0, 1, 1, false},  {0, 0, 1, false},  {2.5, 1, 2.5, false}, {0.25, 1, 0.25, false},
      {5.99, 6, 6, false}, {13, 6, 13, true},
  };
  for (const Case& c : cases) {
    const double after = ApplyQuantityRule(c.typed, c.krotka);
    EXPECT_EQ(after, c.after) << c.typed << " x" << c.krotka;
    EXPECT_EQ(MultipleHint(after, c.krotka).has_value(), c.hint) << c.typed << " x" << c.krotka;
  }
  EXPECT_EQ(MultipleHint(8, 6).value_or(""), "Zmień ilość na wielokrotność 6");
  EXPECT_EQ(MultipleHintTitle(), "Informacja");
  EXPECT_EQ(QuantityText(6, 0), "6");
  EXPECT_EQ(QuantityText(1, 2), "1.00");
  EXPECT_EQ(QuantityText(2.5, 3), "2.500");
}

TEST(OrderCalculator, MarginAndMarkup) {
  struct Case {
    int mode;
    double percent, cena_n;
    int vat;
    const char* net;
    const char* gross;
    double usedPercent;
  };
  const Case cases[] = {
      {0, 25, 75, 23, "100.00", "123.00", 25},   // margin
      {1, 25, 75, 23, "93.75", "115.31", 25},    // markup
      {0, 100, 80, 0, "100.00", "100.00", 20},   // a margin of 100 is reset to 20
      {0, 150, 80, 0, "100.00", "100.00", 20},
      {0, 0.5, 80, 0, "100.00", "100.00", 20},
      {0, 99, 1, 0, "100.00", "100.00", 99},
      {1, 1001, 100, 0, "120.00", "120.00", 20},  // markup above 1000 reset
      {1, 1000, 10, 10, "110.00", "121.00", 1000},
      {1, 20, 0, 23, "0.00", "0.00", 20},         // no price: nothing to compute
      {0, 20, -5, 23, "0.00", "0.00", 20},
  };
  for (const Case& c : cases) {
    const TCalcResult r = Calc_Cena(c.mode, c.percent, c.cena_n, c.vat);
    EXPECT_EQ(CalcLabel(r.net, "PLN"), std::string(c.net) + " PLN") << c.mode << " " << c.percent;
    EXPECT_EQ(CalcLabel(r.gross, "PLN"), std::string(c.gross) + " PLN") << c.mode << " " << c.percent;
    EXPECT_EQ(r.percent, c.usedPercent);
    EXPECT_EQ(r.percentReset, c.usedPercent != c.percent);
  }
}

TEST(OrderWarehouses, ItemsDefaultAndF7) {
  MapLookups lookups;
  lookups.warehouses["01"] = catalogue::Toansi("Główny");
  lookups.warehouses["02"] = "Filia";
  lookups.warehouses["03"] = "Tylko podgląd";
  lookups.warehouses["04"] = "Też podgląd";
  const auto items = WarehouseItems(" 01, 03,04,02 ,,XX", {"03", "04"}, lookups);
  EXPECT_EQ(items, (std::vector<std::string>{"01//Główny//", "02//Filia//", "XX//BRAK DANYCH O MAGAZYNIE//"}));
  EXPECT_EQ(SplitWarehouseItem(items[0]).code, "01");
  EXPECT_EQ(SplitWarehouseItem(items[0]).name, "Główny");
  EXPECT_EQ(SplitWarehouseItem(items[2]).name, "BRAK DANYCH O MAGAZYNIE");
  EXPECT_EQ(WarehouseCodeOfItem(items[1]), "02");

  EXPECT_EQ(DefaultWarehouseItem(items, "02"), 1);
  EXPECT_EQ(DefaultWarehouseItem(items, ""), 0);
  EXPECT_EQ(DefaultWarehouseItem(items, "03"), 0);  // view-only, not in the list
  EXPECT_EQ(DefaultWarehouseItem({}, "01"), -1);
  EXPECT_EQ(NextWarehouseItem(0, 3), 1);
  EXPECT_EQ(NextWarehouseItem(2, 3), 0);
  EXPECT_EQ(NextWarehouseItem(-1, 3), 0);
  EXPECT_EQ(NextWarehouseItem(0, 0), -1);
}

TEST(OrderRequest, Zam2AndDocumentKind) {
  EXPECT_EQ(TypDok(false, 2), "0");
  EXPECT_EQ(TypDok(true, 2), "2");
  EXPECT_EQ(TypDok(true, -1), "0");
  EXPECT_EQ(DocumentKindItems(), (std::vector<std::string>{"Domyślny", "Faktura", "Paragon"}));
  EXPECT_EQ(app::ToWireJson(Zam2Members("02//Filia//", "pilne", true, "S1", "000123", "6", "1")),
            R"({"mg":"02","kom":"pilne","new":1,"ok":0,"sessionId":"S1","towary":{"uni":"000123","ilosc":"6","typdok":"1"}})");
  EXPECT_EQ(app::ToWireJson(Zam2Members("01//Główny//", "ignored", false, "", "000123", "1.50", "0")),
            R"({"mg":"01","kom":"","new":0,"ok":0,"sessionId":"","towary":{"uni":"000123","ilosc":"1.50","typdok":"0"}})");
}

TEST(Availability, IsOrNot) {
  EXPECT_EQ(app::ToWireJson(IsOrNotMembers("000123", "01,02")), R"({"towar":"000123","mglist":"01,02"})");
  struct Case {
    int status;
    const char* body;
    bool available;
  };
  const Case cases[] = {
      {200, R"({"ISORNOT":true,"ilosc":3})", true},
      {200, R"({"ISORNOT":true,"ilosc":"0.5"})", true},
      {200, R"({"ISORNOT":true,"ilosc":0})", false},
      {200, R"({"ISORNOT":false,"ilosc":3})", false},
      {200, R"({"ISORNOT":"true","ilosc":3})", false},
      {200, R"({})", false},
      {200, "nothing", false},
      {404, R"({"ISORNOT":true,"ilosc":3})", false},
      {500, R"({"ISORNOT":true,"ilosc":3})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOrNotResult(c.status, app::ParseJsonObject(c.body)), c.available) << c.body;
}

TEST(OrderRequest, Zam2AnswerRefusals) {
  struct Case {
    int status;
    const char* body;
    bool failed, refused;
    std::string komunikat;
  };
  const Case cases[] = {
      {200, R"({"ZAM2":true,"komunikat":"Towar dodano do zamówienia ZAM/1."})", false, false, ""},
      {200, R"({"ZAM2":false,"komunikat":"Zmień ilość na wielokrotność 4"})", false, true,
       "Zmień ilość na wielokrotność 4"},
      {200, R"({"ZAM2":false})", false, true, ""},
      // Any other object is an answer; the reloaded basket shows what became of the order.
      {200, R"({"ZAM2":"true","komunikat":" Nieznany towar. "})", false, false, ""},
      {200, R"({"komunikat":"?"})", false, false, ""},
      {200, R"({"sessionId":"s1"})", false, false, ""},
      {200, R"({})", false, false, ""},
      {200, "nothing", false, false, ""},
      // A refusal status is a refusal whatever the body says.
      {403, R"({"ZAM2":false,"komunikat":" Konto klienta jest zablokowane. "})", false, true,
       "Konto klienta jest zablokowane."},
      {429, R"({"ZAM2":true})", false, true, ""},
      {302, "", false, true, ""},
      {500, R"({"ZAM2":false,"komunikat":"x"})", true, false, ""},
  };
  for (const Case& c : cases) {
    const bool failed = c.status == 404 || c.status == 500;
    const TZamowResult r = ReadZam2Answer(c.status, failed, app::ParseJsonObject(c.body));
    EXPECT_EQ(r.failed, c.failed) << c.body;
    EXPECT_EQ(r.refused, c.refused) << c.body;
    EXPECT_EQ(r.komunikat, c.komunikat) << c.body;
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

catalogue::OfferRow Product() {
  catalogue::OfferRow row;
  row.NUMER = "000123";
  row.SYMBOLUTF = "AB-100";
  row.NAZWAUTF = "AMORTYZATOR";
  row.JM = "kpl";
  row.ILDEC = 0;
  return row;
}

const char* const kAnswer = R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{
  "id":"000123","currency":"","priceCatExclTax":100,"priceCatInclTax":123,"hasDeposit":1,
  "depositPriceExclTax":5,"depositPriceInclTax":6.15,"unit":"kpl","tax":"23",
  "stockInfoList":{"stockInfo":[
    {"warehouseId":"01","quantityShow":"12","priceExclTax":75,"priceInclTax":92.25,"quantityMultiplier":6,"viewOnly":"0"},
    {"warehouseId":"03","quantityShow":"4","priceExclTax":75,"priceInclTax":92.25,"quantityMultiplier":6,"viewOnly":"1"},
    {"warehouseId":"04","quantityShow":"1","priceExclTax":75,"priceInclTax":92.25,"quantityMultiplier":6,"viewOnly":"1"}]}}}}})";

const char* const kDialogBody = R"(<TABLE>
<TR>
<TD  class='head' >
Nazwa towaru
</TD>
</TR>
<TR>
<TD  class='model' >
AMORTYZATOR
</TD>
</TR>
<TR>
<TD  class='head' >
Symbol
</TD>
</TR>
<TR>
<TD  class='model' >
AB-100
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
<TR>
<TD  class='cena_n' >
Katalogowa
</TD>
<TD  class='cena_w' >
100.00 PLN
</TD>
<TD  class='cena_w' >
123.00 PLN
</TD>
</TR>
<TR>
<TD  class='cena_n' >
Klienta
</TD>
<TD  class='cena_w' >
&nbsp;&nbsp;
</TD>
<TD  class='cena_w' >
&nbsp;&nbsp;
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
Główny  [01]
</TD>
<TD  class='mg_w' >
12 kpl
</TD>
</TR>
<TR>
<TD  class='mg_nazwa' >
03
</TD>
<TD  class='mg_w' >
4 kpl
</TD>
</TR>
<TR>
<TD  class='mg_nazwa' >
04
</TD>
<TD  class='mg_w' >
1 kpl
</TD>
</TR>
</TABLE>
)";

TEST(OrderDialogView, PageAndStateFromTheAnswer) {
  MapLookups lookups;
  lookups.warehouses["01"] = catalogue::Toansi("Główny");
  const TProductInfo info = ParseProductInfo(app::ParseJsonObject(kAnswer)["getProductsInfoResponse"]["productInfoList"]["productInfo"]);
  TPanelAccount account;
  account.czykatalogowe = true;
  account.czyceny = false;
  account.defwaluta = "PLN";
  TZamFormState before;
  before.viewOnlymg = {"99"};
  TOrderDialogView v = BuildOrderDialogView(Product(), &info, account, lookups, before, views::ColorRoles());
  EXPECT_EQ(BodyLines(v.page), Lines(kDialogBody));
  EXPECT_EQ(v.page.fstyle, OrderDialogStyleSheet(views::ColorRoles()));
  EXPECT_EQ(v.state.walutka, "PLN");
  EXPECT_EQ(v.state.viewOnlymg, (std::vector<std::string>{"03", "04"}));
  EXPECT_EQ(v.state.cena_n, 75);
  EXPECT_EQ(v.state.cena_vat, 23);
  EXPECT_EQ(v.state.krotka, 6);
  EXPECT_EQ(v.state.decimals, 0);
  EXPECT_EQ(v.state.label_JM, "kpl");
  EXPECT_EQ(v.state.Label_kr, "Krotność [6]");
  // Two view-only warehouses in a row both leave the list.
  EXPECT_EQ(WarehouseItems("01,03,04", v.state.viewOnlymg, lookups), (std::vector<std::string>{"01//Główny//"}));

  account.czyceny = true;
  TOrderDialogView priced = BuildOrderDialogView(Product(), &info, account, lookups, before, views::ColorRoles());
  const auto body = BodyLines(priced.page);
  EXPECT_NE(std::find(body.begin(), body.end(), "75.00 PLN"), body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), "Kaucja"), body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), "6.15 PLN"), body.end());
}

TEST(OrderDialogView, WithoutAnAnswerNamesOnlyAndThePriceStays) {
  MapLookups lookups;
  TZamFormState before;
  before.cena_n = 12.5;
  before.krotka = 3;
  before.viewOnlymg = {"03"};
  TOrderDialogView v = BuildOrderDialogView(Product(), nullptr, TPanelAccount{}, lookups, before, views::ColorRoles());
  const auto body = BodyLines(v.page);
  const auto full = Lines(kDialogBody);
  EXPECT_EQ(body, std::vector<std::string>(full.begin(), full.begin() + 22));  // the names table
  EXPECT_EQ(v.state.cena_n, 12.5);
  EXPECT_EQ(v.state.krotka, 3);
  EXPECT_TRUE(v.state.viewOnlymg.empty());
}

}  // namespace
}  // namespace zunar::product
