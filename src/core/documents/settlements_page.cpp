/*
 * Fetches the customer's settlements (ROZ) from the order server and renders them as two HTML
 * pages: a list of documents and a balance per currency. LoadSettlements posts the date range from
 * RozMembers inside RunCall and hands the answer to BuildSettlementPages. BuildSettlementPages
 * writes a style sheet and a head row, then one row per document, while summing the remainders to
 * pay by currency. Positive remainders go to one sum and negative ones to the other, kept in the
 * order the currencies first appear. The balance page shows both sums and the balance. DaysPastDue
 * fills the overdue column from the due date and the time the answer is processed.
 */
#include "core/documents/settlements_page.h"

#include <ctime>
#include <utility>
#include <vector>

#include "core/app/debug_log.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_call.h"
#include "core/documents/basket_text.h"
#include "core/documents/currency.h"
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


// Shared by both style sheets: no body margin and a full-width collapsed table.
const char* const kBodyLine =
    "body { background-color: white;margin: 0px;padding: 0px; } table{ margin: 0px; width: 100%; padding: 0px; "
    "border: none; border-collapse: collapse;clear: right; position: relative; float: left } ";

// The class names match the cell classes written in BuildSettlementPages. cell ends with the
// closing brace, so it must come last in each rule it completes.
std::vector<std::string> SettlementsStyle(const views::ColorRoles& roles) {
  const std::string cell =
      "font-size: 12px;padding-left:3px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid;"
      "border-left-style:solid; }";
  return {"<STYLE type=\"text/css\">",
          kBodyLine,
          "th { height : 22px; font-weight: normal;font-size: 13px; border-left: 1px solid " + ColorToHtml(roles.panel) +
              " ;border-bottom : 1px solid black; color:black; background-color: " + ColorToHtml(roles.buttonFace) +
              " }",
          "th.data { align:left; text-align:center;}",
          "td.data { width: 90px; text-align:center;" + cell,
          "th.ild { align:left; text-align:center;}",
          "td.ild { width: 60px; text-align:center;" + cell,
          "th.doc {align:left; text-align:center;}",
          "td.doc {  text-align:left;" + cell,
          "th.kwota { align:left; text-align:center;}",
          "td.kwota { width: 90px; text-align:right;font-size: 12px;padding-right:3px; border-width:1px;"
          "border-color:#d3d7df;border-bottom-style:solid;border-left-style:solid; }",
          "th.waluta { align:left; text-align:center;}",
          "td.waluta { width: 60px; text-align:center;font-size: 12px;padding-left:3px; border-width:1px;"
          "border-color:#d3d7df;border-bottom-style:solid;border-left-style:solid;border-right-style:solid; }",
          "</STYLE>"};
}

std::vector<std::string> BalanceStyle(const views::ColorRoles& roles) {
  // line ends each rule with a bottom border and the closing brace. The colours come from the same
  // roles as the list, so both pages follow the current palette.
  const std::string line = "border-width:1px;border-color:#d3d7df;border-bottom-style:solid;}";
  const std::string face = ColorToHtml(roles.buttonFace);
  return {"<STYLE type=\"text/css\">",
          kBodyLine,
          "p.nazwa {text-align:left;font-size: 12px;padding-left:3px; color: black}",
          "p.cena {align:right; text-align:left;font-size: 12px;   font-weight: bolder; padding-left:3px; color: black}",
          "span.cena { POSITION: static; FLOAT: right;align:right; text-align:right;font-size: 12px;   font-weight: "
          "bolder; padding-left:3px; color: blue}",
          "td {height: 22px }",
          "td.marka { width: 10%; text-align:left;font-size: 12px;padding-left:3px; " + line,
          "td.model { width: 30%; text-align:left;font-size: 12px;padding-left:3px; " + line,
          "td.cena_w { align:right; width: 30%; text-align:right; padding-right:  25px ;font-size: 12px;font-weight: "
          "bolder; " + line,
          "td.cena_n { align:right; text-align:left;padding-left:3px;font-size: 12px; " + line,
          "td.mg_nazwa { text-align:left;font-size: 12px;padding-left:3px; " + line,
          "td.mg_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; " + line,
          "td.par_nazwa { text-align:left;font-size: 12px;padding-left:3px; " + line,
          "td.par_w { align:right; width: 40%; text-align:center;font-size: 12px;font-weight: bolder; " + line,
          "td.typ { width: 30%; text-align:left;font-size: 12px;padding-left:3px; " + line,
          "td.head { background-color: " + face + ";text-align:left;font-size: 12px;;padding-left:3px; " + line,
          "td.headceny { align:right; width: 30%;background-color: " + face +
              ";text-align:center;font-size: 13px; border-width:1px;border-color:#d3d7df;border-bottom-style:solid; }",
          "</STYLE>"};
}

