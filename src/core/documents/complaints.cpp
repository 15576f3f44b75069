#include "core/documents/complaints.h"

#include "core/app/debug_log.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "core/documents/availability_page.h"
#include "core/documents/document_lists.h"
#include "core/documents/page_cells.h"
#include "core/views/html_format.h"
#include "core/views/style_sheets.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

using app::Json;
using connection::JsonText;
using views::ColorToHtml;
using views::THTmlPage;


bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::vector<std::string> ComplaintsStyleSheet(const views::ColorRoles& roles) {
  const std::string label = ColorToHtml(roles.labelText);
  const std::string border = ColorToHtml(roles.border);
  const std::string panel = ColorToHtml(roles.panel);
  const std::string face = ColorToHtml(roles.buttonFace);
  const std::string band = ColorToHtml(roles.headerBand);
  const std::string alternate = ColorToHtml(roles.alternateRow);
  const std::string grid = ColorToHtml(views::RGB(0xFF, 0xFF, 0xFF));
  const std::string cell = "color:black;vertical-align: middle;";
  return {
      "<STYLE type=\"text/css\">",
      "body { color:" + label + ";background-color: white;margin: 1px;padding: 0px; } ",
      "table{  margin: 1px; height: 100% ;width: 100%; padding: 0px; clear: both; float: left; position: relative;  "
      "border-collapse:collapse; } ",
      ".doc {color: black; height:22px; border: 1px solid " + label + "  background-color: " + band + " ;}",
      ".poz { margin-top: 0px; float :left ;margin-top: 0px; border-top: 0px ; border-bottom: 1px solid " + border +
          " ; border-left: 1px solid " + border + " ;border-right : 1px solid " + border + "  ;}",
      "span.wart {text-align:left;padding-left:3px; color: black}",
      "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
      "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: "
      "bolder; padding-left:3px; color: blue}",
      "td.symbol_w { height : 16px ; width: 90px; align:left;  text-align:left; padding-right:  25px ; border: 1px "
      "solid " + border + ";}",
      "td.nazwa_w { height : 16px ; align:left; width: 200px; text-align:left; padding-right:  25px ;border: 1px "
      "solid " + border + ";}",
      "td.ilosc_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ; border: 1px solid " +
          border + ";}",
      "td.vat_w { height : 16px ;align:left; width: 5%; text-align:right; padding-right:  5px ;border: 1px solid " +
          border + ";}",
      "td.typ_w { height : 16px ;align:center; width: 40px; text-align:center; padding-right:  5px ; border:1px "
      "solid " + border + ";}",
      "td.akcja_w { height : 16px ;align:left; text-align:center;width: 70px;}",
      "td.akcja_wk { width: 200px; align:left; text-align:right;}",
      "td.akcja_pw { align:left; text-align:center; padding-right:  25px ; border-width:1px;background-color: " +
          panel + ";border-color:" + border + ";border-bottom-style:solid;border-right-style:solid;}",
      "td.cena_w { height : 17px ; align:right; width: 10%; text-align:right; padding-right:  25px ; border: 1px "
      "solid " + border + ";}",
      "td.mg { align:right; width: 30px; text-align:center; padding-left: 5px ;font-size: 12px;}",
      "td.kom { align:right; text-align:left; padding-left: 5px ;font-size: 12px ;}",
      "td.opis { align:right; text-align:center; font-size: 12px;}",
      "div.button { display: inline-block ;align:right; float:right; margin-right: 5px;margin-bottom: 5px; }",
      "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid black ;border-bottom : 1px "
      "solid black; color:black; background-color: " + face + " }",
      "th.symbol_n { align:left; text-align:center;}",
      "th.nazwa_n { align:left; text-align:center;}",
      "th.ilosc_n { align:left; text-align:center;}",
      "th.vat_n {align:left; text-align:center;}",
      "th.typ_n { align:left; text-align:center;}",
      "th.akcja_n {width: 10%; align:right;width: 100px; text-align:center; }",
      "th.cena_n { align:right; text-align:center; }",
      "th.cena_suma { align:right; text-align:right;  padding-right:  25px}",
      "input.butn {height :15 px; font-size : 10px;}",
      "input.butnwk {height :16 px;  clear: both; align:left; font-size : 11px;}",
      "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;"
      "border-bottom-style:solid;}",
      "p.symbol { font-weight: bolder; }",
      "tr{vertical-align: middle}",
      "tr.poz1{  height: 17px;font-size: 11px; color : black ;  background-color: " + alternate + " }",
      "tr.head { background-color: " + band + ";text-align:left;font-size: 12px;padding-left:3px; }",
      "tr.colname { background-color: " + band + "; height: 32px; text-align:left;font-size: 12px;padding-left:3px; "
      "border-width:0px;border-color:#d3d7df;border-bottom-style:solid;}",
      "td.headceny { align:right; width: 30%;background-color: " + face +
          ";text-align:center;font-size: 13px;font-weight:bold; border-width:1px;border-color:#d3d7df;"
          "border-bottom-style:solid; }",
      ".block0 { font-size: 12px; color : black ;\twidth: 100%;height: 50px;\tbackground-color:" + grid + " }",
      ".block1 { font-size: 12px; color : black ;\twidth: 100%;height: 50px;\tbackground-color:" + alternate + " }",
      "td.numer {text-align: center;  " + cell + " width: 100px; height:100% }",
      "td.data  {text-align: center;  " + cell + " width: 90px; height:100% }",
      "td.symbol {text-align: left;  " + cell + "  height:100% }",
      "td.ilosc {text-align: center;  " + cell + " width: 60px; height:100% }",
      "td.cena {text-align: center;  " + cell + " width: 70px; height:100% }",
      "td.status {text-align: center;  " + cell + " width: 90px; height:100% }",
      "td.akcja {text-align: center;  " + cell + " width: 90px; height:100% }",
      "th.numer {text-align: center;  " + cell + " width: 100px; height:100% }",
      "th.data  {text-align: center;  " + cell + " width: 90px; height:100% }",
      "th.symbol {text-align: left;  " + cell + "  height:100% }",
      "th.ilosc {text-align: center;  " + cell + " width: 60px; height:100% }",
      "th.cena {text-align: center;  " + cell + " width: 70px; height:100% }",
      "th.status {text-align: center;  " + cell + " width: 90px; height:100% }",
      "th.akcja {text-align: center;  " + cell + " width: 90px; height:100% }",
      "</STYLE>"};
}

