#include "platform/code_page.h"

#include <iconv.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/app/utf8.h"

namespace zunar::platform {
namespace {

// Length of the UTF-8 sequence starting with `lead`, 1 for a byte that cannot start one.
std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  return 1;
}

bool IsUtf8(const char* code) {
  std::string name(code);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name == "UTF-8" || name == "UTF8";
}

// A single-byte code page as two tables, built once through iconv: conversion is then a table
// look-up per byte, cheap enough for every record the offer grid shows.
struct CodePageTables {
  std::array<std::string, 256> toUtf8;              // byte -> UTF-8 ("?" where undefined)
  std::unordered_map<char32_t, unsigned char> fromUnicode;
};

// Decodes one UTF-8 sequence at text[i]; returns the code point and advances i, or returns
// 0xFFFFFFFF for a malformed sequence (advancing by one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  const int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return b0;
  }
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFFFFFF;
  }
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFFFFFF;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return cp;
}

std::unique_ptr<CodePageTables> BuildTables(const std::string& codePage) {
  auto tables = std::make_unique<CodePageTables>();
  iconv_t cd = iconv_open("UTF-32LE", codePage.c_str());
  for (int b = 0; b < 256; ++b) {
    char32_t cp = b < 0x80 ? static_cast<char32_t>(b) : U'?';
    if (cd != reinterpret_cast<iconv_t>(-1)) {
      char in = static_cast<char>(b);
      unsigned char out[8] = {};
      char* inp = &in;
      char* outp = reinterpret_cast<char*>(out);
      std::size_t inLeft = 1, outLeft = sizeof out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 4) {
        cp = out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
      }
    }
    app::AppendUtf8(tables->toUtf8[b], cp);
    if (b < 0x80 || cp != U'?') tables->fromUnicode.emplace(cp, static_cast<unsigned char>(b));
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return tables;
}

const CodePageTables& Tables(const std::string& codePage) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<CodePageTables>> cache;
  std::lock_guard lock(mutex);
  auto& slot = cache[codePage];
  if (!slot) slot = BuildTables(codePage);
  return *slot;
}

}  // namespace

std::string CodePageToUtf8(std::string_view bytes, const std::string& codePage) {
  const CodePageTables& t = Tables(codePage);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else out += t.toUtf8[b];
  }
  return out;
}

std::string Utf8ToCodePage(std::string_view utf8, const std::string& codePage, Unmappable unmappable) {
  const CodePageTables& t = Tables(codePage);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = NextCodePoint(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    auto it = t.fromUnicode.find(cp);
    if (it != t.fromUnicode.end()) {
      out += static_cast<char>(it->second);
    } else if (unmappable == Unmappable::kTransliterate && cp != 0xFFFFFFFF) {
      out += ConvertCodePage(utf8.substr(start, i - start), "UTF-8", (codePage + "//TRANSLIT").c_str());
    } else {
      out += '?';
    }
  }
  return out;
}

std::string ConvertCodePage(std::string_view text, const char* fromCode, const char* toCode,
                            char replacement) {
  iconv_t cd = iconv_open(toCode, fromCode);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);

  const bool fromUtf8 = IsUtf8(fromCode);
  std::string out;
  out.reserve(text.size() * 2);
  char buffer[1024];
  char* in = const_cast<char*>(text.data());
  std::size_t inLeft = text.size();

  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ (not representable or invalid) or EINVAL (cut short): replace one source character.
    std::size_t skip = fromUtf8 ? Utf8SequenceLength(static_cast<unsigned char>(*in)) : 1;
    if (skip > inLeft) skip = inLeft;
    in += skip;
    inLeft -= skip;
    out.push_back(replacement);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state.
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  iconv_close(cd);
  return out;
}

bool IsValidUtf8(std::string_view s) {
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

std::string Utf8ToSystemText(std::string_view utf8) {
  if (IsUtf8(kSystemTextCodePage)) return std::string(utf8);
  return Utf8ToCodePage(utf8, kSystemTextCodePage);
}

std::string SystemTextToUtf8(std::string_view bytes) {
  if (!IsUtf8(kSystemTextCodePage)) return CodePageToUtf8(bytes, kSystemTextCodePage);
  return IsValidUtf8(bytes) ? std::string(bytes) : CodePageToUtf8(bytes, kSystemAnsiCodePage);
}

std::string Utf8ToAnsi(std::string_view utf8) { return Utf8ToCodePage(utf8, kSystemAnsiCodePage); }

std::string AnsiToUtf8(std::string_view ansi) { return CodePageToUtf8(ansi, kSystemAnsiCodePage); }

}  // namespace zunar::platform
