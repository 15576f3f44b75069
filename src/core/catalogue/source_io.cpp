// ReadCatalogueSource / WriteCatalogueSource: the CSV folder and JSON forms of a source data set
// (layout in source_data.h).
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "core/catalogue/source_data.h"
#include "core/catalogue/source_places.h"

namespace zunar::catalogue {
namespace {

using Row = std::vector<std::string>;

// Names the place of a value of the current row by its column or member name; called only when
// the value is refused.
using Locate = std::function<std::string(const std::string& name)>;

// Converts a catalogue source between a folder of CSV files plus updatetime.txt and a single JSON
// file, picking the form by whether the path ends in .json. Reading passes each list's rows or
// objects through a callback into a CatalogueSource and records where each one starts, so that
// Refuse can throw a runtime_error naming the file, place and field of the first bad value.
// CheckSourceReferences runs only after every list is read, so it sees complete data together with
// the recorded places. The column name vectors are both the CSV headers and the JSON member names,
// and their order is the index order that every row builder relies on.
[[noreturn]] void Refuse(const std::string& where, const std::string& reason) {
  throw std::runtime_error(where + ": " + reason);
}

// A CSV reader: RFC 4180 quoting, first line the column names, UTF-8 (a byte order mark is skipped).
class CsvReader {
 public:
  // The stream is opened in binary mode, so CR bytes reach NextRow and are stripped there rather
  // than by the library. The header row is read here, so the first NextRow call made by a caller
  // returns the first data record.
  explicit CsvReader(const std::filesystem::path& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) throw std::runtime_error(path.string() + ": cannot open");
    const int first = in_.peek();
    // A leading 0xFF or 0xFE byte is taken as the start of a UTF-16 byte order mark and refused
    // before any parsing.
    if (first == 0xFF || first == 0xFE) Refuse(PlaceText(path_.string(), 1, 1, "encoding"), "UTF-16 text; save the file as UTF-8");
    if (first == 0xEF) {
      char bom[3] = {};
      in_.read(bom, 3);
      // If the three bytes are not a full UTF-8 byte order mark, the stream is rewound to the
      // start so that those bytes are read as data.
      if (std::string(bom, 3) != "\xEF\xBB\xBF") {
        in_.clear();
        in_.seekg(0);
      }
    }
    Row header;
    if (!NextRow(header)) throw std::runtime_error(path.string() + ": empty file (the column names are missing)");
    // With duplicate header names, emplace keeps the first index, so Column returns the leftmost
    // matching column.
    for (std::size_t i = 0; i < header.size(); ++i) columns_.emplace(header[i], i);
  }

  std::size_t Column(const std::string& name) const {
    auto it = columns_.find(name);
    if (it == columns_.end()) Refuse(path_.string() + " line 1", "missing column " + name);
    return it->second;
  }

  // The next record; false at the end. Its first line is RowLine().
  bool NextRow(Row& row) {
    row.clear();
    // The record's start line is saved before reading because quoted fields may span several lines
    // and advance line_.
    rowLine_ = line_;
    std::string field;
    bool quoted = false, any = false;
    char c;
    while (in_.get(c)) {
      any = true;
      if (quoted) {
        // A newline inside quotes is field text, but it is still counted so later records report
        // correct line numbers.
        if (c == '\n') ++line_;
        if (c == '"') {
          // A doubled quote inside a quoted field is one literal quote; for example "a""b" gives
          // a"b.
          if (in_.peek() == '"') {
            in_.get(c);
            field += '"';
          } else {
            quoted = false;
          }
        } else {
          field += c;
        }
      } else if (c == '"') {
        // A quote opens quoting even in the middle of a field, so ab"c,d"e reads as the single
        // field abc,de.
        quoted = true;
      } else if (c == ',') {
        Take(row, field);
      } else if (c == '\n') {
        // Handles CRLF endings: the CR left before the LF is dropped, including after a closing
        // quote, as in "x"\r\n.
        if (!field.empty() && field.back() == '\r') field.pop_back();
        Take(row, field);
        ++line_;
        return true;
      } else {
        field += c;
      }
    }
    // End of file with a quote still open is refused at the record's start line, and the column is
    // the field being built.
    if (quoted) Refuse(PlaceText(path_.string(), rowLine_, row.size() + 1, "\""), "unterminated quoted field");
    // No bytes at all means the file is exhausted, while a final line without a trailing newline
    // still gives a record below.
    if (!any) return false;
    Take(row, field);
    ++line_;
    return true;
  }

