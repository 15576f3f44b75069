#include "core/app/relaxed_json.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace zunar::app {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsName(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$' || (c & 0x80);
}

bool InName(char c) { return StartsName(c) || std::isdigit(static_cast<unsigned char>(c)); }

// Drops a comma (and the blanks after it) at the end of `out`: a trailing comma before a closing
// bracket or brace.
void DropTrailingComma(std::string& out) {
  std::size_t end = out.size();
  while (end > 0 && IsBlank(out[end - 1])) --end;
  if (end > 0 && out[end - 1] == ',') out.erase(end - 1);
}

// Skips blanks and comments from `i`; returns the index of the next significant character.
std::size_t SkipBlanksAndComments(std::string_view text, std::size_t i) {
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
    } else if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.substr(i, 2) == "/*") {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else {
      break;
    }
  }
  return i;
}

}  // namespace

std::string RelaxedJsonToStrict(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (IsBlank(c) || text.substr(i, 2) == "//" || text.substr(i, 2) == "/*") {
      i = SkipBlanksAndComments(text, i);
      out += ' ';
    } else if (c == '"') {
      // A strict string, escapes and all.
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = end < text.size() ? end + 1 : text.size();
      out.append(text.substr(i, end - i));
      i = end;
    } else if (c == '\'') {
      // A single-quoted string becomes a double-quoted one.
      out += '"';
      for (++i; i < text.size() && text[i] != '\''; ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
          if (text[i + 1] == '\'') {
            out += '\'';
          } else {
            out += text[i];
            out += text[i + 1];
          }
          ++i;
        } else if (text[i] == '"') {
          out += "\\\"";
        } else {
          out += text[i];
        }
      }
      out += '"';
      if (i < text.size()) ++i;
    } else if (c == '}' || c == ']') {
      DropTrailingComma(out);
      out += c;
      ++i;
    } else if (StartsName(c)) {
      std::size_t end = i;
      while (end < text.size() && InName(text[end])) ++end;
      const std::string_view word = text.substr(i, end - i);
      const std::size_t next = SkipBlanksAndComments(text, end);
      const bool isName = next < text.size() && text[next] == ':';
      if (isName) {
        out += '"';
        out.append(word);
        out += '"';
      } else {
        out.append(word);  // true, false, null, or an error the parser reports
      }
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

Json ParseRelaxedJsonObject(std::string_view text) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_discarded()) return parsed.is_object() ? parsed : Json::object();
  return ParseJsonObject(RelaxedJsonToStrict(text));
}

std::int64_t JsonInteger(const Json& value) {
  if (value.is_number_unsigned()) {
    auto u = value.get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
               ? 0
               : static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) >= 9.2e18) return 0;
    return static_cast<std::int64_t>(d);
  }
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const char* first = text.data();
    const char* last = text.data() + text.size();
    while (first != last && IsBlank(*first)) ++first;
    while (last != first && IsBlank(*(last - 1))) --last;
    if (first != last && *first == '+') ++first;
    std::int64_t result = 0;
    auto [ptr, ec] = std::from_chars(first, last, result);
    if (ec == std::errc() && ptr == last && first != last) return result;
  }
  return 0;
}

}  // namespace zunar::app
