#include "core/documents/basket_page.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/catalogue/value_routines.h"
#include "core/documents/basket_text.h"
#include "core/views/style_sheets.h"
#include "platform/code_page.h"
#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Body(const views::THTmlPage& page) {
  return {page.fbody.begin() + 1, page.fbody.end()};
}

std::optional<std::string> Catalogue(const std::string& numer) {
  if (numer == "000001") return catalogue::Toansi("AMORTYZATOR PRZÓD");
  return std::nullopt;
}

const char* const kTwoPositions = R"({"LDO":true,"dokument":[
 {"magazyn":"01","numer":"ZAM/1/2026","unidok":"501","komentarz":"pilne","opis":"Zażółć","pozycja":[
   {"unitow":"000001","symbol":"AB-100","ilosc":"2","iloscbl":"1","netto":"10.005","brutto":"12.31","vat":"23","typdok":"F"},
   {"unitow":"000999","symbol":"XY","ilosc":3,"iloscbl":0,"netto":1.5,"brutto":1.85,"vat":"23","typdok":" "}]}]})";

const char* const kHeader = R"(<TABLE class='doc'>
<TR class='head'>
<TD  class='mg' >
NR : 
<Span class='wart'>
01</Span>
<Span class='wart'>
ZAM/1/2026</Span>
</TD>
<TD  class='kom' colspan='3' >
KOMENTARZ : pilne
</TD>
</TR>
<TR class='head'>
<TD  class='opis' colspan='3' >
OPIS : Zażółć
</TD>
<TD  class='akcja_wk' colspan='1' >
<DIV class='button'>
<FORM action='ACT:DO_DEL//501'>
<INPUT class='butnwk' type='submit' name='' value='Usuń' />
</FORM>
</DIV>
<DIV class='button'>
<FORM action='ACT:DO_OPIS//501//pilne//Zażółć//'>
<INPUT class='butnwk' type='submit' name='' value='Opis ' />
</FORM>
</DIV>
<DIV class='button'>
<FORM action='ACT:DO_WSTAWOK//501'>
<INPUT class='butnwk' type='submit' name='' value='Realizuj' />
</FORM>
</DIV>
<DIV class='button'>
<FORM action='ACT:DO_NFO//501'>
<INPUT class='butnwk' type='submit' name='' value='Dostępność' />
</FORM>
</DIV>
</TD>
</TR>
</TABLE>
<TABLE class='poz'>
<TR>
<TH  class='symbol_n' >
Symbol
</TH>
<TH  class='nazwa_n' >
<P>
Nazwa</P>
</TH>
<TH  class='ilosc_n' >
Zam.
</TH>
<TH  class='ilosc_n' >
Blok.
</TH>
<TH  class='vat_n' >
Vat
</TH>
<TH  class='cena_n' >
Cena Netto
</TH>
<TH  class='cena_n' >
Cena Brutto
</TH>
<TH  class='cena_n' >
Wartość Netto
</TH>
<TH  class='cena_n' >
Wartość Brutto
</TH>
<TH  class='typ_n' >
P/F
</TH>
<TH  class='akcja_n' >
&nbsp;&nbsp;
</TH>
</TR>
)";

// The two position rows and the total row; PRICES stands for the price cells of each variant.
std::string PositionsAndTotal(bool prices) {
  auto cell = [](const std::string& cls, const std::string& text) {
    return "<TD  class='" + cls + "' >\n" + text + "\n</TD>\n";
  };
  auto price = [&](const std::string& text) { return cell("cena_w", prices ? text : "&nbsp;&nbsp;"); };
  auto total = [&](const std::string& text) {
    return "<TH  class='cena_suma' >\n" + (prices ? text : std::string("&nbsp;&nbsp;")) + "\n</TH>\n";
  };
  return "<TR class='poz0'>\n" + cell("symbol_w", "AB-100") + cell("nazwa_w", "AMORTYZATOR PRZÓD") +
         cell("ilosc_w", "2") + cell("ilosc_w", "1") + cell("vat_w", "23") + price("10.005") + price("12.31") +
         price("20.01") + price("24.62") + cell("typ_w", "F") +
         "<TD  class='akcja_w' >\n<FORM action='ACT:POZ_DEL//501//000001//2//F//'>\n"
         "<INPUT class='butn' type='submit' name='' value='Usuń pozycje' />\n</FORM>\n</TD>\n</TR>\n"
         "<TR class='poz1'>\n" + cell("symbol_w", "XY") + cell("nazwa_w", "") + cell("ilosc_w", "3") +
         cell("ilosc_w", "0") + cell("vat_w", "23") + price("1.5") + price("1.85") + price("4.50") + price("5.55") +
         cell("typ_w", "-") +
         "<TD  class='akcja_w' >\n<FORM action='ACT:POZ_DEL//501//000999//3// //'>\n"
         "<INPUT class='butn' type='submit' name='' value='Usuń pozycje' />\n</FORM>\n</TD>\n</TR>\n"
         "<TR>\n<TH  class='symbol_n' >\n&nbsp;&nbsp;\n</TH>\n<TH  class='nazwa_n' >\n&nbsp;&nbsp;\n</TH>\n"
         "<TH  class='ilosc_n' >\n&nbsp;&nbsp;\n</TH>\n<TH  class='ilosc_n' >\n&nbsp;&nbsp;\n</TH>\n"
         "<TH  class='cena_suma' colspan='3' >\nRazem: \n</TH>\n" +
         total("24.51") + total("30.17") +
         "<TH  class='typ_n' >\n&nbsp;&nbsp;\n</TH>\n<TH  class='akcja_n' >\n&nbsp;&nbsp;\n</TH>\n</TR>\n</TABLE>\n";
}

