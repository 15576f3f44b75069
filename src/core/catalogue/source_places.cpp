/*
 * Builds readable places for refused source values and checks the references between the lists of
 * a CatalogueSource. ListPlaces::Of turns a row index into text through its `where` callback, or
 * into a plain row number when no callback or place is recorded, and every refusal is thrown
 * through Refuse as std::runtime_error carrying that text. The JSON helpers scan raw text byte by
 * byte without a parser: JsonElementOffsets finds the offset of each object in the top-level
 * arrays, JsonMemberOffset steps from such an offset to one member's value, and LineAndColumn
 * turns an offset into a line and column. CheckSourceReferences first builds a key map for each
 * keyed list, then checks every referring row against those maps.
 */
#include "core/catalogue/source_places.h"

#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace zunar::catalogue {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Skips a JSON string that begins at `i` (its opening quote); returns the offset after it.
std::size_t SkipString(const std::string& text, std::size_t i) {
  for (++i; i < text.size(); ++i) {
    // A backslash also skips the byte after it, so an escaped quote does not end the string.
    if (text[i] == '\\') ++i;
    else if (text[i] == '"') return i + 1;
  }
  // An unterminated string runs to the end of the text, so the callers' loops stop there.
  return text.size();
}

[[noreturn]] void Refuse(const std::string& where, const std::string& reason) {
  throw std::runtime_error(where + ": " + reason);
}

// The row of each key in `list`, refusing a key given twice.
template <typename T, typename Key>
std::unordered_map<std::string, std::size_t> Keys(const std::vector<T>& list, const ListPlaces& places,
                                                  const char* column, const char* what, Key key) {
  std::unordered_map<std::string, std::size_t> rows;
  rows.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& k = key(list[i]);
    if (k.empty()) Refuse(places.Of(i, column), std::string("the ") + what + " is empty");
    // emplace keeps the first row for a key, and `it` then points at that row, so both places are
    // named: a key at indexes 1 and 6 with no callback is refused at "row 7 (numer)", "first at
    // row 2 (numer)".
    auto [it, fresh] = rows.emplace(k, i);
    if (!fresh) {
      Refuse(places.Of(i, column), std::string("the ") + what + " " + k + " is given twice (first at " +
                                       places.Of(it->second, column) + ")");
    }
  }
  return rows;
}

template <typename Map>
void MustName(const Map& known, const std::string& value, const ListPlaces& places, std::size_t row,
              const char* column, const char* what) {
  if (!known.count(value)) Refuse(places.Of(row, column), std::string("no ") + what + " " + value + " in the data set");
}

}  // namespace

std::string ListPlaces::Of(std::size_t row, const std::string& name) const {
  // Without a callback, or for a row beyond the recorded places, the row is counted from 1, so
  // index 0 gives "row 1 (name)".
  if (!where || row >= rows.size()) return "row " + std::to_string(row + 1) + " (" + name + ")";
  return where(rows[row], name);
}

std::string PlaceText(const std::string& file, std::size_t line, std::size_t column, const std::string& name) {
  return file + " line " + std::to_string(line) + " column " + std::to_string(column) + " (" + name + ")";
}

bool IsUtf8(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    // Bytes 80 to C1 give -1: a bare continuation byte or a lead byte that could only start an
    // overlong two-byte form.
    int more = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
    // `end - p <= more` refuses a sequence cut off by the end of the text; for example, a two-byte
    // lead as the last byte leaves end - p == 1.
    if (more < 0 || end - p <= more) return false;
    for (int i = 1; i <= more; ++i)
      if ((p[i] & 0xC0) != 0x80) return false;
    // Overlong forms and surrogates.
    if (c == 0xE0 && p[1] < 0xA0) return false;
    // ED followed by A0 to BF would encode the surrogate range U+D800 to U+DFFF.
    if (c == 0xED && p[1] >= 0xA0) return false;
    // F0 followed by a byte below 90 is a four-byte form of a code point that fits in three bytes.
    if (c == 0xF0 && p[1] < 0x90) return false;
    // F4 followed by 90 or above would go past U+10FFFF.
    if (c == 0xF4 && p[1] >= 0x90) return false;
    p += more + 1;
  }
  return true;
}

std::pair<std::size_t, std::size_t> LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;  // characters, not bytes
    }
  }
  return {line, column};
}

