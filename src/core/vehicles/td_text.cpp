/*
 * Converts single-byte TecDoc fields to UTF-8 through per-byte tables that are built once. Also
 * holds small string helpers for request paths, article keys, ASCII upper-casing and trimming.
 */
#include "core/vehicles/td_text.h"

#include <array>

#include "core/catalogue/value_routines.h"
#include "platform/code_page.h"

namespace zunar::vehicles {

namespace {

// UTF-8 of every byte of a single-byte code page, worked out once (pages of 10,000 rows convert
// tens of thousands of fields).
using ByteTable = std::array<std::string, 256>;

ByteTable MakeTable(bool cp852) {
  ByteTable table;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    // ASCII bytes map to themselves. Every other byte goes through the platform ANSI-to-UTF-8
    // conversion, after CP852toWin1250 for the 852 table.
    table[b] = b < 0x80 ? one : platform::AnsiToUtf8(cp852 ? catalogue::CP852toWin1250(one) : one);
  }
  return table;
}

std::string Convert(std::string_view field, const ByteTable& table) {
  std::string out;
  // Reserves one extra byte per four input bytes as an estimate; a longer result still grows
  // normally.
  out.reserve(field.size() + field.size() / 4);
  for (unsigned char c : field) {
    if (c < 0x80)
      out.push_back(static_cast<char>(c));
    else
      out += table[c];
  }
  return out;
}

}  // namespace

std::string TdUtf(std::string_view field) {
  // A function-local static, so the table is built on the first call, initialised thread-safely,
  // and reused by every later call.
  static const ByteTable table = MakeTable(false);
  return Convert(field, table);
}

std::string Td852Utf(std::string_view field) {
  static const ByteTable table = MakeTable(true);
  return Convert(field, table);
}

std::string PercentEncodedPiece(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '~';
    if (plain) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      // Writes the high nibble, then the low one, in upper-case hex: "a b/" becomes "a%20b%2F".
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

std::string TdArticleKey(std::string_view dlnr, std::string_view artnr) {
  // For example, dlnr "21" and artnr "A/B" give "21/%22A", then two backslash characters, then
  // "B%22".
  return std::string(dlnr) + "/%22" + catalogue::replace(artnr, "/", "\\\\") + "%22";
}

const char* TdKindPath(int carTypeIndex) { return carTypeIndex == 0 ? "osobowe" : "ciezarowe"; }

std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string TrimBlanks(std::string_view text) {
  // Only the space character counts as a blank, so tabs stay; empty or all-blank text returns "".
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace zunar::vehicles
