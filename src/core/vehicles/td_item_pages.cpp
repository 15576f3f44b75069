/*
 * Builds the HTML panes of one supplier article's view, plus the helpers that locate its media.
 * The left pane combines the article's own data, the server's product answer (prices, stock, VAT)
 * and buttons for its pictures and documents. Each right-hand pane renders one catalogue table,
 * walking it with MoveFirst, Eof and Next, so each call leaves that table's cursor at its end. All
 * panes share the panel stylesheet through ItemStyle, and RightStyle adds the right-pane rules.
 */
#include "core/vehicles/td_item_pages.h"

#include "core/documents/currency.h"
#include "core/product/panel_page.h"
#include "core/product/panel_style_sheets.h"
#include "core/vehicles/td_text.h"
#include "core/views/html_format.h"
#include "core/views/style_sheets.h"
#include "platform/translate.h"

namespace zunar::vehicles {

namespace {

using views::THTmlPage;

// Every cell written here goes through Text, unlike the price and media cells, which go through
// RawText.
void Cell(THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0) {
  page.TD(cls, colspan, 0);
  page.Text(text);
  page.TDEnd();
}

void Row1(THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0) {
  page.TR("");
  Cell(page, cls, text, colspan);
  page.TREnd();
}

void Row2(THTmlPage& page, const std::string& cls1, const std::string& a, const std::string& cls2, const std::string& b) {
  page.TR("");
  Cell(page, cls1, a);
  Cell(page, cls2, b);
  page.TREnd();
}

// The information panel's block with header cells in the button face and further rules.
void ItemStyle(THTmlPage& page, const views::ColorRoles& roles, const std::vector<std::string>& extra) {
  // A copy with the panel colour set to the button face, so the stylesheet's panel-coloured cells
  // come out in the button face.
  views::ColorRoles headers = roles;
  headers.panel = roles.buttonFace;
  std::vector<std::string> lines = product::FilledPanelStyleSheet(headers);
  // The extra rules go ahead of the stylesheet's last line, which requires FilledPanelStyleSheet
  // to return at least one line.
  lines.insert(lines.end() - 1, extra.begin(), extra.end());
  views::AppendStyleSheet(page, lines);
}

std::string HeadTail() {
  // Ends the rule opened by the caller, closing brace included.
  return ";text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;"
         "border-bottom-style:solid;}";
}

// extra is taken by value so the shared right-pane rules can be appended after the caller's own.
void RightStyle(THTmlPage& page, const views::ColorRoles& roles, std::vector<std::string> extra = {}) {
  extra.push_back("td.par_w { align:right; width: 50%; text-align:left;font-size: 12px; border-width:1px;"
                  "border-color:#d3d7df;border-bottom-style:solid;}");
  extra.push_back("td.akcja_w { width: 100px;align:left; text-align:center;border-top: 1px solid;" +
                  views::ColorToHtml(roles.border) + ";}");
  extra.push_back("td.fotki { width: 100%;text-align:left;font-size: 12px;padding-left:3px; border-width:1px;"
                  "border-color:#d3d7df;border-bottom-style:solid;}");
  extra.push_back("input.butnwk {height :25 px; float:left; clear: both; align:center; font-size : 11px;}");
  extra.push_back("div.param { float:left; margin-right: 5px; }");
  ItemStyle(page, roles, extra);
}

void CriteriaRows(THTmlPage& page, TTDOnLineTable& table) {
  for (table.MoveFirst(); !table.Eof(); table.Next()) {
    // A non-empty field 4 moves the shown value to field 2; otherwise field 1 is shown.
    const bool withUnit = !table.FieldAsString(4).empty();
    Row2(page, "td.par_nazwa", Td852Utf(table.FieldAsString(0)), "td.par_w",
         Td852Utf(table.FieldAsString(withUnit ? 2 : 1)));
  }
}

std::string YearDotMonth(const std::string& date) {
  // "202103" gives "2021.03"; a four-character date such as "2021" gives "2021.".
  return date.substr(0, 4) + "." + (date.size() > 4 ? date.substr(4, 2) : std::string());
}

}  // namespace

// Types starting with '1' or '3' are pictures; anything else, empty included, is a document.
bool TdIsPicture(const std::string& type) { return type.rfind('1', 0) == 0 || type.rfind('3', 0) == 0; }

std::string TdMediaUrl(const std::string& base, const std::string& type, const std::string& dlnr,
                       const std::string& file) {
  std::string padded = TrimBlanks(dlnr);
  // Left-pads the trimmed number with zeros to four characters: "12" becomes "0012", and longer
  // numbers stay as they are.
  if (padded.size() < 4) padded = std::string(4 - padded.size(), '0') + padded;
  const bool picture = TdIsPicture(type);
  // Type "3", number "12" and file "x" give base + "jpg0012/x.jpg"; type "1" uses folder "bmp0012"
  // but keeps the ".jpg" ending; other types give "pdf0012/x.pdf".
  const std::string folder = (type.rfind('3', 0) == 0 ? "jpg" : type.rfind('1', 0) == 0 ? "bmp" : "pdf") + padded;
  return base + PercentEncodedPiece(folder) + "/" + PercentEncodedPiece(file) + (picture ? ".jpg" : ".pdf");
}

std::filesystem::path TdMediaLocalPath(const std::filesystem::path& tempDir, const std::string& file, bool picture) {
  std::string name;
  for (unsigned char c : file) {
    // Every byte outside ASCII letters, digits, '-' and '_' becomes '_': "a/b.c" for a picture
    // becomes "a_b_c.jpg" inside tempDir.
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    name.push_back(plain ? static_cast<char>(c) : '_');
  }
  // An empty name would otherwise leave only the extension.
  if (name.empty()) name = "_";
  return tempDir / (name + (picture ? ".jpg" : ".pdf"));
}

THTmlPage BuildItemLeftPage(const TdItemArticle& article, const product::TProductInfo* answer,
                            const product::TPanelAccount& account, product::TProductLookups& lookups,
                            const TTDOnLineTable* pictures, const views::ColorRoles& roles) {
  THTmlPage page;
  ItemStyle(page, roles,
            {"td.fotki { width: 100%;text-align:left;font-size: 12px;padding-left:3px; border-width:1px;"
             "border-color:#d3d7df;border-bottom-style:solid;}",
             "input.butnwk {height :25 px; min-width: 60px;float:left; clear: both; align:center; font-size : 11px;}",
             "div.param { float:left; margin-right: 5px; }"});
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TFormItem", "Symbol"));
  Row1(page, "td.model", article.artnr);
  Row1(page, "td.head", platform::translate("TFormItem", "Nazwa towaru"));
  Row1(page, "td.model", article.nazwa);
  Row1(page, "td.head", platform::translate("TFormItem", "Producent"));
  Row1(page, "td.model", "[" + article.dlnr + "] " + article.producent);
  page.TableEnd();

  // Prices, stock and VAT appear only for an answer that carries an id; otherwise the pane shows
  // just the article data and the media buttons.
  if (answer != nullptr && answer->hasId) {
    const std::string currency = answer->CurrencyOr(account.defwaluta);
    auto priceRow = [&](const std::string& caption, const std::string& net, const std::string& gross) {
      page.TR("");
      Cell(page, "td.cena_n", caption);
      page.TD("td.cena_w", 0, 0);
      page.RawText(net);
      page.TDEnd();
      page.TD("td.cena_w", 0, 0);
      page.RawText(gross);
      page.TDEnd();
      page.TREnd();
    };
    auto money = [&](documents::Currency value) {
      return views::HtmlFormat(documents::FormatMoney(value) + " " + currency);
    };
    page.TableBegin("");
    page.TR("");
    Cell(page, "td.head", platform::translate("TFormItem", "Ceny"));
    Cell(page, "td.headceny", platform::translate("TFormItem", "Netto"));
    Cell(page, "td.headceny", platform::translate("TFormItem", "Brutto"));
    page.TREnd();
    // The catalogue row is shown only when the account allows catalogue prices.
    if (account.czykatalogowe)
      priceRow(platform::translate("TFormItem", "Katalogowa"), money(answer->priceCatExclTax), money(answer->priceCatInclTax));
    // The client price comes from the first stock entry, and only when prices are shown and the
    // answer has a non-empty stock list; otherwise the row keeps blank cells.
    if (account.czyceny && answer->hasStockList && !answer->stock.empty()) {
      priceRow(platform::translate("TFormItem", "Klienta"), money(answer->stock.front().priceExclTax),
               money(answer->stock.front().priceInclTax));
    } else {
      priceRow(platform::translate("TFormItem", "Klienta"), "&nbsp;&nbsp;", "&nbsp;&nbsp;");
    }
    page.TableEnd();
    page.TableBegin("");
    Row1(page, "td.head", platform::translate("TFormItem", "Stany magazynowe"));
    page.TableEnd();
    page.TableBegin("");
    product::WriteStockRows(page, *answer, lookups);
    page.TableEnd();
    page.TableBegin("");
    Row1(page, "td.head", platform::translate("TFormItem", "Parametry"), 2);
    Row2(page, "td.par_nazwa", "VAT", "td.par_w", answer->tax + " %");
    page.TableEnd();
  }

  if (pictures != nullptr && pictures->RowCount() > 0) {
    page.TableBegin("");
    Row1(page, "td.head", platform::translate("TFormItem", "Foto z TD"));
    page.TR("");
    page.TD("td.fotki", 0, 0);
    for (const std::string& row : pictures->Results()) {
      // Each result row splits at the table's own delimiter: field 0 is the file and field 1 its
      // type.
      const std::string file = TdUtf(FieldOf(row, pictures->Delimeter(), 0));
      const std::string type = TdUtf(FieldOf(row, pictures->Delimeter(), 1));
      const bool picture = TdIsPicture(type);
      page.HTMLDIV("div.param");
      // Each button is its own form; the action GET_FOTO or GET_PDF follows TdIsPicture, and the
      // hidden plik, typ and dlnr carry the same three values TdMediaUrl takes.
      page.FormBegin("", picture ? "GET_FOTO" : "GET_PDF");
      page.Input("butnwk", "GETFROMTD", "submit",
                 picture ? platform::translate("TFormItem", "Obraz") : platform::translate("TFormItem", "Dokument"));
      page.Input("", "plik", "hidden", file);
      page.Input("", "typ", "hidden", type);
      page.Input("", "dlnr", "hidden", article.dlnr);
      page.FormEnd();
      page.HTMLDIVEnd();
    }
    page.TDEnd();
    page.TREnd();
    page.TableEnd();
  }
  return page;
}

THTmlPage BuildItemInfoPage(TdItemInfoTables& t, const TdSetElementFind& find, const views::ColorRoles& roles) {
  THTmlPage page;
  RightStyle(page, roles);
  page.TableBegin("");
  // The EAN and package sections appear only when their tables have rows; package data comes from
  // the first row only.
  if (t.ean.RowCount() > 0) {
    Row1(page, "td.head", platform::translate("TFormItem", "Numer EAN"));
    for (t.ean.MoveFirst(); !t.ean.Eof(); t.ean.Next()) Row1(page, "td.model", TdUtf(t.ean.FieldAsString(0)));
  }
  if (t.package.RowCount() > 0) {
    t.package.MoveFirst();
    Row1(page, "td.head", platform::translate("TFormItem", "Jednostka pakowania"));
    Row1(page, "td.model", TdUtf(t.package.FieldAsString(0)));
    Row1(page, "td.head", platform::translate("TFormItem", "Ilość w jednostce pakowania"));
    Row1(page, "td.model", TdUtf(t.package.FieldAsString(1)));
  }
  for (t.supersend.MoveFirst(); !t.supersend.Eof(); t.supersend.Next()) {
    // A first field of "0" means this article replaced the listed one; any other value means it
    // was replaced by it.
    Row1(page, "td.head",
         t.supersend.FieldAsString(0) == "0" ? platform::translate("TFormItem", "Zastąpił artykuł ")
                                             : platform::translate("TFormItem", "Został zastąpiony przez artykuł "));
    Row1(page, "td.model", Td852Utf(t.supersend.FieldAsString(1)));
  }
  page.TableEnd();
  if (t.zestaw.RowCount() > 0) {
    page.TableBegin("");
    Row1(page, "td.head", platform::translate("TFormItem", "Zawartość zestawu"), 2);
    for (t.zestaw.MoveFirst(); !t.zestaw.Eof(); t.zestaw.Next()) {
      const std::string artnr = t.zestaw.FieldAsString(0);
      page.TR("");
      Cell(page, "td.model", TdUtf(artnr));
      // Without a finder, or when it finds no offer number, the row gets a blank cell instead of
      // the Wybierz button.
      const auto numer = find ? find(artnr) : std::nullopt;
      if (numer) {
        page.TD("td.akcja_w", 0, 0);
        page.FormBegin("", "ACT:DO_SEL//" + TdUtf(*numer) + "//");
        page.Input("butnwk", "DO_SEL", "submit", platform::translate("TFormItem", "Wybierz"));
        page.FormEnd();
        page.TDEnd();
      } else {
        page.TD("td.model", 0, 0);
        page.RawText("&nbsp;&nbsp;");
        page.TDEnd();
      }
      page.TREnd();
    }
    page.TableEnd();
  }
  page.TableBegin("");
  // The table is opened even when neither section below has rows, which gives an empty table.
  if (t.wzestaw.RowCount() > 0) {
    Row1(page, "td.head", platform::translate("TFormItem", "Element zestawu"), 2);
    for (t.wzestaw.MoveFirst(); !t.wzestaw.Eof(); t.wzestaw.Next())
      Row1(page, "td.model", TdUtf(t.wzestaw.FieldAsString(0)), 2);
  }
  if (t.kryteria.RowCount() > 0) {
    Row1(page, "td.head", platform::translate("TFormItem", "Kryteria towaru "), 2);
    CriteriaRows(page, t.kryteria);
  }
  // The vehicle criteria table is optional; a null pointer skips the section.
  if (t.vehicleKryteria && t.vehicleKryteria->RowCount() > 0) {
    Row1(page, "td.head", platform::translate("TFormItem", "Kryteria dla pojazdu "), 2);
    CriteriaRows(page, *t.vehicleKryteria);
  }
  page.TableEnd();
  return page;
}

THTmlPage BuildItemOePage(TTDOnLineTable& table, const views::ColorRoles& roles) {
  THTmlPage page;
  RightStyle(page, roles);
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TFormItem", "Numery OE/OES "), 2);
  for (table.MoveFirst(); !table.Eof(); table.Next())
    Row2(page, "td.par_nazwa", Td852Utf(table.FieldAsString(0)), "td.par_w", Td852Utf(table.FieldAsString(1)));
  page.TableEnd();
  return page;
}

THTmlPage BuildItemTradePage(TTDOnLineTable& table, const views::ColorRoles& roles) {
  THTmlPage page;
  RightStyle(page, roles);
  page.TableBegin("");
  Row1(page, "td.head", platform::translate("TFormItem", "Numery handlowe "));
  for (table.MoveFirst(); !table.Eof(); table.Next()) Row1(page, "td.marka", Td852Utf(table.FieldAsString(0)));
  page.TableEnd();
  return page;
}

THTmlPage BuildItemMakesPage(TTDOnLineTable& table, const std::string& dlnr, const std::string& artnr,
                             const views::ColorRoles& roles) {
  THTmlPage page;
  RightStyle(page, roles);
  page.TableBegin("");
  page.TR("");
  page.TD("td.fotki", 0, 0);
  for (table.MoveFirst(); !table.Eof(); table.Next()) {
    page.HTMLDIV("div.param");
    page.FormBegin("", "GET_MODELE");
    // Field 1 is the caption, and field 0 goes into the hidden "mmt" beside the article's dlnr and
    // artnr.
    page.Input("butnwk", "GETFROMTD", "submit", Td852Utf(table.FieldAsString(1)));
    page.Input("", "dlnr", "hidden", dlnr);
    page.Input("", "artnr", "hidden", artnr);
    page.Input("", "mmt", "hidden", TdUtf(table.FieldAsString(0)));
    page.FormEnd();
    page.HTMLDIVEnd();
  }
  page.TDEnd();
  page.TREnd();
  page.TableEnd();
  return page;
}

std::string TdModelPeriod(const std::string& from, const std::string& to) {
  std::string text = YearDotMonth(from);
  // An empty or "0" end leaves the period open: "200103" with "0" gives "2001.03", and with
  // "200807" it gives "2001.03-2008.07".
  if (!to.empty() && to != "0") text += "-" + YearDotMonth(to);
  return text;
}

THTmlPage BuildItemModelsPage(TTDOnLineTable& table, const views::ColorRoles& roles) {
  THTmlPage page;
  // td.head_par narrows the three numeric headers to 30px and uses HeadTail to finish the rule.
  RightStyle(page, roles,
             {"td.head_par { width: 30px; background-color: " + views::ColorToHtml(roles.buttonFace) + HeadTail()});
  page.TableBegin("");
  page.TR("");
  Cell(page, "td.head", platform::translate("TFormItem", "NAZWA"));
  Cell(page, "td.head", platform::translate("TFormItem", "OD - DO"));
  Cell(page, "td.head_par", platform::translate("TFormItem", "KW"));
  Cell(page, "td.head_par", platform::translate("TFormItem", "kM"));
  Cell(page, "td.head_par", platform::translate("TFormItem", "ccm"));
  page.TREnd();
  for (table.MoveFirst(); !table.Eof(); table.Next()) {
    page.TR("");
    // Fields 2 to 7 fill the columns in header order: the name, the start and end of the period,
    // then KW, kM and ccm.
    Cell(page, "td.model", Td852Utf(table.FieldAsString(2)));
    Cell(page, "td.model", TdModelPeriod(table.FieldAsString(3), table.FieldAsString(4)));
    Cell(page, "td.model", TdUtf(table.FieldAsString(5)));
    Cell(page, "td.model", TdUtf(table.FieldAsString(6)));
    Cell(page, "td.model", TdUtf(table.FieldAsString(7)));
    page.TREnd();
  }
  page.TableEnd();
  return page;
}

}  // namespace zunar::vehicles