std::map<std::string, std::vector<std::size_t>> JsonElementOffsets(const std::string& text) {
  std::map<std::string, std::vector<std::size_t>> out;
  std::vector<char> open;
  std::string lastString, member;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = SkipString(text, i);
      // Holds the raw bytes between the quotes, with escapes left as they stand. A quote as the
      // very last byte gives end == i + 1 and an empty string.
      lastString = text.substr(i + 1, end >= i + 2 ? end - i - 2 : 0);
      // The loop's ++i then lands on `end`, the byte after the closing quote.
      i = end - 1;
    } else if (c == ':') {
      // Only a colon directly inside the top-level object names a member, so `member` keeps the
      // current top-level key while its nested values are scanned.
      if (open.size() == 1) member = lastString;
    } else if (c == '{' || c == '[') {
      // Only an object opening at depth two inside an array is recorded. For {"a":[{..},{..}]},
      // both element braces go under "a", and objects nested deeper are skipped.
      if (c == '{' && open.size() == 2 && open[1] == '[') out[member].push_back(i);
      open.push_back(c);
    } else if (c == '}' || c == ']') {
      // A stray closer at depth zero is ignored instead of popping an empty stack.
      if (!open.empty()) open.pop_back();
    }
  }
  return out;
}

std::size_t JsonMemberOffset(const std::string& text, std::size_t object, const std::string& name) {
  int depth = 0;
  std::string lastString;
  for (std::size_t i = object; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = SkipString(text, i);
      lastString = text.substr(i + 1, end >= i + 2 ? end - i - 2 : 0);
      i = end - 1;
    } else if (c == ':' && depth == 1 && lastString == name) {
      // Steps past the colon and any whitespace so the offset points at the value's first byte.
      ++i;
      while (i < text.size() && IsSpace(text[i])) ++i;
      return i;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      // The object's own closing brace ends the search, and falling through returns `object`, so a
      // missing member is placed at its row.
      if (--depth == 0) break;
    }
  }
  return object;
}

void CheckSourceReferences(const CatalogueSource& s, const SourcePlaces& places) {
  // All four key maps are built before any reference is checked, so an empty or repeated key is
  // refused before the rows that name it.
  const auto products = Keys(s.products, places.products, "numer", "product number", [](auto& p) -> auto& { return p.numer; });
  const auto warehouses = Keys(s.warehouses, places.warehouses, "sym", "warehouse", [](auto& w) -> auto& { return w.sym; });
  const auto groups = Keys(s.groups, places.groups, "symbol", "group", [](auto& g) -> auto& { return g.symbol; });
  const auto parents = Keys(s.parentGroups, places.parentGroups, "id", "parent group", [](auto& g) -> auto& { return g.id; });

  // An empty group is not checked; any other value must be a group symbol.
  for (std::size_t i = 0; i < s.products.size(); ++i)
    if (!s.products[i].grupa.empty()) MustName(groups, s.products[i].grupa, places.products, i, "grupa", "group");
  for (std::size_t i = 0; i < s.groups.size(); ++i)
    if (!s.groups[i].parent.empty()) MustName(parents, s.groups[i].parent, places.groups, i, "parent", "parent group");
  for (std::size_t i = 0; i < s.symbols.size(); ++i) MustName(products, s.symbols[i].numer, places.symbols, i, "numer", "product");
  for (std::size_t i = 0; i < s.replacements.size(); ++i) {
    MustName(products, s.replacements[i].id1, places.replacements, i, "id1", "product");
    MustName(products, s.replacements[i].id2, places.replacements, i, "id2", "product");
  }
  for (std::size_t i = 0; i < s.vehicleLinks.size(); ++i)
    MustName(products, s.vehicleLinks[i].towar, places.vehicleLinks, i, "towar", "product");
  for (std::size_t i = 0; i < s.tyres.size(); ++i) MustName(products, s.tyres[i].towar, places.tyres, i, "towar", "product");
  std::unordered_set<std::string> stocked;
  for (std::size_t i = 0; i < s.stock.size(); ++i) {
    MustName(products, s.stock[i].numer, places.stock, i, "numer", "product");
    MustName(warehouses, s.stock[i].mg, places.stock, i, "mg", "warehouse");
    // Number and warehouse are joined with a newline, so ("A","BC") and ("AB","C") stay distinct
    // pairs.
    if (!stocked.insert(s.stock[i].numer + '\n' + s.stock[i].mg).second)
      Refuse(places.stock.Of(i, "mg"), "the stock of " + s.stock[i].numer + " in " + s.stock[i].mg + " is given twice");
    // A stock of zero is accepted; only values below zero are refused.
    if (s.stock[i].ilosc < 0) Refuse(places.stock.Of(i, "ilosc"), "the stock is negative");
  }
}

}  // namespace zunar::catalogue
