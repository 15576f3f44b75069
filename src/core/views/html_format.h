// Escaping of page text and colour notation for the generated pages.
#pragma once

#include <cstdint>
#include <string>

namespace zunar::views {

// A colour as the user interface stores it: red in the low byte, then green, then blue
// (0x00BBGGRR). Higher bytes are ignored, so the "no colour" value reads as white.
using TColor = std::uint32_t;

constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
inline constexpr TColor clNone = 0x1FFFFFFF;

// "<" -> "&lt;", ">" -> "&gt;", '"' -> "&quot;", "@" -> "&#64;"; ampersands and apostrophes stay,
// so entities a caller writes ("&nbsp;") reach the page as entities.
std::string HtmlFormat(const std::string& text);

// "#RRGGBB" in upper-case hex: RGB(0x12, 0xAB, 0x05) gives "#12AB05".
std::string ColorToHtml(TColor color);

}  // namespace zunar::views