// A server date "yyyymmdd" in the user's short date format ("yyyy-mm-dd").
std::string ShortDate(const std::string& yyyymmdd) { return catalogue::TervinDateToZunar(yyyymmdd); }

// A number as the JSON writer writes it: shortest form, "." as separator ("-40", "1234.5").
std::string NumberText(Currency amount) {
  // Trailing zeros and then a bare point are cut: "1234.5000" gives "1234.5" and "-40.0000" gives
  // "-40". "-0.0000" becomes "-0", which the return turns into "0".
  std::string text = amount.Format(4);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text == "-0" ? "0" : text;
}

// Per currency, nal sums the negative remainders and zob the positive ones. Either stays empty
// when no document of that sign was seen.
struct CurrencyTotals {
  std::optional<Currency> nal, zob;
};

}  // namespace

// The range starts at a fixed date and ends at the digits DateDigits gives for the local date
// passed in.
app::Json RozMembers(std::chrono::year_month_day today) {
  Json members = Json::object();
  members["dataod"] = "19760228";
  members["datado"] = DateDigits(today);
  return members;
}

std::optional<long long> DaysPastDue(const std::string& dueDate, std::chrono::system_clock::time_point now) {
  // Eight digits of a real calendar day, nothing else: a lenient parse took "20~61106" or
  // "-2147483648", and mktime rolled "20261313" into the next year without a word.
  if (dueDate.size() < 8) return std::nullopt;
  // Only the first eight characters are checked; anything after them is ignored, so "20240115x" is
  // read as 15 January 2024.
  for (int i = 0; i < 8; ++i)
    if (dueDate[i] < '0' || dueDate[i] > '9') return std::nullopt;
  const auto digits = [&](int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) value = value * 10 + (dueDate[i] - '0');
    return value;
  };
  const int year = digits(0, 4), month = digits(4, 2), day = digits(6, 2);
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // date.ok() rejects a month or day that does not exist, such as 20231301 or 20230230; year 0 is
  // refused separately.
  if (year < 1 || !date.ok()) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // tm_isdst = -1 lets mktime decide daylight saving itself, so the result is local midnight of
  // the due day in either season.
  tm.tm_isdst = -1;
  const std::time_t midnight = std::mktime(&tm);
  if (midnight == static_cast<std::time_t>(-1)) return std::nullopt;
  // In seconds of time_t: the clock's own nanoseconds overflow beyond the years 1678-2262.
  const long long seconds = static_cast<long long>(std::chrono::system_clock::to_time_t(now)) - midnight;
  // The division works on the absolute value and the sign is put back. With the due date 10
  // January and now 15 January 12:00 local, the difference is 5.5 days, shown as 5. A date a day
  // and a half ahead gives -1.
  const long long whole = (seconds < 0 ? -seconds : seconds) / 86400;
  return seconds > 0 ? whole : -whole;
}