  std::size_t RowLine() const { return rowLine_; }

  // "FILE line L column C (NAME)" for the row that begins on `line`.
  std::string Where(std::size_t line, const std::string& name) const {
    auto it = columns_.find(name);
    // The column is 1-based, and 0 when the name is not a header column.
    return PlaceText(path_.string(), line, it == columns_.end() ? 0 : it->second + 1, name);
  }

 private:
  // Every field is checked for UTF-8 as it ends, so the error names the exact 1-based column,
  // which is row.size()+1 before the push.
  void Take(Row& row, std::string& field) {
    if (!IsUtf8(field)) {
      Refuse(PlaceText(path_.string(), rowLine_, row.size() + 1, "encoding"),
             "not UTF-8 text (a file in another encoding? save it as UTF-8)");
    }
    row.push_back(std::move(field));
    // Clears the moved-from string so the next field starts empty.
    field.clear();
  }

  std::filesystem::path path_;
  std::ifstream in_;
  std::map<std::string, std::size_t> columns_;
  // line_ is the 1-based line the reader is on, and rowLine_ is the line where the current record
  // began.
  std::size_t line_ = 1;
  std::size_t rowLine_ = 1;
};

// Reads every row of `file` with the named columns and hands them to `take` with the place of
// each. An optional file that does not exist gives no rows.
void ReadCsv(const std::filesystem::path& file, const std::vector<std::string>& names, ListPlaces* places,
             const std::function<void(const std::vector<std::string>&, const Locate&)>& take, bool optional = false) {
  // Only an optional file may be absent; any other missing file makes the CsvReader constructor
  // throw.
  if (optional && !std::filesystem::exists(file)) return;
  // The reader is shared so that the where locator stored in places can still resolve places after
  // ReadCsv returns.
  auto reader = std::make_shared<CsvReader>(file);
  std::vector<std::size_t> idx;
  // Looks up each wanted column once, so values reaches take in the order of names rather than the
  // file's column order, and extra file columns are ignored.
  for (const std::string& n : names) idx.push_back(reader->Column(n));
  if (places) places->where = [reader](std::size_t line, const std::string& name) { return reader->Where(line, name); };
  Row row;
  std::vector<std::string> values(names.size());
  const Locate locate = [&](const std::string& name) { return reader->Where(reader->RowLine(), name); };
  while (reader->NextRow(row)) {
    // A blank line parses as one empty field and is skipped, so it adds no entry to places->rows
    // and never reaches take.
    if (row.size() == 1 && row[0].empty()) continue;  // a blank line
    for (std::size_t i = 0; i < idx.size(); ++i) {
      // A short row is refused at the first wanted column it lacks; for example, a row of 3 fields
      // refuses a wanted column at index 5.
      if (idx[i] >= row.size()) Refuse(locate(names[i]), "too few fields (" + std::to_string(row.size()) + ")");
      values[i] = row[idx[i]];
    }
    // places->rows gets one start line per accepted row, so its index matches the element's index
    // in the list built by take.
    if (places) places->rows.push_back(reader->RowLine());
    take(values, locate);
  }
}

int ToInt(const std::string& s, const Locate& where, const std::string& name) {
  int v = 0;
  // from_chars accepts a leading minus but no plus sign or spaces, and it must use the whole
  // string; "12a" and " 12" are refused, and so is a value outside int.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) Refuse(where(name), "not a whole number: \"" + s + "\"");
  return v;
}

double ToDouble(const std::string& s, const Locate& where, const std::string& name) {
  double v = 0;
  // The fixed format rejects exponents: "1e3" stops after "1" and is refused, and so is "1,5".
  // "12.50" gives 12.5, and infinities and NaN are refused.
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v))
    Refuse(where(name), "not a number (a decimal with a full stop): \"" + s + "\"");
  return v;
}

bool ToFlag(const std::string& s, const Locate& where, const std::string& name) {
  if (s == "1") return true;
  // An empty cell counts as 0, so a flag column may be left blank.
  if (s == "0" || s.empty()) return false;
  Refuse(where(name), "a flag must be 0 or 1, not \"" + s + "\"");
}