TEST(BasketPage, DocumentWithTwoPositions) {
  for (const bool prices : {true, false}) {
    testing::DebugCapture debug;
    TBasketTables tables;
    const auto page = BuildBasketPage(app::ParseJsonObject(kTwoPositions), tables, Catalogue, prices, views::ColorRoles());
    ASSERT_TRUE(page);
    EXPECT_EQ(Body(page->page), Lines(kHeader + PositionsAndTotal(prices))) << prices;
    EXPECT_EQ(page->page.fstyle, views::ListStyleSheet(views::ColorRoles()));
    EXPECT_EQ(FormatMoney(page->sumaNetto), "24.51");
    EXPECT_EQ(debug.Messages(),
              (std::vector<std::string>{"GenBasket Start", "GenBasket AddDokument 0", "GenBasket AddPozycja 0",
                                        "BAZA_BASKET_NG.Append", "tr.poz0", "tr.poz1", "suma_netto24.51",
                                        "suma_brutto30.17"}));

    ASSERT_EQ(tables.BAZA_BASKET_NG.size(), 1u);
    const TBasketDocumentRow& doc = tables.BAZA_BASKET_NG[0];
    EXPECT_EQ(doc.MG, "01");
    EXPECT_EQ(doc.UNIDOK, "501");
    EXPECT_EQ(doc.OPIS, catalogue::Toansi("Zażółć"));
    ASSERT_EQ(tables.BAZA_BASKET.size(), 2u);
    EXPECT_EQ(tables.BAZA_BASKET[0].NAZWA, catalogue::Toansi("AMORTYZATOR PRZÓD"));
    EXPECT_EQ(tables.BAZA_BASKET[0].NETTO, "10.005");
    EXPECT_EQ(tables.BAZA_BASKET[1].NAZWA, "");
    EXPECT_EQ(tables.BAZA_BASKET[1].ILOSC, "3");
    EXPECT_EQ(tables.BAZA_BASKET[1].TYPDOK, " ");
    EXPECT_EQ(BasketBadge(tables).count, 2u);
    EXPECT_TRUE(BasketBadge(tables).bold);
  }
}

TEST(BasketPage, TotalsPerDocument) {
  const char* answer = R"({"LDO":true,"dokument":[
    {"unidok":"1","pozycja":[{"unitow":"A","ilosc":"2","netto":"10.005","brutto":"0"}]},
    {"unidok":"2","pozycja":[{"unitow":"B","ilosc":"0.5","netto":"0.0003","brutto":"x"},
                             {"unitow":"C","ilosc":"1","netto":"7","brutto":"8.61"}]}]})";
  TBasketTables tables;
  const auto page = BuildBasketPage(app::ParseJsonObject(answer), tables, nullptr, true, views::ColorRoles());
  ASSERT_TRUE(page);
  const auto& body = page->page.fbody;
  // The first document's total row shows its own total; a text that is no number counts as 0.
  EXPECT_NE(std::find(body.begin(), body.end(), "20.01"), body.end());
  EXPECT_EQ(page->sumaNetto, Currency::FromRaw(70002));  // 0.00015 rounds to even: 0.0002
  EXPECT_EQ(page->sumaBrutto, Currency::FromRaw(86100));
  EXPECT_EQ(tables.BAZA_BASKET_NG.size(), 2u);
  EXPECT_EQ(tables.BAZA_BASKET.size(), 3u);
}

