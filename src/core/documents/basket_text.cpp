#include "core/documents/basket_text.h"

#include <algorithm>
#include <array>

#include "core/catalogue/value_routines.h"
#include "platform/code_page.h"

namespace zunar::documents {

namespace {

// The code point of every byte of the system code page; an undefined byte stands for itself.
const std::array<char32_t, 256>& SystemCodePoints() {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      t[b] = static_cast<char32_t>(b);
      if (b < 0x80) continue;
      const std::string utf8 = platform::CodePageToUtf8(std::string(1, static_cast<char>(b)), platform::kSystemAnsiCodePage);
      const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
      if (utf8.size() == 2) t[b] = (u[0] & 0x1Fu) << 6 | (u[1] & 0x3Fu);
      if (utf8.size() == 3) t[b] = (u[0] & 0x0Fu) << 12 | (u[1] & 0x3Fu) << 6 | (u[2] & 0x3Fu);
    }
    return t;
  }();
  return table;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string ServerUtf8Encoding(std::string_view text) {
  const auto& codePoints = SystemCodePoints();
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char byte : text) AppendUtf8(out, codePoints[byte]);
  return out;
}

std::optional<std::string> UndoServerUtf8Encoding(std::string_view text) {
  if (!platform::IsValidUtf8(text)) return std::nullopt;
  const auto& codePoints = SystemCodePoints();
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return std::nullopt;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1Fu : length == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t k = 1; k < length; ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
    i += length;
    const auto byte = std::find(codePoints.begin(), codePoints.end(), cp);
    if (byte == codePoints.end()) return std::nullopt;
    bytes.push_back(static_cast<char>(byte - codePoints.begin()));
  }
  if (!platform::IsValidUtf8(bytes)) return std::nullopt;
  return bytes;
}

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