class CsvWriter {
 public:
  // Opening the writer writes the header row at once, so each Row call adds one data record after
  // it.
  CsvWriter(const std::filesystem::path& path, const std::vector<std::string>& header) : path_(path), out_(path, std::ios::binary) {
    if (!out_) throw std::runtime_error(path.string() + ": cannot write");
    Row(header);
  }
  void Row(const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
      if (i) out_ << ',';
      const std::string& f = fields[i];
      // Only fields containing a comma, quote, CR or LF are quoted, with inner quotes doubled; for
      // example, say "hi" is written as "say ""hi""".
      if (f.find_first_of(",\"\r\n") != std::string::npos) {
        out_ << '"';
        for (char c : f) {
          if (c == '"') out_ << '"';
          out_ << c;
        }
        out_ << '"';
      } else {
        out_ << f;
      }
    }
    // Records end in a bare LF, which NextRow reads back unchanged.
    out_ << '\n';
  }
  // Close must be called explicitly to learn of a failed write, since an error at destruction
  // would go unreported.
  void Close() {
    out_.close();
    if (!out_) throw std::runtime_error(path_.string() + ": write failed");
  }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

std::string Price(double v) {
  char buf[64];
  // The price is written with two decimals, so 12.5 is written as 12.50 and 3 as 3.00.
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// ProductFrom and ProductRow index these entries by position, so reordering or inserting a column
// means changing both. The same names are used as the JSON members.
const std::vector<std::string> kProductColumns = {"numer", "symbol", "s2", "nazwa", "grupa", "gr2", "gr3",
                                                  "waluta", "jm", "vat", "ildec", "tecidd", "tecnum", "zam",
                                                  "promo", "otow", "new", "photo", "cena"};
const std::vector<std::string> kSymbolColumns = {"numer", "id", "symbol"};
const std::vector<std::string> kWarehouseColumns = {"sym", "nazwa", "centrala", "czas", "tel", "mail"};
const std::vector<std::string> kGroupColumns = {"symbol", "nazwa", "parent"};
const std::vector<std::string> kParentColumns = {"id", "nazwa"};
const std::vector<std::string> kReplacementColumns = {"fl", "stat", "id1", "id2"};
const std::vector<std::string> kVehicleColumns = {"numer", "numerp", "poziom", "nazwa", "cyl", "zaw", "kw", "km", "ccm", "kod"};
const std::vector<std::string> kLinkColumns = {"towar", "m1", "m2", "m3"};
const std::vector<std::string> kTyreColumns = {"towar", "szerokosc", "profil", "srednica", "typ", "nosnosc",
                                               "predkosc", "sezon", "nazwa", "kep", "kpnmn", "kzht"};
const std::vector<std::string> kDictionaryColumns = {"dicid", "value"};
const std::vector<std::string> kStockColumns = {"numer", "mg", "ilosc"};

// v holds the product columns in kProductColumns order. Every text and flag is converted before
// the range checks, so a malformed vat is reported before an out-of-range ildec.
SourceProduct ProductFrom(const std::vector<std::string>& v, const Locate& w) {
  SourceProduct p;
  p.numer = v[0]; p.symbol = v[1]; p.s2 = v[2]; p.nazwa = v[3]; p.grupa = v[4]; p.gr2 = v[5]; p.gr3 = v[6];
  p.waluta = v[7]; p.jm = v[8]; p.vat = ToInt(v[9], w, "vat"); p.ildec = ToInt(v[10], w, "ildec");
  p.tecidd = v[11]; p.tecnum = v[12];
  p.zam = ToFlag(v[13], w, "zam"); p.promo = ToFlag(v[14], w, "promo"); p.otow = ToFlag(v[15], w, "otow");
  p.nowy = ToFlag(v[16], w, "new"); p.photo = ToFlag(v[17], w, "photo"); p.cena = ToDouble(v[18], w, "cena");
  if (p.ildec < 0 || p.ildec > 3) Refuse(w("ildec"), "the decimals of quantities are 0 to 3, not " + v[10]);
  if (p.cena < 0) Refuse(w("cena"), "a negative price: " + v[18]);
  return p;
}

// The order of values here must match kProductColumns. Flags are written as 0 or 1, which ToFlag
// reads back.
std::vector<std::string> ProductRow(const SourceProduct& p) {
  auto f = [](bool b) { return std::string(b ? "1" : "0"); };
  return {p.numer, p.symbol, p.s2, p.nazwa, p.grupa, p.gr2, p.gr3, p.waluta, p.jm, std::to_string(p.vat),
          std::to_string(p.ildec), p.tecidd, p.tecnum, f(p.zam), f(p.promo), f(p.otow), f(p.nowy), f(p.photo), Price(p.cena)};
}

SourceVehicle VehicleFrom(const std::vector<std::string>& v, const Locate& w) {
  // The order of initialisers follows kVehicleColumns; only poziom is converted, and the other
  // columns stay text.
  return {v[0], v[1], ToInt(v[2], w, "poziom"), v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

// Default stream formatting prints up to six significant digits without trailing zeros, so 3
// becomes "3" and 2.5 becomes "2.5".
std::string QuantityText(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

CatalogueSource ReadCsvFolder(const std::filesystem::path& dir) {
  if (!std::filesystem::is_directory(dir)) throw std::runtime_error(dir.string() + ": no such source folder");
  CatalogueSource s;
  SourcePlaces at;
  // Each list records its places in at. vehicles and dictionary pass nullptr, so
  // CheckSourceReferences gets no places for them.
  ReadCsv(dir / "products.csv", kProductColumns, &at.products, [&](auto& v, auto& w) { s.products.push_back(ProductFrom(v, w)); });
  ReadCsv(dir / "symbols.csv", kSymbolColumns, &at.symbols, [&](auto& v, auto&) { s.symbols.push_back({v[0], v[1], v[2]}); });
  ReadCsv(dir / "warehouses.csv", kWarehouseColumns, &at.warehouses,
          [&](auto& v, auto&) { s.warehouses.push_back({v[0], v[1], v[2], v[3], v[4], v[5]}); });
  ReadCsv(dir / "groups.csv", kGroupColumns, &at.groups, [&](auto& v, auto&) { s.groups.push_back({v[0], v[1], v[2]}); });
  ReadCsv(dir / "parent_groups.csv", kParentColumns, &at.parentGroups, [&](auto& v, auto&) { s.parentGroups.push_back({v[0], v[1]}); });
  ReadCsv(dir / "replacements.csv", kReplacementColumns, &at.replacements,
          [&](auto& v, auto&) { s.replacements.push_back({v[0], v[1], v[2], v[3]}); });
  ReadCsv(dir / "vehicles.csv", kVehicleColumns, nullptr, [&](auto& v, auto& w) { s.vehicles.push_back(VehicleFrom(v, w)); });
  ReadCsv(dir / "vehicle_links.csv", kLinkColumns, &at.vehicleLinks,
          [&](auto& v, auto&) { s.vehicleLinks.push_back({v[0], v[1], v[2], v[3]}); });
  ReadCsv(dir / "tyres.csv", kTyreColumns, &at.tyres, [&](auto& v, auto&) {
    s.tyres.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]});
  });
  ReadCsv(dir / "dictionary.csv", kDictionaryColumns, nullptr, [&](auto& v, auto&) { s.dictionary.push_back({v[0], v[1]}); });
  ReadCsv(
      dir / "stock.csv", kStockColumns, &at.stock,
      [&](auto& v, auto& w) { s.stock.push_back({v[0], v[1], ToDouble(v[2], w, "ilosc")}); }, true);
  std::ifstream t(dir / "updatetime.txt");
  if (!t) throw std::runtime_error((dir / "updatetime.txt").string() + ": cannot open");
  // Only the first line of updatetime.txt is kept, with any trailing CR removed. An empty file
  // gives an empty updatetime.
  std::getline(t, s.updatetime);
  if (!s.updatetime.empty() && s.updatetime.back() == '\r') s.updatetime.pop_back();
  // Runs after every list is loaded, so references between lists are checked on complete data.
  CheckSourceReferences(s, at);
  return s;
}

void WriteCsvFolder(const CatalogueSource& s, const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  {
    CsvWriter w(dir / "products.csv", kProductColumns);
    for (const auto& p : s.products) w.Row(ProductRow(p));
    w.Close();
  }
  {
    CsvWriter w(dir / "symbols.csv", kSymbolColumns);
    for (const auto& x : s.symbols) w.Row({x.numer, x.id, x.symbol});
    w.Close();
  }
  {
    CsvWriter w(dir / "warehouses.csv", kWarehouseColumns);
    for (const auto& x : s.warehouses) w.Row({x.sym, x.nazwa, x.centrala, x.czas, x.tel, x.mail});
    w.Close();
  }
  {
    CsvWriter w(dir / "groups.csv", kGroupColumns);
    for (const auto& x : s.groups) w.Row({x.symbol, x.nazwa, x.parent});
    w.Close();
  }
  {
    CsvWriter w(dir / "parent_groups.csv", kParentColumns);
    for (const auto& x : s.parentGroups) w.Row({x.id, x.nazwa});
    w.Close();
  }
  {
    CsvWriter w(dir / "replacements.csv", kReplacementColumns);
    for (const auto& x : s.replacements) w.Row({x.fl, x.stat, x.id1, x.id2});
    w.Close();
  }
  {
    CsvWriter w(dir / "vehicles.csv", kVehicleColumns);
    for (const auto& x : s.vehicles) w.Row({x.numer, x.numerp, std::to_string(x.poziom), x.nazwa, x.cyl, x.zaw, x.kw, x.km, x.ccm, x.kod});
    w.Close();
  }
  {
    CsvWriter w(dir / "vehicle_links.csv", kLinkColumns);
    for (const auto& x : s.vehicleLinks) w.Row({x.towar, x.m1, x.m2, x.m3});
    w.Close();
  }
  {
    CsvWriter w(dir / "tyres.csv", kTyreColumns);
    for (const auto& x : s.tyres) {
      w.Row({x.towar, x.szerokosc, x.profil, x.srednica, x.typ, x.nosnosc, x.predkosc, x.sezon, x.nazwa, x.kep, x.kpnmn, x.kzht});
    }
    w.Close();
  }
  {
    CsvWriter w(dir / "dictionary.csv", kDictionaryColumns);
    for (const auto& x : s.dictionary) w.Row({x.dicid, x.value});
    w.Close();
  }
  // stock.csv is written only when there is stock, which matches its optional read.
  if (!s.stock.empty()) {
    CsvWriter w(dir / "stock.csv", kStockColumns);
    for (const auto& x : s.stock) w.Row({x.numer, x.mg, QuantityText(x.ilosc)});
    w.Close();
  }
  std::ofstream t(dir / "updatetime.txt", std::ios::binary);
  t << s.updatetime << '\n';
  if (!t) throw std::runtime_error((dir / "updatetime.txt").string() + ": write failed");
}

// JSON: every list an array of objects named after the CSV columns.

// JSON: every list an array of objects named after the CSV columns.
using nlohmann::ordered_json;

// A JSON source file's text and the places of its arrays' objects.
struct JsonFile {
  std::string path;
  std::string text;
  // objects maps each top-level array name to the text offset of each of its elements, in array
  // order.
  std::map<std::string, std::vector<std::size_t>> objects;

  std::string Where(std::size_t offset, const std::string& name) const {
    // Converts the element's offset into the position of member name inside that element, then
    // into line and column.
    const auto [line, column] = LineAndColumn(text, JsonMemberOffset(text, offset, name));
    return PlaceText(path, line, column, name);
  }
  ListPlaces Places(const char* list) const {
    ListPlaces p;
    auto it = objects.find(list);
    if (it != objects.end()) p.rows = it->second;
    // The locator captures this, so the JsonFile must outlive every ListPlaces made from it, as
    // the local file does inside ReadJson.
    p.where = [this](std::size_t at, const std::string& name) { return Where(at, name); };
    return p;
  }
};

std::string JsonText(const ordered_json& o, const std::string& name, const Locate& where) {
  auto it = o.find(name);
  // A missing or null member reads as empty text, and an integer becomes its decimal text, so 42
  // and "42" both give "42". Fractions, booleans, arrays and objects are refused.
  if (it == o.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  Refuse(where(name), "member \"" + name + "\" must be text");
}

const ordered_json& JsonArray(const ordered_json& root, const JsonFile& file, const char* name) {
  // A missing array reads as this shared empty array, so a list left out of the file gives no
  // elements.
  static const ordered_json empty = ordered_json::array();
  auto it = root.find(name);
  if (it == root.end()) return empty;
  if (!it->is_array()) {
    // A non-array member is located by searching from the first '{' in the text, taken as the
    // top-level object.
    const auto [line, column] = LineAndColumn(file.text, JsonMemberOffset(file.text, file.text.find('{'), name));
    Refuse(PlaceText(file.path, line, column, name), std::string("member \"") + name + "\" must be an array");
  }
  return *it;
}

// Hands each object of the array `name` to `fn` with a locator of its members.
template <typename Fn>
void EachObject(const ordered_json& root, const JsonFile& file, const ListPlaces& places, const char* name, Fn fn) {
  std::size_t i = 0;
  for (const auto& o : JsonArray(root, file, name)) {
    // row is the element's index within its array, and places.Of resolves it to a place only when
    // a value is refused.
    const std::size_t row = i++;
    const Locate where = [&](const std::string& member) { return places.Of(row, member); };
    // A non-object element is refused with the place named after the array itself, since it has no
    // members.
    if (!o.is_object()) Refuse(where(name), std::string("an element of \"") + name + "\" must be an object");
    fn(o, where);
  }
}

// Returns the members in the order of names, which lets the column vectors double as member lists
// for the positional initialisers below.
std::vector<std::string> Texts(const ordered_json& o, const std::vector<std::string>& names, const Locate& where) {
  std::vector<std::string> v;
  for (const auto& n : names) v.push_back(JsonText(o, n, where));
  return v;
}

double JsonNumber(const ordered_json& o, const char* n, double def, const Locate& w) {
  auto it = o.find(n);
  if (it == o.end() || it->is_null()) return def;
  if (it->is_number()) return it->get<double>();
  if (it->is_string()) return ToDouble(it->get<std::string>(), w, n);
  Refuse(w(n), std::string("member \"") + n + "\" must be a number");
}

int JsonWholeNumber(const ordered_json& o, const char* n, int def, const Locate& w) {
  auto it = o.find(n);
  if (it == o.end() || it->is_null()) return def;
  // An integer or a string of digits is accepted, while a fraction such as 23.5 is refused.
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string()) return ToInt(it->get<std::string>(), w, n);
  Refuse(w(n), std::string("member \"") + n + "\" must be a whole number");
}

CatalogueSource ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  JsonFile file;
  file.path = path.string();
  // The whole file is kept as text because the place lookups work on byte offsets into it.
  file.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  ordered_json root;
  try {
    root = ordered_json::parse(file.text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parse error's byte position is turned into a zero-based offset, clamped at 0, before it
    // becomes a line and column.
    const auto [line, column] = LineAndColumn(file.text, e.byte > 0 ? e.byte - 1 : 0);
    // A parse failure in text that is not UTF-8 is reported as an encoding problem rather than a
    // JSON syntax error.
    const bool utf8 = IsUtf8(file.text);
    Refuse(PlaceText(file.path, line, column, utf8 ? "JSON" : "encoding"),
           utf8 ? std::string("not valid JSON (") + e.what() + ")"
                : "not UTF-8 text (a file in another encoding? save it as UTF-8)");
  }
  if (!root.is_object()) throw std::runtime_error(path.string() + ": the top level must be an object");
  file.objects = JsonElementOffsets(file.text);
  CatalogueSource s;
  SourcePlaces at;
  at.products = file.Places("products");
  at.symbols = file.Places("symbols");
  at.warehouses = file.Places("warehouses");
  at.groups = file.Places("groups");
  at.parentGroups = file.Places("parent_groups");
  at.replacements = file.Places("replacements");
  at.vehicleLinks = file.Places("vehicle_links");
  at.tyres = file.Places("tyres");
  at.stock = file.Places("stock");
  // vehicles and dictionary have places for their own error messages but are left out of at, as in
  // the CSV reader.
  const ListPlaces vehicles = file.Places("vehicles"), dictionary = file.Places("dictionary");
  EachObject(root, file, at.products, "products", [&](const ordered_json& o, const Locate& w) {
    SourceProduct p;
    auto t = [&](const char* n) { return JsonText(o, n, w); };
    auto flag = [&](const char* n) {
      auto it = o.find(n);
      if (it == o.end() || it->is_null()) return false;
      if (it->is_boolean()) return it->get<bool>();
      // Besides true and false, an integer flag is accepted, with any non-zero value counting as
      // true.
      if (it->is_number_integer()) return it->get<int>() != 0;
      Refuse(w(n), std::string("member \"") + n + "\" must be true or false");
    };
    p.numer = t("numer"); p.symbol = t("symbol"); p.s2 = t("s2"); p.nazwa = t("nazwa"); p.grupa = t("grupa");
    p.gr2 = t("gr2"); p.gr3 = t("gr3"); p.waluta = t("waluta"); p.jm = t("jm");
    // Unlike the CSV form, missing members take defaults: vat 23, ildec 0, cena 0, and flags
    // false.
    p.vat = JsonWholeNumber(o, "vat", 23, w); p.ildec = JsonWholeNumber(o, "ildec", 0, w);
    p.tecidd = t("tecidd"); p.tecnum = t("tecnum");
    p.zam = flag("zam"); p.promo = flag("promo"); p.otow = flag("otow"); p.nowy = flag("new"); p.photo = flag("photo");
    p.cena = JsonNumber(o, "cena", 0, w);
    // numer is required here, whereas the CSV reader accepts an empty numer.
    if (p.numer.empty()) Refuse(w("numer"), "\"numer\" is missing");
    if (p.ildec < 0 || p.ildec > 3) Refuse(w("ildec"), "the decimals of quantities are 0 to 3, not " + std::to_string(p.ildec));
    if (p.cena < 0) Refuse(w("cena"), "a negative price");
    s.products.push_back(std::move(p));
  });
  EachObject(root, file, at.symbols, "symbols", [&](auto& o, auto& w) { auto v = Texts(o, kSymbolColumns, w); s.symbols.push_back({v[0], v[1], v[2]}); });
  EachObject(root, file, at.warehouses, "warehouses", [&](auto& o, auto& w) {
    auto v = Texts(o, kWarehouseColumns, w);
    s.warehouses.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
  });
  EachObject(root, file, at.groups, "groups", [&](auto& o, auto& w) { auto v = Texts(o, kGroupColumns, w); s.groups.push_back({v[0], v[1], v[2]}); });
  EachObject(root, file, at.parentGroups, "parent_groups", [&](auto& o, auto& w) { auto v = Texts(o, kParentColumns, w); s.parentGroups.push_back({v[0], v[1]}); });
  EachObject(root, file, at.replacements, "replacements", [&](auto& o, auto& w) {
    auto v = Texts(o, kReplacementColumns, w);
    s.replacements.push_back({v[0], v[1], v[2], v[3]});
  });
  EachObject(root, file, vehicles, "vehicles", [&](auto& o, auto& w) { s.vehicles.push_back(VehicleFrom(Texts(o, kVehicleColumns, w), w)); });
  EachObject(root, file, at.vehicleLinks, "vehicle_links", [&](auto& o, auto& w) {
    auto v = Texts(o, kLinkColumns, w);
    s.vehicleLinks.push_back({v[0], v[1], v[2], v[3]});
  });
  EachObject(root, file, at.tyres, "tyres", [&](auto& o, auto& w) {
    auto v = Texts(o, kTyreColumns, w);
    s.tyres.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]});
  });
  EachObject(root, file, dictionary, "dictionary", [&](auto& o, auto& w) { auto v = Texts(o, kDictionaryColumns, w); s.dictionary.push_back({v[0], v[1]}); });
  EachObject(root, file, at.stock, "stock", [&](auto& o, auto& w) {
    s.stock.push_back({JsonText(o, "numer", w), JsonText(o, "mg", w), JsonNumber(o, "ilosc", 0, w)});
  });
  // updatetime is located only by file and member name, since no element offset applies to it.
  s.updatetime = JsonText(root, "updatetime", [&](const std::string& n) { return file.path + " (" + n + ")"; });
  CheckSourceReferences(s, at);
  return s;
}

