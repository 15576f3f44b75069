#include "core/documents/basket_text.h"

#include <algorithm>

#include "core/catalogue/value_routines.h"
#include "platform/code_page.h"

namespace zunar::documents {
namespace {

bool ValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra == 1 && b < 0xC2)) return false;
    if (i + static_cast<std::size_t>(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
    }
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

std::string ServerUtf8Decoding(std::string_view text) {
  const std::string bytes = platform::Utf8ToAnsi(text);
  // A character the code page lacks turned into "?": the text was plain UTF-8 all along.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(text.begin(), text.end(), '?')) {
    return std::string(text);
  }
  if (!ValidUtf8(bytes)) return std::string(text);
  return bytes;
}

std::string CodePageRoundTrip(std::string_view text) { return platform::AnsiToUtf8(catalogue::Toansi(text)); }

std::string StoreText(std::string_view text, std::size_t width) {
  std::string bytes = catalogue::Toansi(text);
  if (bytes.size() > width) bytes.resize(width);
  return bytes;
}

}  // namespace zunar::documents
