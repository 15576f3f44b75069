#include "core/documents/basket_text.h"

#include <algorithm>

#include "core/catalogue/value_routines.h"
#include "platform/code_page.h"

namespace zunar::documents {

std::string ServerUtf8Decoding(std::string_view text) {
  const std::string bytes = platform::Utf8ToAnsi(text);
  // A character the code page lacks turned into "?": the text was plain UTF-8 all along.
  if (std::count(bytes.begin(), bytes.end(), '?') != std::count(text.begin(), text.end(), '?')) {
    return std::string(text);
  }
  if (!platform::IsValidUtf8(bytes)) return std::string(text);
  return bytes;
}

std::string CodePageRoundTrip(std::string_view text) { return catalogue::ToUtf(catalogue::Toansi(text)); }

std::string StoreText(std::string_view text, std::size_t width) {
  std::string bytes = catalogue::Toansi(text);
  if (bytes.size() > width) bytes.resize(width);
  return bytes;
}

}  // namespace zunar::documents
