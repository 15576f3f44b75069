#include "core/catalogue/text_search_form.h"

namespace zunar::catalogue {
namespace {

char32_t UpperCodePoint(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
  if (cp >= 0x100 && cp <= 0x137) return (cp & 1) ? cp - 1 : cp;
  if (cp >= 0x139 && cp <= 0x148) return (cp & 1) ? cp : cp - 1;
  if (cp >= 0x14A && cp <= 0x177) return (cp & 1) ? cp - 1 : cp;
  if (cp >= 0x179 && cp <= 0x17E) return (cp & 1) ? cp : cp - 1;
  return cp;
}

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string UpperCatalogueText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(UpperCodePoint(b));
      ++i;
    } else if ((b >> 5) == 0x6 && i + 1 < s.size()) {
      const char32_t cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
      Append(out, UpperCodePoint(cp));
      i += 2;
    } else {
      out += s[i];  // longer sequences and stray bytes pass unchanged
      ++i;
    }
  }
  return out;
}

std::string SearchForm(std::string_view utf8) {
  std::string out;
  for (char c : UpperCatalogueText(utf8)) {
    if (c == '\\' || c == '-' || c == '.' || c == ',' || c == ' ') continue;
    out += c;
  }
  return out;
}

}  // namespace zunar::catalogue
