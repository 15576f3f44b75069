#include "core/app/password_mask.h"

namespace zunar::app {

std::string MaskPassword(std::string_view text) {
  static constexpr std::string_view kKey = "\"pass\"";
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    std::size_t key = text.find(kKey, pos);
    if (key == std::string_view::npos) break;
    std::size_t i = key + kKey.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size() || text[i] != ':') {
      out.append(text.substr(pos, i - pos));
      pos = i;
      continue;
    }
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n')) ++i;
    // The value: a string (skip its escapes) or any other token up to the next delimiter.
    std::size_t end = i;
    if (end < text.size() && text[end] == '"') {
      ++end;
      while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
      end = end < text.size() ? end + 1 : text.size();
    } else {
      while (end < text.size() && text[end] != ',' && text[end] != '}' && text[end] != ']') ++end;
    }
    out.append(text.substr(pos, key - pos));
    out += "\"pass\":\"***\"";
    pos = end;
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace zunar::app