void WriteJson(const CatalogueSource& s, const std::filesystem::path& path) {
  ordered_json root = ordered_json::object();
  // Builds one object whose members are names paired with values by position, so both lists must
  // be the same length.
  auto rows = [](const std::vector<std::string>& names, const std::vector<std::string>& values) {
    ordered_json o = ordered_json::object();
    for (std::size_t i = 0; i < names.size(); ++i) o[names[i]] = values[i];
    return o;
  };
  root["products"] = ordered_json::array();
  for (const auto& p : s.products) {
    ordered_json o = ordered_json::object();
    o["numer"] = p.numer; o["symbol"] = p.symbol; o["s2"] = p.s2; o["nazwa"] = p.nazwa; o["grupa"] = p.grupa;
    // vat and ildec are written as JSON integers, which JsonWholeNumber reads back directly.
    o["gr2"] = p.gr2; o["gr3"] = p.gr3; o["waluta"] = p.waluta; o["jm"] = p.jm; o["vat"] = p.vat; o["ildec"] = p.ildec;
    o["tecidd"] = p.tecidd; o["tecnum"] = p.tecnum; o["zam"] = p.zam; o["promo"] = p.promo; o["otow"] = p.otow;
    // The price is rounded to two decimals to match the CSV form; for example, 9.999 becomes 999.9
    // scaled, rounds to 1000, and gives 10.
    o["new"] = p.nowy; o["photo"] = p.photo; o["cena"] = std::round(p.cena * 100) / 100;
    root["products"].push_back(std::move(o));
  }
  root["symbols"] = ordered_json::array();
  for (const auto& x : s.symbols) root["symbols"].push_back(rows(kSymbolColumns, {x.numer, x.id, x.symbol}));
  root["warehouses"] = ordered_json::array();
  for (const auto& x : s.warehouses) root["warehouses"].push_back(rows(kWarehouseColumns, {x.sym, x.nazwa, x.centrala, x.czas, x.tel, x.mail}));
  root["groups"] = ordered_json::array();
  for (const auto& x : s.groups) root["groups"].push_back(rows(kGroupColumns, {x.symbol, x.nazwa, x.parent}));
  root["parent_groups"] = ordered_json::array();
  for (const auto& x : s.parentGroups) root["parent_groups"].push_back(rows(kParentColumns, {x.id, x.nazwa}));
  root["replacements"] = ordered_json::array();
  for (const auto& x : s.replacements) root["replacements"].push_back(rows(kReplacementColumns, {x.fl, x.stat, x.id1, x.id2}));
  root["vehicles"] = ordered_json::array();
  for (const auto& x : s.vehicles) {
    // poziom is written as text here, and JsonWholeNumber accepts that on reading.
    root["vehicles"].push_back(rows(kVehicleColumns, {x.numer, x.numerp, std::to_string(x.poziom), x.nazwa, x.cyl, x.zaw, x.kw, x.km, x.ccm, x.kod}));
  }
  root["vehicle_links"] = ordered_json::array();
  for (const auto& x : s.vehicleLinks) root["vehicle_links"].push_back(rows(kLinkColumns, {x.towar, x.m1, x.m2, x.m3}));
  root["tyres"] = ordered_json::array();
  for (const auto& x : s.tyres) {
    root["tyres"].push_back(rows(kTyreColumns, {x.towar, x.szerokosc, x.profil, x.srednica, x.typ, x.nosnosc, x.predkosc, x.sezon, x.nazwa, x.kep, x.kpnmn, x.kzht}));
  }
  root["dictionary"] = ordered_json::array();
  for (const auto& x : s.dictionary) root["dictionary"].push_back(rows(kDictionaryColumns, {x.dicid, x.value}));
  // The stock array is left out when empty, and reading a missing array gives an empty list, so
  // both forms agree.
  if (!s.stock.empty()) {
    root["stock"] = ordered_json::array();
    for (const auto& x : s.stock) root["stock"].push_back({{"numer", x.numer}, {"mg", x.mg}, {"ilosc", x.ilosc}});
  }
  root["updatetime"] = s.updatetime;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  // dump(1) indents by one space per level, and a final newline ends the file.
  out << root.dump(1) << '\n';
  if (!out) throw std::runtime_error(path.string() + ": write failed");
}


// The match is case-sensitive: only a path ending exactly in .json is JSON, so a name ending in
// .JSON is treated as a CSV folder.
bool IsJsonPath(const std::filesystem::path& path) { return path.extension() == ".json"; }

}  // namespace

CatalogueSource ReadCatalogueSource(const std::filesystem::path& path) {
  // Any path not ending in .json must be a folder, and ReadCsvFolder refuses it otherwise.
  return IsJsonPath(path) ? ReadJson(path) : ReadCsvFolder(path);
}

void WriteCatalogueSource(const CatalogueSource& source, const std::filesystem::path& path) {
  if (IsJsonPath(path)) WriteJson(source, path);
  else WriteCsvFolder(source, path);
}

}  // namespace zunar::catalogue