std::optional<TSettlementPages> BuildSettlementPages(const app::Json& answer, const std::string& defwaluta,
                                                     std::chrono::system_clock::time_point now,
                                                     const views::ColorRoles& roles) {
  // A failed operation and an answer without a "dok" array both give nullopt.
  if (!connection::OperationSucceeded(answer, "ROZ")) return std::nullopt;
  auto dok = answer.find("dok");
  if (dok == answer.end() || !dok->is_array()) return std::nullopt;

  TSettlementPages pages;
  views::THTmlPage& list = pages.settlements;
  views::AppendStyleSheet(list, SettlementsStyle(roles));
  list.TableBegin("");
  list.TR("");
  TextHead(list, "th.data", platform::translate("TMainForm", "DATA WYSTAWIENIA"));
  TextHead(list, "th.data", platform::translate("TMainForm", "DATA PŁATNOŚCI"));
  TextHead(list, "th.ild", platform::translate("TMainForm", "DNI PO TERMINIE"));
  TextHead(list, "th.head", platform::translate("TMainForm", "DOKUMENT"));
  TextHead(list, "th.kwota", platform::translate("TMainForm", "WARTOŚĆ BRUTTO"));
  TextHead(list, "td.kwota", platform::translate("TMainForm", "POZOSTAŁO DO ZAPŁATY"));
  TextHead(list, "td.waluta", platform::translate("TMainForm", "WALUTA."));
  list.TREnd();

  std::vector<std::pair<std::string, CurrencyTotals>> totals;  // in the order the currencies appear
  for (const Json& d : *dok) {
    std::string waluta = JsonText(d, "waluta");
    // A blank currency falls back to defwaluta, so such rows are shown and totalled under the
    // default currency.
    if (connection::Trim(waluta).empty()) waluta = defwaluta;
    const std::string due = JsonText(d, "data_zaplaty");
    // An unparsable due date leaves the overdue cell blank.
    const auto days = DaysPastDue(due, now);
    const std::string dozapText = JsonText(d, "dozap");
    list.TR("");
    TextCell(list, "td.data", ShortDate(JsonText(d, "data_wystawienia")));
    TextCell(list, "td.data", ShortDate(due));
    TextCell(list, "td.ild", days ? std::to_string(*days) : "");
    TextCell(list, "td.doc", CodePageRoundTrip(JsonText(d, "doksymbol")));
    // Amounts are shown as the server's text; only the remainder is parsed, and only for the
    // totals.
    TextCell(list, "td.kwota", JsonText(d, "kwota"));
    TextCell(list, "td.kwota", dozapText);
    TextCell(list, "td.waluta", waluta);
    list.TREnd();

    // A remainder that does not parse counts as zero, and zero remainders are skipped. A currency
    // therefore reaches the balance page only when some document still has something to pay or
    // receive.
    const Currency dozap = Currency::Parse(dozapText).value_or(Currency{});
    if (dozap == Currency{}) continue;
    // A linear search keeps the currencies in first-seen order; a new currency is appended.
    auto it = totals.begin();
    while (it != totals.end() && it->first != waluta) ++it;
    if (it == totals.end()) it = totals.insert(totals.end(), {waluta, {}});
    // With remainders 100.00 and -40.00 in one currency, zob ends as 100 and nal as -40.
    std::optional<Currency>& member = dozap > Currency{} ? it->second.zob : it->second.nal;
    member = member.value_or(Currency{}) + dozap;
  }
  list.TableEnd();

  views::THTmlPage& balance = pages.balance;
  views::AppendStyleSheet(balance, BalanceStyle(roles));
  balance.TableBegin("");
  if (!totals.empty()) app::debug(app::Json(totals.front().first).dump());
  for (const auto& [waluta, t] : totals) {
    balance.TR("");
    balance.TD("td.head", 2, 0);
    balance.Text(platform::translate("TMainForm", "Waluta "));
    balance.Text(waluta);
    balance.TDEnd();
    balance.TREnd();
    // Each sum is written with NumberText, and an absent one as "0.00". The balance is nal plus
    // zob through FormatMoney, 60 in the example above.
    const std::pair<const char*, std::string> rows[] = {
        {QT_TRANSLATE_NOOP("TMainForm", "Należności :"), t.nal ? NumberText(*t.nal) : "0.00"},
        {QT_TRANSLATE_NOOP("TMainForm", "Zobowiązania :"), t.zob ? NumberText(*t.zob) : "0.00"},
        {QT_TRANSLATE_NOOP("TMainForm", "Saldo :"), FormatMoney(t.nal.value_or(Currency{}) + t.zob.value_or(Currency{}))}};
    for (const auto& [label, value] : rows) {
      balance.TR("");
      // The labels above are only marked for extraction; they are translated here.
      TextCell(balance, "td.cena_n", platform::translate("TMainForm", label), 1);
      TextCell(balance, "td.cena_w", value, 1);
      balance.TREnd();
    }
  }
  balance.TableEnd();
  return pages;
}

std::optional<TSettlementPages> LoadSettlements(const connection::TServerSettings& settings,
                                                const std::string& defwaluta, const views::ColorRoles& roles) {
  // Today's date is taken before the call. The time used for the overdue days is read inside it,
  // after the answer has arrived.
  const auto today = LocalToday();
  return platform::RunCall<std::optional<TSettlementPages>>(
      "ROZ",
      [&]() -> std::optional<TSettlementPages> {
        const connection::TAnswer answer = PostMembers(settings, connection::Endpoint::ROZ, RozMembers(today));
        // A failed post and an unusable answer both give nullopt, the same value passed to RunCall
        // as its fallback.
        if (answer.Failed()) return std::nullopt;
        return BuildSettlementPages(answer.object, defwaluta, std::chrono::system_clock::now(), roles);
      },
      std::nullopt, "Finished");
}

}  // namespace zunar::documents
