#include "core/documents/basket_page.h"

#include "core/app/debug_log.h"
#include "core/catalogue/value_routines.h"
#include "core/documents/basket_text.h"
#include "core/connection/lenient_json.h"
#include "core/product/answer_fields.h"
#include "core/views/style_sheets.h"
#include "core/views/view_action.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

using product::Json;
using product::Member;
using views::THTmlPage;

const char* const kHidden = "&nbsp;&nbsp;";

void Cell(THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TD(cls, 0, 0);
  page.Text(text);
  page.TDEnd();
}

void Head(THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0) {
  page.TH(cls, colspan, 0);
  page.Text(text);
  page.THEnd();
}

void CommandButton(THTmlPage& page, const std::string& action, const std::string& caption) {
  page.HTMLDIV("div.button");
  page.FormBegin("", action);
  page.Input("butnwk", "", "submit", caption);
  page.FormEnd();
  page.HTMLDIVEnd();
}

bool BlankAfterTrim(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void WriteDocumentHeader(THTmlPage& page, const Json& doc) {
  const std::string unidok = connection::JsonText(doc, "unidok");
  const std::string komentarz = connection::JsonText(doc, "komentarz");
  const std::string opis = connection::JsonText(doc, "opis");

  page.TableBegin("table.doc");
  page.TR("tr.head");
  page.TD("td.mg", 0, 0);
  page.Text("NR : ");
  page.Span(connection::JsonText(doc, "magazyn"), "span.wart");
  page.Span(connection::JsonText(doc, "numer"), "span.wart");
  page.TDEnd();
  page.TD("td.kom", 3, 0);
  page.Text(platform::translate("TMainForm", "KOMENTARZ : ") + CodePageRoundTrip(komentarz));
  page.TDEnd();
  page.TREnd();

  page.TR("tr.head");
  page.TD("td.opis", 3, 0);
  page.Text(platform::translate("TMainForm", "OPIS : ") + CodePageRoundTrip(opis));
  page.TDEnd();
  page.TD("td.akcja_wk", 1, 0);
  CommandButton(page, views::MakeAction("DO_DEL", {unidok}, false), platform::translate("TMainForm", "Usuń"));
  CommandButton(page,
                views::MakeAction("DO_OPIS", {unidok, ServerUtf8Decoding(komentarz), ServerUtf8Decoding(opis)}, true),
                platform::translate("TMainForm", "Opis "));
  CommandButton(page, views::MakeAction("DO_WSTAWOK", {unidok}, false), platform::translate("TMainForm", "Realizuj"));
  CommandButton(page, views::MakeAction("DO_NFO", {unidok}, false), platform::translate("TMainForm", "Dostępność"));
  page.TDEnd();
  page.TREnd();
  page.TableEnd();

  page.TableBegin("table.poz");
  page.TR("");
  Head(page, "th.symbol_n", platform::translate("TMainForm", "Symbol"));
  page.TH("th.nazwa_n", 0, 0);
  page.P(platform::translate("TMainForm", "Nazwa"), "");
  page.THEnd();
  Head(page, "th.ilosc_n", platform::translate("TMainForm", "Zam."));
  Head(page, "th.ilosc_n", platform::translate("TMainForm", "Blok."));
  Head(page, "th.vat_n", platform::translate("TMainForm", "Vat"));
  Head(page, "th.cena_n", platform::translate("TMainForm", "Cena Netto"));
  Head(page, "th.cena_n", platform::translate("TMainForm", "Cena Brutto"));
  Head(page, "th.cena_n", platform::translate("TMainForm", "Wartość Netto"));
  Head(page, "th.cena_n", platform::translate("TMainForm", "Wartość Brutto"));
  Head(page, "th.typ_n", platform::translate("TMainForm", "P/F"));
  Head(page, "th.akcja_n", kHidden);
  page.TREnd();
}

void WriteTotalRow(THTmlPage& page, Currency net, Currency gross, bool czyceny) {
  page.TR("");
  Head(page, "th.symbol_n", kHidden);
  Head(page, "th.nazwa_n", kHidden);
  Head(page, "th.ilosc_n", kHidden);
  Head(page, "th.ilosc_n", kHidden);
  Head(page, "th.cena_suma", "Razem: ", 3);
  Head(page, "th.cena_suma", czyceny ? FormatMoney(net) : kHidden);
  Head(page, "th.cena_suma", czyceny ? FormatMoney(gross) : kHidden);
  Head(page, "th.typ_n", kHidden);
  Head(page, "th.akcja_n", kHidden);
  page.TREnd();
  page.TableEnd();
}

}  // namespace

