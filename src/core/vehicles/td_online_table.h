// TTDOnLineTable: a table of the TecDoc text service, or one the program builds from its own list.
//
// Format: one record a line (CR, LF or CR LF; a final line break adds no record), fields split at
// the delimiter ("|" for the service, "//" for the program's own lists), no header, no quoting.
// Fields count from 0; a trailing delimiter only adds an empty last field; a field past the last
// reads as "". The text is kept as received: single-byte in the system ANSI code page (an answer
// with a byte-order mark is converted to it). Columns that carry code page 852 are converted by
// the reader (see td_text.h).
//
// A table belongs to one caller; tables of different threads share nothing, so sorting on a
// worker is safe while other threads work on their own tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/connection/http_client.h"

namespace zunar::vehicles {

// The socket time-out of a TecDoc request.
inline constexpr int kTecdocTimeoutMs = 150000;

// base + CurrentLang() + path, with every blank of the path written "%20". Callers write values
// into paths as they are ("/" and "." included, "%22" around quoted ones); beyond the blanks only
// what would change the request itself is escaped: "?" and "#" (which would end the path) and
// control characters (which would end the request line). Bytes above 127 go as they are.
std::string TecdocRequestUrl(const std::string& base, const std::string& path);

// Splits text into records: CR, LF or CR LF end a record; a final line break adds none.
std::vector<std::string> SplitRecords(std::string_view text);

// Field `index` of `line` split at `delim` ("" when the line has fewer fields).
std::string_view FieldOf(std::string_view line, std::string_view delim, std::size_t index);

// An answer body in the system ANSI code page: a UTF-8 or UTF-16 byte-order mark decides the
// encoding of the rest, which is converted; without one the bytes stay as they are.
std::string DecodeAnswerBody(std::string_view body);

// Whether an HTTP status carries a table of the service (2xx).
inline bool IsTableStatus(int status) { return status >= 200 && status <= 299; }

class TTDOnLineTable {
 public:
  // Fetches base + language + path with one GET (blocking). A 404 leaves no records and
  // LastResult false; any other outcome, even no connection, gives LastResult true. Only a 2xx
  // answer is a table: any other status (an error page of the service or of a proxy) and no
  // answer at all leave no records and mark the service unavailable.
  // `auth` is sent as HTTP Basic authentication (the customer's, where the service is the order
  // server's own address).
  static TTDOnLineTable Create(const std::string& tecdocBase, const std::string& path, const std::string& delimeter,
                               const std::optional<connection::THttpBasicAuth>& auth = std::nullopt);
  // Builds a table from text in memory; no trailing blank records are dropped.
  static TTDOnLineTable CreateFromRaw(const std::string& delimeter, std::string_view rawsource);
  // The table of an answer: `found` false for a 404. Trailing blank records are dropped.
  static TTDOnLineTable FromAnswer(const std::string& delimeter, bool found, std::string_view body);

  bool Eof() const { return !fResults || fRow >= fResults->size(); }
  bool Bof() const { return fRow == 0; }
  std::uint32_t RowCount() const { return fRowCount; }
  std::uint32_t Row() const { return fRow; }
  void SetRow(std::uint32_t row);
  const std::string& Delimeter() const { return fdelim; }
  void SetDelimeter(const std::string& delim);
  bool LastResult() const { return fResult; }
  // The service failed: no answer, or a status other than 2xx and 404.
  bool Unavailable() const { return fUnavailable; }
  int SortColumn() const { return fSortColumn; }

  // The records; absent after a 404. Callers may replace records in place (RowCount stays).
  bool HasResults() const { return fResults.has_value(); }
  std::vector<std::string>& Results();
  const std::vector<std::string>& Results() const;

  void MoveFirst() { fRow = 0; }
  void MoveLast() { fRow = fRowCount == 0 ? 0 : fRowCount - 1; }
  void Next() { ++fRow; }
  void Previous() {
    if (!Bof()) --fRow;
  }

  // Field i of the current row ("" off the table).
  std::string FieldAsString(std::size_t i) const;
  // Field `valcol` of the first row whose field `keycol` equals `key` exactly; "" without one.
  // The cursor stays where it was.
  std::string FindValue(std::size_t keycol, std::size_t valcol, const std::string& key);

  // Orders the records by one field with the user's locale rules (case-sensitive, as text).
  void Sort(int column);
  void SortRev(int column);

 private:
  void SortBy(int column, bool descending);

  std::optional<std::vector<std::string>> fResults;
  std::string fdelim = "|";
  bool fResult = false;
  bool fUnavailable = false;
  std::uint32_t fRowCount = 0;
  std::uint32_t fRow = 0;
  int fSortColumn = -1;
};

}  // namespace zunar::vehicles
