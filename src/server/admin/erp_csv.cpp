/*
 * Parses the ERP's CSV files. The constructor reads the whole file into text_, parses the header
 * and records in place_ where each wanted column sits; Next then calls ReadRecord, which scans
 * text_ from pos_ and counts lines in nextLine_, and the accessors find a field through place_.
 * Every error is thrown as ErpCsvError naming file, line and column.
 */
#include "server/admin/erp_csv.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace zunar::server {
namespace {

// The length of the valid UTF-8 sequence at `p`, or 0 when the bytes there are not UTF-8.
std::size_t Utf8Length(const std::string& s, std::size_t p) {
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(p);
  if (c < 0x80) return 1;
  // Lead bytes C2 to DF start two bytes, E0 to EF three and F0 to F4 four; C0, C1 and F5 upwards
  // never start one, so "\xC3\xA9" gives 2 while "\xC0\xAF" gives 0.
  std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || p + n > s.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((b(p + i) & 0xC0) != 0x80) return 0;
  if (c == 0xE0 && b(p + 1) < 0xA0) return 0;  // overlong
  if (c == 0xED && b(p + 1) >= 0xA0) return 0;  // surrogates
  if (c == 0xF0 && b(p + 1) < 0x90) return 0;  // overlong
  if (c == 0xF4 && b(p + 1) >= 0x90) return 0;  // beyond U+10FFFF
  return n;
}

}  // namespace

ErpCsv::ErpCsv(const std::filesystem::path& file, std::vector<std::string> columns, std::vector<std::string> optional)
    : file_(file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ErpCsvError(file.string() + ": cannot open");
  text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A UTF-16 byte-order mark is refused outright; a UTF-8 one is skipped by starting pos_ past its
  // three bytes.
  if (text_.size() >= 2 && ((text_[0] == '\xFF' && text_[1] == '\xFE') || (text_[0] == '\xFE' && text_[1] == '\xFF')))
    FailAt(1, 1, "the file is UTF-16 text; save it as UTF-8");
  if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
  const std::size_t required = columns.size();
  names_ = std::move(columns);
  // names_ holds the required names then the optional ones, so a name's index there is the
  // caller's column number i.
  names_.insert(names_.end(), optional.begin(), optional.end());
  std::vector<std::string> header;
  std::size_t headerLine = 0;
  if (!ReadRecord(header, headerLine)) FailAt(1, 1, "empty file (the first line names the columns)");
  place_.assign(names_.size(), kAbsent);
  headerFields_ = header.size();
  // A header field matching no wanted name is ignored; a wanted name appearing twice fails at its
  // second place.
  for (std::size_t f = 0; f < header.size(); ++f) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (header[f] != names_[i]) continue;
      if (place_[i] != kAbsent) FailAt(headerLine, f + 1, "column " + names_[i] + " named twice");
      place_[i] = f;
    }
  }
  for (std::size_t i = 0; i < required; ++i)
    if (place_[i] == kAbsent) FailAt(headerLine, header.size() + 1, "missing column " + names_[i]);
}

bool ErpCsv::ReadRecord(std::vector<std::string>& fields, std::size_t& startLine) {
  while (true) {
    fields.clear();
    if (pos_ >= text_.size()) return false;
    // startLine is the record's first line; nextLine_ runs ahead over line breaks inside quoted
    // fields, so a record spanning three lines still reports where it began.
    startLine = nextLine_;
    std::string field;
    bool quoted = false, wasQuoted = false;
    std::size_t fieldLine = nextLine_;
    auto endField = [&] {
      // Checked field by field, so that a byte of another encoding is found with its column.
      for (std::size_t p = 0; p < field.size();) {
        const std::size_t n = Utf8Length(field, p);
        if (n == 0)
          FailAt(fieldLine, fields.size() + 1,
                 "not UTF-8 text (the file is in another encoding, e.g. Windows-1250; save it as UTF-8)");
        p += n;
      }
      fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
      fieldLine = nextLine_;
    };
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (quoted) {
        if (c == '"') {
          if (pos_ < text_.size() && text_[pos_] == '"') {
            field += '"';
            ++pos_;
          } else {
            quoted = false;
          }
        } else {
          if (c == '\n') ++nextLine_;
          field += c;
        }
      } else if (c == '"') {
        // A quote may only open a field, so ab"c fails here.
        if (!field.empty() || wasQuoted) FailAt(nextLine_, fields.size() + 1, "a quote inside an unquoted field");
        quoted = wasQuoted = true;
      } else if (c == ',') {
        endField();
      } else if (c == '\n' || c == '\r') {
        // CRLF counts as one line break, and a lone CR as one too.
        if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++nextLine_;
        break;
      } else {
        if (wasQuoted) FailAt(nextLine_, fields.size() + 1, "text after the closing quote");
        field += c;
      }
    }
    if (quoted) FailAt(fieldLine, fields.size() + 1, "a quoted field is not closed");
    // Only a line with no comma, no text and no quotes is blank and skipped; "," gives a record of
    // two empty fields and "" a record of one.
    const bool blank = fields.empty() && field.empty() && !wasQuoted;
    endField();
    if (!blank) return true;
  }
}

bool ErpCsv::Next() {
  if (!ReadRecord(fields_, line_)) return false;
  // More fields than names: most often a number with a decimal comma that is not quoted.
  if (fields_.size() > headerFields_)
    FailAt(line_, headerFields_ + 1,
           "more fields than the first line names columns (a decimal comma? numbers use a full stop)");
  // A record may be shorter than the header as long as every wanted column the file has lies
  // inside it.
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (place_[i] != kAbsent && place_[i] >= fields_.size())
      FailAt(line_, fields_.size() + 1, "too few fields (column " + names_[i] + " is missing)");
  return true;
}

const std::string& ErpCsv::Text(std::size_t i) const { return place_[i] == kAbsent ? empty_ : fields_[place_[i]]; }

const std::string& ErpCsv::Required(std::size_t i) const {
  const std::string& t = Text(i);
  if (t.empty()) Fail(i, names_[i] + " is empty");
  return t;
}

double ErpCsv::Number(std::size_t i) const {
  const std::string& t = Text(i);
  double v = 0;
  // from_chars takes no leading '+', so one is skipped; the fixed format stops at "e" in "1e5" and
  // at the comma in "12,50", and isfinite refuses an infinite or NaN result.
  const char* begin = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, t.data() + t.size(), v, std::chars_format::fixed);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v))
    Fail(i, "not a number: \"" + t + "\" (a decimal with a full stop)");
  return v;
}

long long ErpCsv::Whole(std::size_t i) const {
  const std::string& t = Text(i);
  long long v = 0;
  // No sign is skipped and no decimal point allowed here, so "+5" and "12.0" are refused.
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) Fail(i, "not a whole number: \"" + t + "\"");
  return v;
}

void ErpCsv::Fail(std::size_t i, const std::string& message) const {
  // A column the file lacks is reported as column 1.
  FailAt(line_, place_[i] == kAbsent ? 1 : place_[i] + 1, message);
}

void ErpCsv::FailAt(std::size_t line, std::size_t column, const std::string& message) const {
  throw ErpCsvError(file_.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
}

}  // namespace zunar::server