std::optional<TBasketPage> BuildBasketPage(const app::Json& answer, TBasketTables& tables,
                                           const CatalogueNameLookup& catalogueName, bool czyceny,
                                           const views::ColorRoles& roles) {
  if (!answer.is_object() || answer.empty() || !connection::OperationSucceeded(answer, "LDO")) return std::nullopt;
  TBasketPage out;
  THTmlPage& page = out.page;
  views::AppendStyleSheet(page, views::ListStyleSheet(roles));

  const Json& documents = Member(answer, "dokument");
  if (documents.is_array()) {
    app::debug("GenBasket Start");
    for (std::size_t i = 0; i < documents.size(); ++i) {
      const Json& doc = documents[i];
      app::debug("GenBasket AddDokument " + std::to_string(i));
      Currency net, gross;
      const std::string unidok = connection::JsonText(doc, "unidok");
      const Json& positions = Member(doc, "pozycja");
      bool tableOpen = false;
      if (positions.is_array()) {
        for (std::size_t j = 0; j < positions.size(); ++j) {
          const Json& poz = positions[j];
          if (!tables.HasDocument(unidok)) {
            app::debug("GenBasket AddPozycja " + std::to_string(j));
            WriteDocumentHeader(page, doc);
            app::debug("BAZA_BASKET_NG.Append");
            tables.AppendDocument({connection::JsonText(doc, "magazyn"), connection::JsonText(doc, "numer"), unidok,
                                   connection::JsonText(doc, "komentarz"), connection::JsonText(doc, "opis")});
          }
          tableOpen = true;

          const std::string unitow = connection::JsonText(poz, "unitow");
          const std::string ilosc = connection::JsonText(poz, "ilosc");
          const std::string netto = connection::JsonText(poz, "netto");
          const std::string brutto = connection::JsonText(poz, "brutto");
          const std::string typdok = connection::JsonText(poz, "typdok");
          const Currency quantity = Currency::Member(poz, "ilosc");
          const Currency valueNet = quantity * Currency::Member(poz, "netto");
          const Currency valueGross = quantity * Currency::Member(poz, "brutto");
          net += valueNet;
          gross += valueGross;
          const std::string nazwa = catalogueName ? catalogueName(unitow).value_or("") : "";
          const TBasketPositionRow& row = tables.AppendPosition(
              {unidok, unitow, connection::JsonText(poz, "symbol"), ilosc, netto, connection::JsonText(poz, "vat"), brutto, typdok}, nazwa);

          const int parity = static_cast<int>(j % 2);
          app::debug("tr.poz" + std::to_string(parity));
          page.TR(views::PositionRowClass(parity));
          Cell(page, "td.symbol_w", ServerUtf8Decoding(connection::JsonText(poz, "symbol")));
          Cell(page, "td.nazwa_w", catalogue::ToUtf(row.NAZWA));
          Cell(page, "td.ilosc_w", ilosc);
          Cell(page, "td.ilosc_w", connection::JsonText(poz, "iloscbl"));
          Cell(page, "td.vat_w", connection::JsonText(poz, "vat"));
          Cell(page, "td.cena_w", czyceny ? netto : kHidden);
          Cell(page, "td.cena_w", czyceny ? brutto : kHidden);
          Cell(page, "td.cena_w", czyceny ? FormatMoney(valueNet) : kHidden);
          Cell(page, "td.cena_w", czyceny ? FormatMoney(valueGross) : kHidden);
          Cell(page, "td.typ_w", BlankAfterTrim(typdok) ? "-" : typdok);
          page.TD("akcja_w", 0, 0);
          page.FormBegin("", views::MakeAction("POZ_DEL", {unidok, unitow, ilosc, typdok}, true));
          page.Input("butn", "", "submit", platform::translate("TMainForm", "Usuń pozycje"));
          page.FormEnd();
          page.TDEnd();
          page.TREnd();
        }
      }
      if (tableOpen) WriteTotalRow(page, net, gross, czyceny);
      out.sumaNetto = net;
      out.sumaBrutto = gross;
    }
  }
  app::debug("suma_netto" + FormatMoney(out.sumaNetto));
  app::debug("suma_brutto" + FormatMoney(out.sumaBrutto));
  return out;
}

}  // namespace zunar::documents
