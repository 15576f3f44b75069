/*
 * Fetches, parses, navigates and sorts the line-and-delimiter tables of the TecDoc text service.
 * Create builds the URL, performs one blocking GET and passes the decoded body to FromAnswer,
 * which splits it into records with SplitRecords. CreateFromRaw splits text in memory the same way
 * but trims nothing. Rows are read through a cursor (fRow) with FieldOf, while FindValue scans all
 * rows without moving the cursor. Sorting widens each field through a byte-to-code-point table
 * built once and collates it with the user's locale.
 */
#include "core/vehicles/td_online_table.h"

#include <algorithm>
#include <array>
#include <locale>
#include <numeric>
#include <stdexcept>

#include "core/app/culture.h"
#include "core/app/debug_log.h"
#include "core/connection/http_client.h"
#include "platform/code_page.h"

namespace zunar::vehicles {

namespace {

bool BlankAfterTrim(const std::string& line) {
  // Only blanks count as empty here, so a line holding a tab stays a record.
  return line.find_first_not_of(' ') == std::string::npos;
}

// The user's locale for collation; the classic one when the environment names none we have.
const std::locale& UserLocale() {
  // std::locale("") throws when the environment names a locale the runtime lacks. The classic
  // locale then keeps sorting working, comparing code points directly.
  static const std::locale locale = [] {
    try {
      return std::locale("");
    } catch (const std::exception&) {
      return std::locale::classic();
    }
  }();
  return locale;
}

// Windows-1250 byte -> code point, made once.
const std::array<wchar_t, 256>& AnsiCodePoints() {
  static const std::array<wchar_t, 256> table = [] {
    std::array<wchar_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      // ASCII bytes map to themselves and need no conversion.
      if (b < 0x80) {
        t[b] = static_cast<wchar_t>(b);
        continue;
      }
      const std::string one(1, static_cast<char>(b));
      const std::string wide = platform::ConvertCodePage(one, platform::kSystemAnsiCodePage, "UTF-32LE", '\0');
      // The converted character is read as little-endian UTF-32, and its low three bytes are
      // enough for any code point. A byte that converts to fewer than four bytes maps to its own
      // value.
      t[b] = wide.size() >= 4 ? static_cast<wchar_t>(static_cast<unsigned char>(wide[0]) |
                                                     static_cast<unsigned char>(wide[1]) << 8 |
                                                     static_cast<unsigned char>(wide[2]) << 16)
                              : static_cast<wchar_t>(b);
    }
    return t;
  }();
  return table;
}

std::wstring Widen(std::string_view ansi) {
  const auto& table = AnsiCodePoints();
  std::wstring out;
  out.reserve(ansi.size());
  // Each input byte is looked up separately, so the output has exactly one wide character per
  // byte.
  for (unsigned char c : ansi) out.push_back(table[c]);
  return out;
}

}  // namespace

std::string TecdocRequestUrl(const std::string& base, const std::string& path) {
  std::string escaped;
  escaped.reserve(path.size() + 8);
  static const char kHex[] = "0123456789ABCDEF";
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // For example, a blank is 0x20, which is written "%" + kHex[2] + kHex[0] = "%20". The
    // characters "/" and "." pass unchanged.
    if (byte == ' ' || byte == '?' || byte == '#' || byte < 0x20 || byte == 0x7F) {
      escaped.push_back('%');
      escaped.push_back(kHex[byte >> 4]);
      escaped.push_back(kHex[byte & 15]);
    } else {
      escaped.push_back(c);
    }
  }
  // The language is placed between base and path with no separator of its own.
  return base + app::CurrentLang() + escaped;
}

std::vector<std::string> SplitRecords(std::string_view text) {
  std::vector<std::string> records;
  std::size_t start = 0;
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    records.emplace_back(text.substr(start, i - start));
    // A CR directly followed by LF ends one record, not two: "a\r\nb\n" gives "a" and "b", while
    // "a\n\nb" gives "a", "" and "b".
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) records.emplace_back(text.substr(start));
  return records;
}

std::string_view FieldOf(std::string_view line, std::string_view delim, std::size_t index) {
  if (delim.empty()) return index == 0 ? line : std::string_view();
  std::size_t start = 0;
  for (std::size_t field = 0;; ++field) {
    // Reaching the end of the line before field `index` gives "". For "a|b|", field 2 and field 5
    // both read as "".
    if (start >= line.size()) return {};
    const std::size_t end = line.find(delim, start);
    // The last field runs to the end of the line, so "a|b" at index 1 gives "b".
    if (field == index) return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (end == std::string_view::npos) return {};
    start = end + delim.size();
  }
}

std::string DecodeAnswerBody(std::string_view body) {
  auto starts = [&](std::string_view mark) { return body.substr(0, mark.size()) == mark; };
  // Each check drops the bytes of its mark (3 for UTF-8, 2 for UTF-16) before converting, so the
  // mark never reaches the first record.
  if (starts("\xEF\xBB\xBF")) return platform::Utf8ToAnsi(body.substr(3));
  if (starts("\xFF\xFE")) return platform::ConvertCodePage(body.substr(2), "UTF-16LE", platform::kSystemAnsiCodePage);
  if (starts("\xFE\xFF")) return platform::ConvertCodePage(body.substr(2), "UTF-16BE", platform::kSystemAnsiCodePage);
  return std::string(body);
}

TTDOnLineTable TTDOnLineTable::FromAnswer(const std::string& delimeter, bool found, std::string_view body) {
  TTDOnLineTable table;
  table.SetDelimeter(delimeter);
  table.fResult = found;
  // After a 404, fResults stays absent. HasResults reports this, and Eof treats it as the end.
  if (!found) return table;
  std::vector<std::string> records = SplitRecords(DecodeAnswerBody(body));
  while (records.size() > 1 && BlankAfterTrim(records.back())) records.pop_back();
  if (records.size() == 1 && BlankAfterTrim(records.front())) records.clear();
  table.fRowCount = static_cast<std::uint32_t>(records.size());
  table.fResults = std::move(records);
  return table;
}

