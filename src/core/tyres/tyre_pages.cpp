/*
 * Builds the tyre window's two HTML pages on a THTmlPage, with both using one style block whose
 * page rules sit between the shared body and table rules and the closing tag. The results page
 * writes one table row per hit, each with its own hidden-field form and two submit buttons. The
 * details page takes the row that ReadTyreDetails reads from OPONY and the "/DOS2/" answer, and
 * writes three tables: names and sizes, prices, and stock. Every caption goes through
 * platform::translate in the TFormOpony context.
 */
#include "core/tyres/tyre_pages.h"

#include <exception>

#include "core/catalogue/offer_number_format.h"
#include "core/catalogue/sqlite_db.h"
#include "core/connection/lenient_json.h"
#include "core/documents/currency.h"
#include "core/product/panel_page.h"
#include "core/views/html_format.h"
#include "core/views/style_sheets.h"
#include "platform/translate.h"

namespace zunar::tyres {
namespace {

using connection::Trim;
using views::ColorToHtml;
using views::THTmlPage;

// The style block of the list pages: the opening rules, the page's rules, the end.
void StyleBlock(THTmlPage& page, const std::vector<std::string>& rules) {
  // The order matters: the opening tag, the rules shared by both pages, the caller's rules, then
  // the closing tag.
  page.fstyle.push_back("<STYLE type=\"text/css\">");
  page.fstyle.push_back(
      "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
      "border: none; border-collapse: collapse;clear: right; position: relative; float: left } ");
  page.fstyle.insert(page.fstyle.end(), rules.begin(), rules.end());
  page.fstyle.push_back("</STYLE>");
}

// A row holding a single cell, used for the caption and value lines of the details tables.
void Row1(THTmlPage& page, const char* classname, const std::string& text) {
  page.TR("");
  page.TD(classname);
  page.Text(text);
  page.TDEnd();
  page.TREnd();
}

// A cell only; the caller opens and closes the row around a run of these.
void Cell(THTmlPage& page, const char* classname, const std::string& text) {
  page.TD(classname);
  page.Text(text);
  page.TDEnd();
}

// The formatted amount, one space, then the currency text.
std::string Money(documents::Currency amount, const std::string& currency) {
  return documents::FormatMoney(amount) + " " + currency;
}

}  // namespace

THTmlPage TyreResultsPage(const std::vector<TTyreHit>& hits, bool czykatalogowe, const std::string& currency,
                          const views::ColorRoles& roles) {
  THTmlPage page;
  // The border and alternate-row colours follow the given palette; only the available row's green
  // is fixed.
  StyleBlock(page,
             {"td.poz { vertical-align: text-top ;width: 100%; height: 60px; text-align:left;font-size: 12px;"
              "padding-left:3px; border-width:2px;border-color:" +
                  ColorToHtml(roles.buttonFace) + ";border-bottom-style:solid;border-top-style:solid; }",
              "div.symbol {text-align:left;width: 100%;float:left;padding-left:5px;}",
              "div.nazwa {text-align:left;width: 100%;float:left;padding-left:5px;}",
              "div.ceny {text-align:right;width: 50%;float:right;padding-right:5px;}",
              "div.buttons {text-align:left;float:right;padding-right:5px;}",
              "span.cena_w {text-align:right; padding-right:5px;font-size: 12px; border-width:1px;"
              "border-color:#d3d7df;border-bottom-style:solid;}",
              "input.butnwk {height :25 px;  clear: both; align:right; font-size : 11px;}",
              "a:link {text-decoration: none}", "a:visited {text-decoration: none}",
              "a:active {text-decoration: none}", "a:hover {font-weight:bolder;}", "tr.poz0{}",
              "tr.poz1{background-color: " + ColorToHtml(roles.alternateRow) + " }",
              "tr.yes{background-color: " + ColorToHtml(views::RGB(0xBC, 0xEE, 0x8A)) + " }"});
  page.TableBegin("");
  // Translated once, outside the loop, and reused for every row.
  const std::string informacje = platform::translate("TFormOpony", "Informacje");
  const std::string zamow = platform::translate("TFormOpony", "Zamów");
  const std::string cena = platform::translate("TFormOpony", "Cena katalogowa : ");
  page.fbody.reserve(page.fbody.size() + hits.size() * 26 + 1);
  for (std::size_t i = 0; i < hits.size(); ++i) {
    const TTyreHit& h = hits[i];
    // An available tyre overrides the alternating class that the index parity picks, so a green
    // row breaks the alternation.
    page.TR(h.available ? "tr.yes" : views::PositionRowClass(static_cast<int>(i % 2)));
    page.TD("td.poz");
    page.HTMLDIV("div.symbol");
    page.Text(h.symbol);
    page.HTMLDIVEnd();
    page.HTMLDIV("div.nazwa");
    page.Text(h.name);
    page.HTMLDIVEnd();
    page.HTMLDIV("div.buttons");
    // Each row has its own form, so pressing a button submits only that row's hidden number and
    // symbol with the button's name, DO_i or DO_z.
    page.FormBegin("", "BUTTONS");
    page.Input("", "uninum", "hidden", h.numer);
    page.Input("", "symbol", "hidden", h.symbol);
    page.Input("butnwk", "DO_i", "submit", informacje);
    page.Input("butnwk", "DO_z", "submit", zamow);
    page.FormEnd();
    page.HTMLDIVEnd();
    // Both prices share one span and one currency, e.g. "Cena katalogowa : <net> / <gross> PLN".
    if (czykatalogowe) {
      page.HTMLDIV("div.ceny");
      page.Span(cena + catalogue::FormatPrice(h.net) + " / " + catalogue::FormatPrice(h.gross) + " " + currency,
                "span.cena_w");
      page.HTMLDIVEnd();
    }
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  return page;
}

// The database is opened read-only on each call, and any exception from opening, preparing or
// stepping gives nullopt, as a missing row does.
std::optional<TTyreDetails> ReadTyreDetails(const std::filesystem::path& database, const std::string& uninum) {
  try {
    catalogue::SqliteDatabase db(database, catalogue::SqliteDatabase::Mode::kReadOnly);
    catalogue::SqliteStatement st = db.Prepare("SELECT * FROM opony WHERE trim(towar)=?;");
    // The number is trimmed here and the column in SQL, so padding on either side does not stop
    // the match.
    st.Bind(1, Trim(uninum));
    if (!st.Step()) return std::nullopt;
    // Column names are compared in lower case against the lower-case name given; a column that is
    // absent gives an empty text instead of failing.
    auto column = [&](const char* name) {
      for (int i = 0; i < st.ColumnCount(); ++i) {
        std::string c = st.ColumnName(i);
        for (char& ch : c) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (c == name) return Trim(st.Text(i));
      }
      return std::string();
    };
    // Only the first matching row is read.
    return TTyreDetails{column("towar"),   column("nazwa"), column("szerokosc"), column("profil"),
                        column("srednica"), column("typ"),   column("nosnosc"),   column("predkosc"),
                        column("sezon"),    column("kep"),   column("kpnmn"),     column("kzht")};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<int> LabelArrowTop(const std::string& tyreClass) {
  // One top per class, A to G, at steps of about 22 px.
  static constexpr int kTops[] = {124, 147, 170, 192, 215, 237, 260};
  const std::string c = Trim(tyreClass);
  // Rejects anything other than one upper-case letter from A to G after trimming; for example, "C"
  // gives index 2 and so 170, while "c" or "AB" give nullopt.
  if (c.size() != 1 || c[0] < 'A' || c[0] > 'G') return std::nullopt;
  return kTops[c[0] - 'A'];
}

THTmlPage TyreDetailsPage(const TTyreDetails& tyre, const std::string& symbol, const product::TProductInfo* answer,
                          const product::TPanelAccount& account, product::TProductLookups& lookups, int& krotnosc,
                          const views::ColorRoles& roles) {
  const std::string panel = ColorToHtml(roles.panel);
  // The shared tail closes each rule's braces, so every rule built with it ends in "}".
  const std::string line = "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  THTmlPage page;
  StyleBlock(page,
             {"td {height: 22px }",
              "td.model { width: 30%; text-align:left;font-size: 12px;padding-left:3px; " + line,
              "td.cena_w { align:right; width: 35%; text-align:right; padding-right:  25px ;font-size: 12px;"
              "font-weight: bolder; " + line,
              "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: 12px; " + line,
              "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; " + line,
              "td.mg_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; " + line,
              "td.head { background-color: " + panel + ";text-align:left;font-size: 12px;padding-left:3px; " + line,
              "td.headceny { background-color: " + panel + ";text-align:right;font-size: 12px;padding-right:25px; " +
                  line});

  // The first table alternates caption rows and value rows.
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TFormOpony", "Nazwa towaru"));
  Row1(page, "td.model", tyre.nazwa);
  Row1(page, "td.head", platform::translate("TFormOpony", "Symbol"));
  Row1(page, "td.model", symbol);
  Row1(page, "td.head", platform::translate("TFormOpony", "Szerokość/Profil/Średnica/Typ"));
  // The parts are joined as they stand, so a blank part leaves an empty slot, e.g. "205//16/R".
  Row1(page, "td.model", tyre.szerokosc + "/" + tyre.profil + "/" + tyre.srednica + "/" + tyre.typ);
  Row1(page, "td.head", platform::translate("TFormOpony", "Nośność/Prędkość"));
  Row1(page, "td.model", tyre.nosnosc + "/" + tyre.predkosc);
  Row1(page, "td.head", platform::translate("TFormOpony", "Sezon"));
  // An unknown season code shows as an empty row.
  Row1(page, "td.model", SeasonName(tyre.sezon));
  page.TableEnd();

  page.TableBegin("");
  page.TR("");
  Cell(page, "td.head", platform::translate("TFormOpony", "Ceny"));
  Cell(page, "td.headceny", "Netto");
  Cell(page, "td.headceny", "Brutto");
  page.TREnd();
  // Without an answer that has an id, only the Netto/Brutto header row shows.
  if (answer && answer->hasId) {
    // The answer's own currency is used; otherwise the account's default.
    const std::string currency = answer->CurrencyOr(account.defwaluta);
    if (account.czykatalogowe) {
      page.TR("");
      Cell(page, "td.cena_n", platform::translate("TFormOpony", "Katalogowa"));
      Cell(page, "td.cena_w", Money(answer->priceCatExclTax, currency));
      Cell(page, "td.cena_w", Money(answer->priceCatInclTax, currency));
      page.TREnd();
    }
    if (account.czyceny) {
      // The multiple is changed only here, when customer prices are shown for an answer with an
      // id.
      if (krotnosc == 0) krotnosc = 1;
      // The customer price is taken from the first stock entry; with no stock, both cells show a
      // zero amount.
      const product::TStockInfo* first = answer->stock.empty() ? nullptr : &answer->stock.front();
      page.TR("");
      Cell(page, "td.cena_n", platform::translate("TFormOpony", "Klienta"));
      Cell(page, "td.cena_w", Money(first ? first->priceExclTax : documents::Currency{}, currency));
      Cell(page, "td.cena_w", Money(first ? first->priceInclTax : documents::Currency{}, currency));
      page.TREnd();
    }
  }
  page.TableEnd();

  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TFormOpony", "Stany magazynowe"));
  page.TableEnd();
  // The stock caption always shows; its rows come only with an answer that has an id.
  if (answer && answer->hasId) {
    page.TableBegin("");
    product::WriteStockRows(page, *answer, lookups);
    page.TableEnd();
  }
  return page;
}

}  // namespace zunar::tyres