std::vector<std::string> ComplaintDocumentsStyleSheet(const views::ColorRoles& roles) {
  std::vector<std::string> sheet = AvailabilityStyleSheet(roles);
  for (std::string& line : sheet) {
    if (StartsWith(line, "td.akcja_w {")) line = "td.akcja_w { height : 16px ;align:left; text-align:center;width: 70px;}";
    else if (StartsWith(line, "td.mg {")) line = "td.mg { align:right; width: 30px; text-align:center; padding-left: 5px ;font-size: 12px;}";
    else if (StartsWith(line, "td.numer {")) line = "td.numer { align:right; text-align:center; font-size: 12px;font-weight: bolder;}";
    else if (StartsWith(line, "td.opis {")) line = "td.opis { align:right; text-align:center; font-size: 12px;}";
    else if (StartsWith(line, "input.butnwk {")) line = "input.butnwk {height :16 px;  clear: both; align:left; font-size : 11px;}";
  }
  return sheet;
}

const Json& ArrayMember(const Json& answer, const char* name) {
  static const Json kNone = Json::array();
  if (!answer.is_object()) return kNone;
  auto it = answer.find(name);
  return it != answer.end() && it->is_array() ? *it : kNone;
}

// A value (a complaint, a unidok) as JSON text fit for an attribute value: the wire form (no non-ASCII, no "//"),
// with the characters that the attribute quoting or the page would change written as \u escapes,
// so the text comes back from the page exactly as written.
std::string ActionJson(const Json& value) {
  std::string out;
  for (char c : app::ToWireJson(value)) {
    switch (c) {
      case '\'': out += "\\u0027"; break;
      case '&': out += "\\u0026"; break;
      case '<': out += "\\u003c"; break;
      case '>': out += "\\u003e"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string ComplaintGroupTyp(int rekl) {
  switch (rekl) {
    case 1: return "niezakonczone";
    case 2: return "zakonczone";
    default: return "zgloszone";
  }
}

std::optional<THTmlPage> BuildComplaintsPage(const app::Json& answer, const views::ColorRoles& roles) {
  if (!connection::OperationSucceeded(answer, "LISTAREKLAMACJI")) return std::nullopt;
  THTmlPage page;
  views::AppendStyleSheet(page, ComplaintsStyleSheet(roles));
  page.HTMLDIV(".doc");
  page.TableBegin("");
  page.TR("");
  const std::pair<const char*, const char*> heads[] = {
      {"th.numer", "Nr/Magazyn"}, {"th.data", "Data"},     {"th.symbol", "Symbol/Nazwa"}, {"th.ilosc", "Ilość"},
      {"th.cena", "Cena.n"},      {"th.cena", "Cena.b"},   {"th.status", "Status"},       {"th.akcja", "Akcja"}};
  for (const auto& [cls, text] : heads) TextHead(page, cls, text);
  page.TREnd();
  page.TableEnd();
  page.HTMLDIVEnd();

  int i = 0;
  for (const Json& r : ArrayMember(answer, "reklamacja")) {
    page.HTMLDIV(".block" + std::to_string(i++ % 2));
    page.TableBegin("");
    page.TR("");
    TextCell(page, "td.numer", JsonText(r, "numer") + "/" + JsonText(r, "mg"));
    TextCell(page, "td.data", JsonText(r, "data"));
    page.TD("td.symbol", 0, 0);
    page.P(JsonText(r, "symbol"), "p.symbol");
    page.P(JsonText(r, "nazwa"), "");
    page.TDEnd();
    for (const auto& [cls, member] : {std::pair{"td.ilosc", "ilosc"}, {"td.cena", "netto"}, {"td.cena", "brutto"},
                                      {"td.status", "status"}}) {
      page.TD(cls, 0, 0);
      page.P(JsonText(r, member), "");
      page.TDEnd();
    }
    page.TD("td.akcja", 0, 0);
    if (JsonText(r, "typ") == "zgłoszona") {
      page.HTMLDIV("div.button");
      CommandForm(page, "ACT:DO_PRINT//" + ActionJson(r) + "//", platform::translate("TMainForm", "Wydruk"));
      page.HTMLDIVEnd();
    } else {
      page.Text("&nbsp;&nbsp;");
    }
    page.TDEnd();
    page.TREnd();
    page.TableEnd();
    page.HTMLDIVEnd();
  }
  return page;
}

std::optional<THTmlPage> BuildComplaintDocumentsPage(const app::Json& answer, const views::ColorRoles& roles) {
  if (!connection::OperationSucceeded(answer, "LISTADOREK")) return std::nullopt;
  const Json& wynik = ArrayMember(answer, "wynik");
  THTmlPage page;
  views::AppendStyleSheet(page, ComplaintDocumentsStyleSheet(roles));
  app::debug("LISTADOREK : " + std::to_string(static_cast<long long>(wynik.size()) - 1));
  page.TableBegin("");
  page.TR("");
  TextHead(page, "", platform::translate("TForm28", "MG"));
  page.TH("", 0, 0);
  page.P(platform::translate("TForm28", "Dokument"), "");
  page.THEnd();
  TextHead(page, "", platform::translate("TForm28", "Data"));
  TextHead(page, "", "Akcja");
  page.TREnd();
  int i = 0;
  for (const Json& d : wynik) {
    page.TR(views::PositionRowClass(i++));
    TextCell(page, "td.mg", JsonText(d, "mg"));
    TextCell(page, "td.numer", JsonText(d, "dokument"));
    TextCell(page, "td.opis", JsonText(d, "data"));
    page.TD("td.akcja_w", 0, 0);
    CommandForm(page, "ACT:DO_SEL//" + ActionJson(Json(JsonText(d, "unidok"))) + "//",
                platform::translate("TForm28", "Wybierz"));
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  app::debug("LISTADOREK:end");
  return page;
}

std::optional<std::string> ChosenComplaintDocument(const views::ViewAction& action) {
  if (action.command != "DO_SEL") return std::nullopt;
  const Json unidok = Json::parse(action.Param(0), nullptr, false);
  if (!unidok.is_string()) return std::nullopt;
  return unidok.get<std::string>();
}

app::Json ComplaintMembers(const TComplaintForm& f, const std::string& towar, const std::string& unidok) {
  Json m = Json::object();
  m["towar"] = towar;
  m["nrrejestracyjny"] = f.cardata_nrrej;
  m["markamodel"] = f.cardata_model;
  m["nrsilnika"] = f.cardata_engnr;
  m["vin"] = f.cardata_vin;
  m["rok"] = f.cardata_year;
  m["pojemnosc"] = f.cardata_capacity;
  m["licznikmontaz"] = f.cardata_counter_before_assembly;
  m["licznikmontazdata"] = f.datamont;
  m["licznikdemontaz"] = f.cardata_counter_after_assembly;
  m["licznikdemontazdata"] = f.datademont;
  m["ilosc"] = f.ilosc;
  m["nrseryjny"] = f.nrser;
  m["opiswady"] = f.opis;
  m["unidok"] = unidok;
  m["formazwrotu"] = f.osr == 0 ? "wymiana" : "notakredytowa";
  m["formareklamacji"] = f.fr == 0 ? "odeslanie" : "zezlomowanie";
  return m;
}

void ReadComplaintAnswer(int httpStatus, const app::Json& answer, TComplaintSending& sending) {
  sending.dodajreklamacjestatus = -1;
  if (httpStatus == 404 || httpStatus == 500) return;
  if (!connection::OperationSucceeded(answer, "DODAJREKLAMACJE")) return;
  sending.dodajreklamacjestatus = static_cast<int>(connection::JsonInt(answer, "status"));
  if (sending.dodajreklamacjestatus != 1) sending.errkom = JsonText(answer, "errkom");
}

std::string ComplaintSentMessage(const TComplaintSending& sending) {
  if (sending.dodajreklamacjestatus == 1) return platform::translate("TForm28", "Reklamacje dodano.");
  return platform::translate("TForm28", "Błąd dodawania reklamacji.") + "\n" + sending.errkom;
}

std::string ComplainantName(const app::Json& account) {
  return connection::Trim(JsonText(account, "nazwa")) + " " + connection::Trim(JsonText(account, "nazwa2"));
}

std::string ComplaintVariable(const app::Json& complaint, const std::string& name, const std::string& nazwarekl) {
  if (name == "nazwarekl") return nazwarekl;
  return JsonText(complaint, name);
}

std::optional<THTmlPage> LoadComplaints(const connection::TServerSettings& settings, int rekl,
                                        const views::ColorRoles& roles) {
  return platform::RunCall<std::optional<THTmlPage>>(
      "REKL_LDO",
      [&]() -> std::optional<THTmlPage> {
        const connection::TAnswer answer =
            PostMembers(settings, connection::Endpoint::LISTAREKLAMACJI, Json{{"typ", ComplaintGroupTyp(rekl)}});
        if (answer.Failed()) return std::nullopt;
        return BuildComplaintsPage(answer.object, roles);
      },
      std::nullopt);
}

std::optional<THTmlPage> LoadComplaintDocuments(const connection::TServerSettings& settings, const std::string& towar,
                                                const views::ColorRoles& roles) {
  return platform::RunCall<std::optional<THTmlPage>>(
      "LISTADOREK",
      [&]() -> std::optional<THTmlPage> {
        const connection::TAnswer answer =
            PostMembers(settings, connection::Endpoint::LISTADOREK, Json{{"towar", towar}});
        if (answer.Failed()) return std::nullopt;
        return BuildComplaintDocumentsPage(answer.object, roles);
      },
      std::nullopt);
}

void SendComplaint(const connection::TServerSettings& settings, const TComplaintForm& form, const std::string& towar,
                   const std::string& unidok, TComplaintSending& sending) {
  sending.dodajreklamacjestatus = -1;
  platform::RunCall<void>("DODAJREKLAMACJE", [&] {
    const connection::TAnswer answer =
        PostMembers(settings, connection::Endpoint::DODAJREKLAMACJE, ComplaintMembers(form, towar, unidok));
    TComplaintSending result = sending;
    ReadComplaintAnswer(answer.status, answer.object, result);
    platform::RunInMainThreadSection([&] { sending = result; });
  });
}

}  // namespace zunar::documents