TTDOnLineTable TTDOnLineTable::Create(const std::string& tecdocBase, const std::string& path,
                                      const std::string& delimeter,
                                      const std::optional<connection::THttpBasicAuth>& auth) {
  const std::string url = TecdocRequestUrl(tecdocBase, path);
  app::debug(url);
  connection::THttpResponse response;
  {
    connection::THttpClient client;
    connection::THttpRequest request;
    request.method = connection::HttpMethod::Get;
    request.url = url;
    request.timeoutMs = kTecdocTimeoutMs;
    // With the 150000 ms time-out, this keeps the connection alive for 150 seconds.
    request.keepAliveSeconds = kTecdocTimeoutMs / 1000;
    request.pathAsIs = true;  // "." and ".." in a value are the value, not steps
    request.basicAuth = auth;
    response = client.Perform(request);
  }
  // Only a 404 makes the table not found. Every other status, including one left by a failed
  // request, gives found as true.
  const bool found = response.status != 404;
  // A transport failure is no answer at all: an empty table, yet not a 404.
  const bool answered = response.transportError.empty();
  const std::string_view body = answered ? std::string_view(response.body) : std::string_view();
  if (found) app::debug(std::string(body));
  // An error page (of the service or a proxy in between) is not a table, whatever it holds.
  const bool data = answered && IsTableStatus(response.status);
  TTDOnLineTable table = FromAnswer(delimeter, found, data ? body : std::string_view());
  // A 404 is never unavailable, while a found answer without data is. For example, status 503
  // gives no rows, LastResult true and Unavailable true.
  table.fUnavailable = found && !data;
  if (table.fUnavailable)
    app::debug("TecDoc: " + (answered ? "status " + std::to_string(response.status) : response.transportError));
  return table;
}

TTDOnLineTable TTDOnLineTable::CreateFromRaw(const std::string& delimeter, std::string_view rawsource) {
  TTDOnLineTable table;
  table.SetDelimeter(delimeter);
  // Raw text always counts as a found answer, and unlike in FromAnswer, blank trailing lines stay
  // as records.
  table.fResult = true;
  std::vector<std::string> records = SplitRecords(rawsource);
  table.fRowCount = static_cast<std::uint32_t>(records.size());
  table.fResults = std::move(records);
  return table;
}

void TTDOnLineTable::SetRow(std::uint32_t row) {
  // The row is clamped to the last one: with 5 rows, SetRow(9) gives row 4. An empty table takes
  // the row as given, and Eof then reports it as the end.
  fRow = (fRowCount > 0 && row > fRowCount - 1) ? fRowCount - 1 : row;
}

void TTDOnLineTable::SetDelimeter(const std::string& delim) {
  // An empty delimiter would make FieldOf return the whole line as field 0 and nothing for any
  // other field, so it is refused.
  if (delim.empty()) throw std::invalid_argument("TTDOnLineTable: empty delimiter");
  fdelim = delim;
}

std::vector<std::string>& TTDOnLineTable::Results() {
  // Asking for mutable records after a 404 creates an empty list, so HasResults turns true from
  // then on.
  if (!fResults) fResults.emplace();
  return *fResults;
}

const std::vector<std::string>& TTDOnLineTable::Results() const {
  static const std::vector<std::string> kNone;
  return fResults ? *fResults : kNone;
}

std::string TTDOnLineTable::FieldAsString(std::size_t i) const {
  // Eof also covers absent records, so the dereference below never meets an empty optional.
  if (Eof()) return {};
  return std::string(FieldOf((*fResults)[fRow], fdelim, i));
}

std::string TTDOnLineTable::FindValue(std::size_t keycol, std::size_t valcol, const std::string& key) {
  if (!fResults) return {};
  // Scans every record from the first, regardless of fRow, and compares the key field byte for
  // byte.
  for (const std::string& line : *fResults) {
    if (FieldOf(line, fdelim, keycol) == key) return std::string(FieldOf(line, fdelim, valcol));
  }
  return {};
}

void TTDOnLineTable::SortBy(int column, bool descending) {
  // The column is recorded even when nothing gets sorted, that is, with fewer than two rows or a
  // negative column.
  fSortColumn = column;
  if (!fResults || fResults->size() < 2 || column < 0) return;
  std::vector<std::string>& rows = *fResults;
  const auto& collate = std::use_facet<std::collate<wchar_t>>(UserLocale());
  // Sort keys once per row rather than per comparison.
  std::vector<std::wstring> keys(rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::wstring wide = Widen(FieldOf(rows[r], fdelim, static_cast<std::size_t>(column)));
    // The transformed keys compare with operator< in the same order the locale's collation would
    // give.
    keys[r] = collate.transform(wide.data(), wide.data() + wide.size());
  }
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // std::sort is not stable, so rows with equal keys may end up in any order. Descending order
  // swaps the operands rather than negating the result, which keeps the comparison a strict weak
  // order.
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return descending ? keys[b] < keys[a] : keys[a] < keys[b];
  });
  std::vector<std::string> sorted;
  sorted.reserve(rows.size());
  // Rows are moved, not copied, into their new order, and the moved-from strings are discarded by
  // the assignment below.
  for (std::size_t r : order) sorted.push_back(std::move(rows[r]));
  rows = std::move(sorted);
}

void TTDOnLineTable::Sort(int column) { SortBy(column, false); }
void TTDOnLineTable::SortRev(int column) { SortBy(column, true); }

}  // namespace zunar::vehicles
