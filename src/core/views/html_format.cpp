#include "core/views/html_format.h"

#include <cstdio>

namespace zunar::views {

std::string HtmlFormat(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '@': out += "&#64;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ColorToHtml(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%.2X%.2X%.2X", color & 0xFFu, (color >> 8) & 0xFFu,
                (color >> 16) & 0xFFu);
  return text;
}

}  // namespace zunar::views