TEST(BasketPage, EmptyAndRefusedAnswers) {
  struct Case {
    const char* body;
    bool page;
    std::size_t documents;
  };
  const Case cases[] = {
      {R"({"LDO":true})", true, 0},
      {R"({"LDO":true,"dokument":[]})", true, 0},
      {R"({"LDO":true,"dokument":"x"})", true, 0},
      {R"({"LDO":true,"dokument":[{"unidok":"9","pozycja":[]}]})", true, 0},  // no positions: nothing shown
      {R"({"LDO":false,"dokument":[{"unidok":"9","pozycja":[{"unitow":"A"}]}]})", false, 0},
      {R"({"LDO":"true"})", false, 0},
      {R"({})", false, 0},
      {"<html>", false, 0},
  };
  for (const Case& c : cases) {
    TBasketTables tables;
    const auto page = BuildBasketPage(app::ParseJsonObject(c.body), tables, nullptr, true, views::ColorRoles());
    EXPECT_EQ(page.has_value(), c.page) << c.body;
    if (page) {
      EXPECT_EQ(page->page.fbody.size(), 1u) << c.body;  // the style sheet only
    }
    EXPECT_EQ(tables.BAZA_BASKET_NG.size(), c.documents) << c.body;
    EXPECT_EQ(BasketBadge(tables).count, 0u);
    EXPECT_FALSE(BasketBadge(tables).bold);
  }
}

TEST(BasketTables, FieldsAreCutToTheirWidth) {
  TBasketTables tables;
  tables.AppendDocument({"0123", std::string(30, 'N'), "12345678901", std::string(300, 'k'), "ż"});
  const TBasketDocumentRow& d = tables.BAZA_BASKET_NG[0];
  EXPECT_EQ(d.MG, "01");
  EXPECT_EQ(d.NUMER.size(), 25u);
  EXPECT_EQ(d.UNIDOK, "1234567890");
  EXPECT_EQ(d.KOMENTARZ.size(), 255u);
  EXPECT_EQ(d.OPIS, "\xBF");  // one byte in the code page
  EXPECT_TRUE(tables.HasDocument("12345678901"));  // searched as stored
  EXPECT_FALSE(tables.HasDocument("123"));
  tables.AppendPosition({"1", "U", "S", "1", "2", "123", "3", "FF"}, std::string(120, 'x'));
  EXPECT_EQ(tables.BAZA_BASKET[0].VAT, "12");
  EXPECT_EQ(tables.BAZA_BASKET[0].TYPDOK, "F");
  EXPECT_EQ(tables.BAZA_BASKET[0].NAZWA.size(), 100u);
  tables.Clear();
  EXPECT_TRUE(tables.BAZA_BASKET_NG.empty());
  EXPECT_TRUE(tables.BAZA_BASKET.empty());
}

TEST(BasketText, ServerUtf8DecodingNeverDamagesPlainText) {
  const std::string plain = "Zażółć gęślą";
  const std::string doubled = platform::AnsiToUtf8(plain);  // UTF-8 bytes taken as Windows-1250
  EXPECT_NE(doubled, plain);
  EXPECT_EQ(ServerUtf8Decoding(doubled), plain);
  EXPECT_EQ(ServerUtf8Decoding(plain), plain);
  EXPECT_EQ(ServerUtf8Decoding("AB-100 / x?"), "AB-100 / x?");
  EXPECT_EQ(ServerUtf8Decoding("日本"), "日本");
  EXPECT_EQ(CodePageRoundTrip("Zażółć"), "Zażółć");
  EXPECT_EQ(CodePageRoundTrip("日"), "?");
}

TEST(BasketText, DoOpisTextsTravelAsUtf8BytesInTheCodePage) {
  // "ą" is C4 85, which Windows-1250 reads as "Ä…".
  EXPECT_EQ(ServerUtf8Encoding("ą"), "Ä…");
  EXPECT_EQ(ServerUtf8Encoding("plain / text"), "plain / text");
  // Every text comes back whole, also those whose UTF-8 holds the code page's undefined bytes
  // (Ł is C5 81, Ę is C4 98, Ń is C5 83) and characters the code page lacks.
  for (const std::string text : {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ", "日本 €", ""}) {
    const std::string sent = ServerUtf8Encoding(text);
    EXPECT_TRUE(text.empty() || sent != text) << text;
    EXPECT_EQ(UndoServerUtf8Encoding(sent), text) << text;
    // What the basket page does with the text the server stored does not damage it.
    EXPECT_EQ(ServerUtf8Decoding(text), text);
  }
  // A text that was not so encoded is no such text.
  EXPECT_EQ(UndoServerUtf8Encoding("ą"), std::nullopt);     // B9: no UTF-8
  EXPECT_EQ(UndoServerUtf8Encoding("日"), std::nullopt);    // not in the code page
  EXPECT_EQ(UndoServerUtf8Encoding("\xC4"), std::nullopt);  // broken UTF-8
}

}  // namespace
}  // namespace zunar::documents
