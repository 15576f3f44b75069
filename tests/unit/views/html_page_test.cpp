#include "core/views/html_page.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/views/html_format.h"

namespace zunar::views {
namespace {

const std::string kMeta =
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />";

TEST(THTmlPage, EmptyPageHasFourLines) {
  THTmlPage page;
  EXPECT_EQ(page.gethtml(),
            (std::vector<std::string>{"<HTML>", kMeta, "</HEAD><BODY>", "</BODY></HTML>"}));
  EXPECT_EQ(page.HtmlText(), "<HTML>\r\n" + kMeta + "\r\n</HEAD><BODY>\r\n</BODY></HTML>\r\n");
}

TEST(THTmlPage, StyleLinesComeBetweenHeadAndBodyWheneverAdded) {
  THTmlPage page;
  page.Text("body first");
  page.fstyle.push_back("<STYLE type=\"text/css\">");
  page.fstyle.push_back("</STYLE>");
  const std::vector<std::string> expected{"<HTML>", kMeta, "<STYLE type=\"text/css\">", "</STYLE>",
                                          "</HEAD><BODY>", "body first", "</BODY></HTML>"};
  EXPECT_EQ(page.gethtml(), expected);
  EXPECT_EQ(page.gethtml(), expected);  // a second call gives the same document
  EXPECT_EQ(page.fbody.size(), 2u);     // and leaves the parts alone
  EXPECT_EQ(page.fstyle.size(), 2u);
}

struct BuilderCase {
  const char* name;
  std::function<void(THTmlPage&)> build;
  std::vector<std::string> lines;  // appended to the body
};

TEST(THTmlPage, EachMethodAppendsExactlyItsLines) {
  const BuilderCase cases[] = {
      {"table", [](THTmlPage& p) { p.TableBegin("table.poz"); }, {"<TABLE class='poz'>"}},
      {"table bare", [](THTmlPage& p) { p.TableBegin(""); }, {"<TABLE>"}},
      {"table end", [](THTmlPage& p) { p.TableEnd(); }, {"</TABLE>"}},
      {"tr", [](THTmlPage& p) { p.TR("tr.poz0"); }, {"<TR class='poz0'>"}},
      {"tr bare", [](THTmlPage& p) { p.TR(""); }, {"<TR>"}},
      {"tr end", [](THTmlPage& p) { p.TREnd(); }, {"</TR>"}},
      {"td class", [](THTmlPage& p) { p.TD("td.cena_w", 0, 0); }, {"<TD  class='cena_w' >"}},
      {"td colspan", [](THTmlPage& p) { p.TD("", 3, 0); }, {"<TD  colspan='3' >"}},
      {"td bare", [](THTmlPage& p) { p.TD("", 0, 0); }, {"<TD  >"}},
      {"td colspan 1", [](THTmlPage& p) { p.TD("", 1, 0); }, {"<TD  colspan='1' >"}},
      {"td negative", [](THTmlPage& p) { p.TD("", -2, -1); }, {"<TD  >"}},
      {"td all", [](THTmlPage& p) { p.TD("head", 2, 4); },
       {"<TD  class='head' colspan='2' rowspan='4' >"}},
      {"th", [](THTmlPage& p) { p.TH("th.cena_n", 0, 2); }, {"<TH  class='cena_n' rowspan='2' >"}},
      {"td end", [](THTmlPage& p) { p.TDEnd(); }, {"</TD>"}},
      {"th end", [](THTmlPage& p) { p.THEnd(); }, {"</TH>"}},
      {"div", [](THTmlPage& p) { p.HTMLDIV("div.button"); }, {"<DIV class='button'>"}},
      {"div bare", [](THTmlPage& p) { p.HTMLDIV(""); }, {"<DIV>"}},
      {"div end", [](THTmlPage& p) { p.HTMLDIVEnd(); }, {"</DIV>"}},
      {"SPAN", [](THTmlPage& p) { p.HTMLSPAN("span.cena"); }, {"<SPAN class='cena'>"}},
      {"SPAN bare", [](THTmlPage& p) { p.HTMLSPAN(""); }, {"<SPAN>"}},
      {"SPAN end", [](THTmlPage& p) { p.HTMLSPANEnd(); }, {"</SPAN>"}},
      {"form", [](THTmlPage& p) { p.FormBegin("", "ACT:DO_DEL//42"); },
       {"<FORM action='ACT:DO_DEL//42'>"}},
      {"form class", [](THTmlPage& p) { p.FormBegin("f", "FILTR"); },
       {"<FORM class='f' action='FILTR'>"}},
      {"form end", [](THTmlPage& p) { p.FormEnd(); }, {"</FORM>"}},
      {"input", [](THTmlPage& p) { p.Input("butnwk", "", "submit", "Usuń"); },
       {"<INPUT class='butnwk' type='submit' name='' value='Usuń' />"}},
      {"input bare", [](THTmlPage& p) { p.Input("", "uninum", "hidden", "123 456"); },
       {"<INPUT type='hidden' name='uninum' value='123 456' />"}},
      {"input raw value", [](THTmlPage& p) { p.Input("", "n", "hidden", "<b>\"&"); },
       {"<INPUT type='hidden' name='n' value='<b>\"&' />"}},
      {"inputimg", [](THTmlPage& p) { p.Inputimg("i.x", "T.png", "image"); },
       {"<INPUT class='x' type='image' src='T.png' />"}},
      {"inputimg bare", [](THTmlPage& p) { p.Inputimg("", "L.png", "image"); },
       {"<INPUT type='image' src='L.png' />"}},
      {"button", [](THTmlPage& p) { p.Button("b", "submit", "<b>Szukaj</b>"); },
       {"<BUTTON class='b' type='submit'><b>Szukaj</b></BUTTON>"}},
      {"button bare", [](THTmlPage& p) { p.Button("", "button", "OK"); },
       {"<BUTTON type='button'>OK</BUTTON>"}},
      {"p", [](THTmlPage& p) { p.P("Cena <netto>", "p.cena"); },
       {"<P class='cena'>", "Cena &lt;netto&gt;</P>"}},
      {"p empty", [](THTmlPage& p) { p.P("", ""); }, {"<P>", "</P>"}},
      {"Span", [](THTmlPage& p) { p.Span("12.50", "span.cena"); },
       {"<Span class='cena'>", "12.50</Span>"}},
      {"Span bare", [](THTmlPage& p) { p.Span("a@b", ""); }, {"<Span>", "a&#64;b</Span>"}},
      {"href", [](THTmlPage& p) { p.HREF("Wszystkie magazyny &nbsp", "ACT:GETDOSALL//"); },
       {"<A HREF='ACT:GETDOSALL//'>Wszystkie magazyny &nbsp</A>"}},
      {"href escaped text", [](THTmlPage& p) { p.HREF("<x>", "u"); }, {"<A HREF='u'>&lt;x&gt;</A>"}},
      {"href begin", [](THTmlPage& p) { p.HREFBegin("ACT:GET_PARTS//7//Filtr//"); },
       {"<A HREF='ACT:GET_PARTS//7//Filtr//'>"}},
      {"href end", [](THTmlPage& p) { p.HREFEnd(); }, {"</A>"}},
      {"text", [](THTmlPage& p) { p.Text("a<b>c&d\"e@f'g"); }, {"a&lt;b&gt;c&d&quot;e&#64;f'g"}},
      {"raw", [](THTmlPage& p) { p.RawText("<img src='T.png'>&nbsp;"); },
       {"<img src='T.png'>&nbsp;"}},
      // An apostrophe inside an attribute value is a character reference, so the browser ends the
      // value where the builder does and hands back the exact text.
      {"apostrophe in action", [](THTmlPage& p) { p.FormBegin("", "ACT:DO_OPIS//42//it's//x//"); },
       {"<FORM action='ACT:DO_OPIS//42//it&#39;s//x//'>"}},
      {"apostrophe in value", [](THTmlPage& p) { p.Input("", "n", "hidden", "'"); },
       {"<INPUT type='hidden' name='n' value='&#39;' />"}},
      {"apostrophe in url", [](THTmlPage& p) { p.HREF("x", "ACT:DO_SEL//O'Neil//"); },
       {"<A HREF='ACT:DO_SEL//O&#39;Neil//'>x</A>"}},
  };
  for (const auto& c : cases) {
    THTmlPage page;
    c.build(page);
    std::vector<std::string> expected{"</HEAD><BODY>"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(page.fbody, expected) << c.name;
  }
}

TEST(THTmlPage, BasketStyleFragment) {
  THTmlPage page;
  page.TableBegin("table.doc");
  page.TR("tr.head");
  page.TD("td.akcja_wk");
  page.HTMLDIV("div.button");
  page.FormBegin("", "ACT:DO_DEL//42");
  page.Input("butnwk", "", "submit", "Usuń");
  page.FormEnd();
  page.HTMLDIVEnd();
  page.TDEnd();
  page.TREnd();
  page.TableEnd();
  EXPECT_EQ(page.HtmlText(),
            "<HTML>\r\n" + kMeta + "\r\n</HEAD><BODY>\r\n<TABLE class='doc'>\r\n<TR class='head'>\r\n"
            "<TD  class='akcja_wk' >\r\n<DIV class='button'>\r\n<FORM action='ACT:DO_DEL//42'>\r\n"
            "<INPUT class='butnwk' type='submit' name='' value='Usuń' />\r\n</FORM>\r\n</DIV>\r\n"
            "</TD>\r\n</TR>\r\n</TABLE>\r\n</BODY></HTML>\r\n");
}

TEST(HtmlFormat, ReplacesOnlyTheFourCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"a<b>c", "a&lt;b&gt;c"},
      {"\"x\"", "&quot;x&quot;"},
      {"jan@firma.pl", "jan&#64;firma.pl"},
      {"&nbsp;&nbsp;", "&nbsp;&nbsp;"},
      {"it's", "it's"},
      {"Zażółć", "Zażółć"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(HtmlFormat(in), out) << in;
}

TEST(ColorToHtml, RedFirstInUpperCaseHex) {
  EXPECT_EQ(ColorToHtml(RGB(0xFF, 0, 0)), "#FF0000");
  EXPECT_EQ(ColorToHtml(RGB(0x12, 0xAB, 0x05)), "#12AB05");
  EXPECT_EQ(ColorToHtml(RGB(0xFF, 0xFB, 0xF0)), "#FFFBF0");
  EXPECT_EQ(ColorToHtml(0x000000FFu), "#FF0000");  // 0x00BBGGRR
  EXPECT_EQ(ColorToHtml(clNone), "#FFFFFF");       // only the low three bytes count
  EXPECT_EQ(ColorToHtml(0), "#000000");
}

}  // namespace
}  // namespace zunar::views
