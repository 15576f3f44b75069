#include "core/catalogue/value_routines.h"

#include "platform/code_page.h"

namespace zunar::catalogue {

std::string ToUtf(std::string_view text, const std::string& codePage) {
  return platform::CodePageToUtf8(text, codePage);
}

std::string Toansi(std::string_view text, const std::string& codePage) {
  return platform::Utf8ToCodePage(text, codePage);
}

std::string ToUtf(std::string_view text) { return ToUtf(text, kCatalogueCodePage); }

std::string Toansi(std::string_view text) { return Toansi(text, kCatalogueCodePage); }

std::string CP852toWin1250(std::string_view text) {
  return Toansi(ToUtf(text, "CP852"), "WINDOWS-1250");
}

std::string TervinDateToZunar(std::string_view date, std::string_view separator) {
  auto part = [&](std::size_t from, std::size_t len) {
    return from < date.size() ? std::string(date.substr(from, len)) : std::string();
  };
  return part(0, 4) + std::string(separator) + part(4, 2) + std::string(separator) + part(6, 2);
}

std::string spaceL(std::string_view text, int width) {
  if (width <= 0 || text.size() >= static_cast<std::size_t>(width)) return std::string(text);
  return std::string(width - text.size(), ' ') + std::string(text);
}

std::string spaceR(std::string_view text, int width) {
  if (width <= 0 || text.size() >= static_cast<std::size_t>(width)) return std::string(text);
  return std::string(text) + std::string(width - text.size(), ' ');
}

std::string StrRepeatChar(std::string_view text, int count) {
  std::string out;
  if (count <= 0) return out;
  out.reserve(text.size() * count);
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

std::string replace(std::string_view source, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(source);
  std::string out;
  out.reserve(source.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = source.find(from, pos);
    if (hit == std::string_view::npos) break;
    out.append(source.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(source.substr(pos));
  return out;
}

}  // namespace zunar::catalogue
