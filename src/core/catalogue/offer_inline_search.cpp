#include "core/catalogue/offer_inline_search.h"

#include "core/app/utf8.h"
#include "core/catalogue/offer_sort.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {
namespace {

// Decodes the UTF-8 text into code points; a malformed byte stands for itself.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    bool ok = extra >= 0;
    char32_t cp = extra > 0 ? (b0 & (0x3F >> extra)) : b0;
    for (int k = 1; ok && k <= extra; ++k) {
      const std::size_t at = i + static_cast<std::size_t>(k);
      if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
        ok = false;
      } else {
        cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
      }
    }
    if (!ok) {
      out += b0;
      ++i;
    } else {
      out += cp;
      i += static_cast<std::size_t>(extra) + 1;
    }
  }
  return out;
}

std::string Encode(std::u32string_view text) {
  std::string out;
  for (char32_t cp : text) app::AppendUtf8(out, cp);
  return out;
}

// Upper case of the Latin letters: ASCII, Latin-1 and Latin Extended-A (where the Polish and
// Czech letters lie).
char32_t UpperLatin(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c & ~char32_t{1};
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 0) ? c - 1 : c;
  return c;
}

std::u32string UpperLocale(std::u32string text) {
  for (char32_t& c : text) c = UpperLatin(c);
  return text;
}

std::u32string UpperAZ(std::u32string text) {
  for (char32_t& c : text) {
    if (c >= U'a' && c <= U'z') c -= 0x20;
  }
  return text;
}

std::u32string TrimRightBlanks(std::u32string text) {
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return text;
}

}  // namespace

bool IsInlineSearchCharacter(char32_t c) {
  if (c == U' ' || c == U'+' || c == U',' || c == U'-' || c == U'.' || c == U'/' || c == U'\\' || c == U'_') {
    return true;
  }
  if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
  static constexpr char32_t kPolish[] = {U'Ą', U'Ć', U'Ę', U'Ł', U'Ó', U'Ś', U'Ź', U'Ż',
                                         U'ą', U'ć', U'ę', U'ł', U'ó', U'ś', U'ź', U'ż'};
  for (char32_t p : kPolish) {
    if (c == p) return true;
  }
  return false;
}

std::string InlineSearchUpper(std::string_view utf8) { return Encode(UpperLocale(Decode(utf8))); }

std::string DropLastCharacter(std::string_view utf8) {
  std::u32string text = Decode(utf8);
  if (!text.empty()) text.pop_back();
  return Encode(text);
}

InlineSearchResult RunInlineSearch(OfferRowModel& model, std::string_view text) {
  InlineSearchResult result;
  result.text = std::string(text);
  result.log.push_back("se:" + std::string(text));
  if (text.empty()) {
    result.kind = InlineSearchResult::Kind::kReset;
    return result;
  }
  const bool bySymbol = model.ActiveTag() == kSortSymbol;
  const bool byName = model.ActiveTag() == kSortName;
  if (!bySymbol && !byName) {
    result.kind = InlineSearchResult::Kind::kNotSearched;
    return result;
  }

  const std::u32string typed = TrimRightBlanks(Decode(text));
  const auto hit = model.SeekAtLeast(Toansi(text));
  bool equal = false;
  if (hit && hit->record) {
    const std::u32string candidate = Decode(bySymbol ? hit->record->SYMBOLUTF : hit->record->NAZWAUTF);
    const std::u32string lead = candidate.substr(0, typed.size());
    equal = bySymbol ? UpperLocale(lead) == UpperLocale(typed) : UpperAZ(lead) == UpperAZ(typed);
  }
  if (!equal) {
    result.kind = InlineSearchResult::Kind::kNotFound;
    result.text = DropLastCharacter(text);
    return result;
  }
  result.kind = InlineSearchResult::Kind::kFound;
  result.row = hit->row;
  if (bySymbol) {
    result.log.push_back("edit found:" + hit->record->SYMBOLUTF);
  } else {
    result.log.push_back("edit found:" + Encode(UpperAZ(Decode(hit->record->NAZWAUTF))) + " [" +
                         Encode(UpperAZ(Decode(ToUtf(hit->record->NAZWA)))) + "]");
  }
  return result;
}

OfferCursorMoveEffects OnOfferCursorMoved(bool filterTableOpen, bool searchBoxHasText, bool searchBoxHasFocus) {
  OfferCursorMoveEffects effects;
  effects.showFilterButton = filterTableOpen;
  effects.clearSearchBox = searchBoxHasText && !searchBoxHasFocus;
  return effects;
}

}  // namespace zunar::catalogue
