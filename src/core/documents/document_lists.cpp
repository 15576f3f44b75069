#include "core/documents/document_lists.h"

#include <cctype>
#include <ctime>

#include "core/app/debug_log.h"
#include "core/app/month_weeks.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "core/documents/basket_text.h"
#include "core/views/style_sheets.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "platform/translate.h"

namespace zunar::documents {
namespace {

using app::Json;
using connection::JsonText;

bool BlankAfterTrim(const std::string& text) { return connection::Trim(text).empty(); }

const Json& ArrayMember(const Json& answer, const char* name) {
  static const Json kNone;
  if (!answer.is_object()) return kNone;
  auto it = answer.find(name);
  return it != answer.end() && it->is_array() ? *it : kNone;
}


}  // namespace

// ---- computed fields --------------------------------------------------------------------------

Currency ForgivingNumber(std::string_view text) {
  std::string digits;
  bool negative = false;
  std::size_t decimalAt = std::string::npos;  // position in `digits` of the decimal separator
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits += c;
    } else if (c == '.' || c == ',') {
      decimalAt = digits.size();
    } else if (c == '-' && digits.empty()) {
      negative = true;
    }
  }
  if (digits.empty()) return {};
  std::string normal = negative ? "-" : "";
  if (decimalAt == std::string::npos) {
    normal += digits;
  } else {
    normal += (decimalAt == 0 ? "0" : digits.substr(0, decimalAt)) + "." + digits.substr(decimalAt);
    if (normal.back() == '.') normal += '0';
  }
  return Currency::Parse(normal).value_or(Currency{});
}

std::string NAZWAUTF(const TPositionRow& row) { return catalogue::ToUtf(row.NAZWA); }
std::string SYMBOLUTF(const TPositionRow& row) { return catalogue::ToUtf(row.SYMBOL); }
std::string WN(const TPositionRow& row) { return FormatMoney(ForgivingNumber(row.ILOSC) * ForgivingNumber(row.NETTO)); }
std::string WB(const TPositionRow& row) { return FormatMoney(ForgivingNumber(row.ILOSC) * ForgivingNumber(row.BRUTTO)); }

std::string PositionField(const TPositionRow& row, const std::string& field) {
  if (field == "UNITOW") return row.UNITOW;
  if (field == "SYMBOL") return row.SYMBOL;
  if (field == "NAZWA") return row.NAZWA;
  if (field == "ILOSC") return row.ILOSC;
  if (field == "NETTO") return row.NETTO;
  if (field == "VAT") return row.VAT;
  if (field == "BRUTTO") return row.BRUTTO;
  if (field == "NAZWAUTF") return NAZWAUTF(row);
  if (field == "SYMBOLUTF") return SYMBOLUTF(row);
  if (field == "JM") return catalogue::ToUtf(row.JM);
  if (field == "WN") return WN(row);
  if (field == "WB") return WB(row);
  if (field == "TYPDOK") return row.TYPDOK;
  return "";
}

// ---- requests ---------------------------------------------------------------------------------

std::string DateDigits(std::chrono::year_month_day date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02u%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return buf;
}

std::chrono::year_month_day LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return std::chrono::year_month_day{std::chrono::year(tm.tm_year + 1900),
                                     std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)),
                                     std::chrono::day(static_cast<unsigned>(tm.tm_mday))};
}

app::Json LdoMembers(DocumentKind kind, std::chrono::year_month_day today, int month, int year) {
  Json members = Json::object();
  switch (kind) {
    case DocumentKind::Reservations:
      members["id"] = "LISTAREZERWACJI";
      members["dataod"] = DateDigits(std::chrono::sys_days(today) - std::chrono::days(365));
      members["datado"] = DateDigits(today);
      break;
    case DocumentKind::Invoices:
      members["id"] = "LISTAFAKTUR";
      members["dataod"] = DateDigits(app::FirstDayOfMonth(month, year));
      members["datado"] = DateDigits(app::LastDayOfMonth(month, year));
      break;
    case DocumentKind::DeliveryNotes:
      members["id"] = "LISTAASYGNAT";
      members["dataod"] = "19760228";
      members["datado"] = DateDigits(today);
      break;
  }
  return members;
}

app::Json ListPozMembers(const std::string& langid, const std::string& unidok) {
  Json members = Json::object();
  members["langid"] = langid;
  members["unidok"] = unidok;
  return members;
}

// ---- answers ----------------------------------------------------------------------------------

