#include "core/product/replacements.h"

#include <cstdlib>

#include "core/app/culture.h"
#include "core/app/log.h"
#include "core/catalogue/offer_number_format.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_call.h"
#include "core/product/answer_fields.h"
#include "core/views/html_format.h"
#include "core/views/html_page.h"
#include "core/views/style_sheets.h"
#include "platform/translate.h"

namespace zunar::product {
namespace {

const Json& FirstElement(const Json& value) {
  static const Json null;
  if (value.is_array()) return value.empty() ? null : value.front();
  return value.is_object() ? value : null;
}

// A price text with a full stop as decimal separator; 0 when it is not a number.
double PriceOf(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return 0;
  const std::string text = connection::Trim(value.get<std::string>());
  if (text.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  return end && *end == '\0' ? v : 0;
}

std::vector<std::string> StyleLines(const views::ColorRoles& roles) {
  const std::string c = views::ColorToHtml(roles.border);
  const std::string button = views::ColorToHtml(roles.buttonFace);
  return {
      "<STYLE type=\"text/css\">",
      "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid black ;border-bottom : 1px "
      "solid black; color:black; background-color: " + button + " }",
      "th.symbol_n { align:left; text-align:center;}",
      "th.nazwa_n { align:left; text-align:center;}",
      "th.ilosc_n { align:left; text-align:center;}",
      "th.vat_n {align:left; text-align:center;}",
      "th.typ_n { align:left; text-align:center;}",
      "th.akcja_n {width: 10%; align:right;width: 100px; text-align:center; }",
      "th.cena_n { align:right; text-align:center; }",
      "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
      "border: none; border-collapse: collapse; clear: right; position: relative; float: left } ",
      "td { border-bottom: 1px solid " + c + ";border-left: 1px solid " + c + ";}",
      "td.symbol_w {  width: 110px; align:left;  text-align:left; padding-right:  25px ; border-top: 1px solid " + c +
          ";border-left: 1px solid " + c + ";}",
      "td.magazyn_w {  align:left;  text-align:left; padding-right:  25px ;}",
      "td.cena_w {  width: 70px; align:left;  text-align:right; padding-right:  5px ; border-top: 1px solid " + c + ";}",
      "td.ilosc_w {  width: 60px; align:right; text-align:right; border-top: 1px solid " + c + ";}",
      "td.nazwa_w {  align:left; text-align:left; padding-right:25px ;border-top: 1px solid " + c +
          ";border-left: 1px solid " + c + "; }",
      "td.akcja_w { width: 100px;align:left; text-align:center;border-top: 1px solid;" + c + ";}",
      "tr.poz{  height: 16px;font-size: 11px; color : black ;}",
      "tr.poz_mg{  height: 16px;font-size: 11px; color : black ; background-color:" +
          views::ColorToHtml(roles.alternateRow) + " }",
      "input.butnwk {height :16 px; clear: both; align:left; font-size : 11px;}",
      "</STYLE>",
  };
}

void Cell(views::THTmlPage& page, const std::string& cls, const std::string& text) {
  page.TD(cls);
  page.Text(text);
  page.TDEnd();
}

void RawCell(views::THTmlPage& page, const std::string& cls, const std::string& html) {
  page.TD(cls);
  page.RawText(html);
  page.TDEnd();
}

void ActionCell(views::THTmlPage& page, const std::string& command, const std::string& uni, const std::string& caption) {
  page.TD("td.akcja_w");
  page.FormBegin("", "ACT:" + command + "//" + uni + "//");
  page.Input("butnwk", "", "submit", caption);
  page.FormEnd();
  page.TDEnd();
}

}  // namespace

app::Json DozMembers(const std::string& langid, const std::string& numer) {
  app::Json dane = app::Json::object();
  dane["langid"] = langid;
  if (!connection::Trim(numer).empty()) dane["uni"] = numer;
  return dane;
}

std::optional<std::vector<TReplacement>> ReadDozAnswer(const app::Json& answer) {
  if (!connection::OperationSucceeded(answer, "DOZ")) return std::nullopt;
  const Json& towar0 = FirstElement(Member(answer, "towar0"));
  const Json& towar = Member(towar0, "towar");
  std::vector<TReplacement> out;
  if (!towar.is_array()) return out;
  for (const Json& e : towar) {
    if (!e.is_object()) continue;
    TReplacement r;
    r.uni = connection::JsonText(e, "uni");
    r.symbol = connection::JsonText(e, "symbol");
    r.nazwa = connection::JsonText(e, "nazwa");
    r.waluta = connection::JsonText(e, "waluta");
    r.vat = static_cast<int>(connection::JsonInt(e, "vat"));
    r.stan = connection::JsonText(e, "stan");
    r.cena = PriceOf(Member(FirstElement(Member(e, "mg")), "cena"));
    out.push_back(std::move(r));
  }
  return out;
}

double ReplacementGross(double net, int vat) { return vat >= 1 ? vat / 100.0 * net + net : net; }

std::string ReplacementsPage(const std::vector<TReplacement>& replacements, const catalogue::OfferRecordLookup& offer,
                             bool czyceny, const std::string& defwaluta, const views::ColorRoles& roles) {
  views::THTmlPage page;
  views::AppendStyleSheet(page, StyleLines(roles));
  page.TableBegin("");
  page.TR("");
  const std::pair<const char*, std::string> headers[] = {
      {"th.symbol_n", platform::translate("TFormZAM", "Symbol")},
      {"th.nazwa_n", platform::translate("TFormZAM", "Nazwa")},
      {"th.cena_n", platform::translate("TFormZAM", "Netto")},
      {"th.cena_n", platform::translate("TFormZAM", "Brutto")},
      {"th.ilosc_n", platform::translate("TFormZAM", "Ilość")},
  };
  for (const auto& [cls, caption] : headers) {
    page.TH(cls);
    page.Text(caption);
    page.THEnd();
  }
  for (int i = 0; i < 2; ++i) {
    page.TH("th.akcja_n");
    page.RawText("&nbsp;&nbsp;");
    page.THEnd();
  }
  page.TREnd();
  const std::string select = platform::translate("TFormZAM", "Wybierz");
  const std::string order = platform::translate("TFormZAM", "Zamów");
  for (const TReplacement& r : replacements) {
    const auto record = offer(r.uni);
    if (!record) continue;
    page.TR("tr.poz");
    Cell(page, "td.symbol_w", r.symbol);
    Cell(page, "td.nazwa_w", r.nazwa);
    if (czyceny) {
      const std::string currency = connection::Trim(r.waluta).empty() ? defwaluta : r.waluta;
      Cell(page, "td.cena_w", catalogue::FormatPrice(r.cena) + " " + currency);
      Cell(page, "td.cena_w", catalogue::FormatPrice(ReplacementGross(r.cena, r.vat)) + " " + currency);
    } else {
      RawCell(page, "td.cena_w", "&nbsp;&nbsp;");
      RawCell(page, "td.cena_w", "&nbsp;&nbsp;");
    }
    Cell(page, "td.cena_w", r.stan + " " + catalogue::ToUtf(record->JM));
    ActionCell(page, "DO_SEL", r.uni, select);
    ActionCell(page, "DO_ZAM", r.uni, order);
    page.TREnd();
  }
  page.TableEnd();
  return page.HtmlText();
}

std::optional<std::vector<TReplacement>> AsyncSqlCall_DOZ(const connection::TServerSettings& settings,
                                                          const std::string& numer) {
  connection::TRequest request(settings, connection::Endpoint::DOZ);
  const app::Json members = DozMembers(app::CurrentLang(), numer);
  for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
  const connection::TAnswer answer = connection::PostRequest(settings, request);
  if (answer.Failed() || answer.object.empty()) return std::nullopt;
  return ReadDozAnswer(answer.object);
}

}  // namespace zunar::product