std::vector<TDocumentRow> ReadDocumentList(const app::Json& answer, DocumentKind kind, const std::string& defwaluta) {
  std::vector<TDocumentRow> rows;
  if (!connection::OperationSucceeded(answer, "LDO")) return rows;
  for (const Json& doc : ArrayMember(answer, "dokument")) {
    if (kind == DocumentKind::Reservations && !(doc.is_object() && doc.contains("ok") && doc["ok"] == "1")) continue;
    TDocumentRow row;
    row.MG = JsonText(doc, "magazyn");
    row.NUMER = JsonText(doc, "numer");
    row.DATA = catalogue::TervinDateToZunar(JsonText(doc, "data"));
    row.UNIDOK = JsonText(doc, "unidok");
    row.NETTO = JsonText(doc, "netto");
    row.BRUTTO = JsonText(doc, "brutto");
    row.WALUTA = JsonText(doc, "waluta");
    if (BlankAfterTrim(row.WALUTA)) row.WALUTA = defwaluta;
    row.KOMENTARZ = CodePageRoundTrip(JsonText(doc, "komentarz"));
    row.OPIS = CodePageRoundTrip(JsonText(doc, "opis"));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<TPositionRow> ReadPositions(const app::Json& answer, DocumentKind kind, const PositionCatalogue& catalogue) {
  std::vector<TPositionRow> rows;
  if (!connection::OperationSucceeded(answer, "LISTPOZ")) return rows;
  const bool reservation = kind == DocumentKind::Reservations;
  for (const Json& pos : ArrayMember(answer, "pozycja")) {
    const std::string unitow = JsonText(pos, "unitow");
    if (reservation) app::debug("ADD :" + unitow);
    TPositionRow row;
    row.UNITOW = reservation ? CodePageRoundTrip(unitow) : unitow;
    row.SYMBOL = catalogue::Toansi(JsonText(pos, "symbol"));
    row.ILOSC = JsonText(pos, "ilosc");
    row.NETTO = JsonText(pos, "netto");
    row.BRUTTO = JsonText(pos, "brutto");
    row.VAT = JsonText(pos, "vat");
    if (reservation) row.TYPDOK = JsonText(pos, "typdok");
    std::optional<TCatalogueItem> item = catalogue ? catalogue(catalogue::Toansi(unitow)) : std::nullopt;
    if (item) {
      row.NAZWA = item->NAZWA;
      row.JM = item->JM;
    } else if (reservation) {
      row.NAZWA = catalogue::Toansi(JsonText(pos, "nazwa"));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<views::THTmlPage> BuildDocumentCard(DocumentKind kind, const TDocumentRow* row,
                                                  const WarehouseNames& warehouses, const views::ColorRoles& roles) {
  if (!row && kind != DocumentKind::Invoices) return std::nullopt;
  if (kind != DocumentKind::DeliveryNotes) app::debug("BAZA_" + KindCode(kind) + "_LDOAfterScroll:", true);
  static const TDocumentRow kEmpty;
  const TDocumentRow& r = row ? *row : kEmpty;

  std::string magazyn = r.MG;
  if (auto name = warehouses ? warehouses(r.MG) : std::nullopt)
    magazyn = catalogue::ToUtf(*name) + "  [" + r.MG + "]";

  std::vector<std::pair<std::string, std::string>> entries = {
      {platform::translate("TMainForm", "Dokument "), r.NUMER},
      {platform::translate("TMainForm", "Magazyn "), magazyn},
      {platform::translate("TMainForm", "Data "), r.DATA},
      {platform::translate("TMainForm", "Wartość netto"), r.NETTO + " " + r.WALUTA},
      {platform::translate("TMainForm", "Wartość brutto"), r.BRUTTO + " " + r.WALUTA},
      {platform::translate("TMainForm", "Komentarz "), r.KOMENTARZ}};
  if (kind == DocumentKind::Reservations) entries.emplace_back(platform::translate("TMainForm", "Opis "), r.OPIS);

  views::THTmlPage page;
  views::AppendStyleSheet(page, views::CardStyleSheet(roles));
  page.TableBegin("");
  for (const auto& [label, value] : entries) {
    page.TR("");
    page.TD("td.head", 1, 0);
    page.Text(label);
    page.TDEnd();
    page.TREnd();
    page.TR("");
    page.TD("td.model", 1, 0);
    page.Text(value);
    page.TDEnd();
    page.TREnd();
  }
  page.TableEnd();
  return page;
}

// ---- calls ------------------------------------------------------------------------------------

std::string KindCode(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Reservations: return "REZ";
    case DocumentKind::DeliveryNotes: return "DD";
    case DocumentKind::Invoices: return "FAK";
  }
  return "";
}

connection::TAnswer PostMembers(const connection::TServerSettings& settings, connection::Endpoint endpoint,
                                const Json& members) {
  connection::TRequest request(settings, endpoint);
  for (auto it = members.begin(); it != members.end(); ++it) request.Put(it.key(), it.value());
  return connection::PostRequest(settings, request);
}

std::vector<TDocumentRow> AsyncSqlCall_LDO(const connection::TServerSettings& settings, DocumentKind kind,
                                           std::chrono::year_month_day today, int month, int year,
                                           const std::string& defwaluta) {
  const connection::TAnswer answer = PostMembers(settings, connection::Endpoint::LDO, LdoMembers(kind, today, month, year));
  if (answer.Failed()) return {};
  return ReadDocumentList(answer.object, kind, defwaluta);
}

std::vector<TPositionRow> AsyncSqlCall_LISPOZ(const connection::TServerSettings& settings, DocumentKind kind,
                                              const std::string& unidok, const PositionCatalogue& catalogue) {
  const connection::TAnswer answer =
      PostMembers(settings, connection::Endpoint::LISTPOZ, ListPozMembers(app::CurrentLang(), unidok));
  if (answer.Failed()) return {};
  std::vector<TPositionRow> rows;
  // The catalogue belongs to the main thread.
  platform::RunInMainThreadSection([&] { rows = ReadPositions(answer.object, kind, catalogue); });
  return rows;
}

std::vector<TDocumentRow> LoadDocumentList(const connection::TServerSettings& settings, DocumentKind kind, int month,
                                           int year, const std::string& defwaluta) {
  const auto today = LocalToday();
  return platform::RunCall<std::vector<TDocumentRow>>(
      KindCode(kind) + "_LDO", [&] { return AsyncSqlCall_LDO(settings, kind, today, month, year, defwaluta); }, {},
      kind == DocumentKind::DeliveryNotes ? "Finished" : "Stop");
}

std::vector<TPositionRow> LoadPositions(const connection::TServerSettings& settings, DocumentKind kind,
                                        const std::string& unidok, const PositionCatalogue& catalogue) {
  return platform::RunCall<std::vector<TPositionRow>>(
      KindCode(kind) + "_LISPOZ", [&] { return AsyncSqlCall_LISPOZ(settings, kind, unidok, catalogue); }, {},
      "Finished");
}

}  // namespace zunar::documents
