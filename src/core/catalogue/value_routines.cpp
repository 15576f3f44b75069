#include "core/catalogue/value_routines.h"

#include <iconv.h>

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "core/app/utf8.h"

namespace zunar::catalogue {
namespace {

// A single-byte code page as two tables, built once through iconv: conversion is then a table
// look-up per byte, cheap enough for every record the offer grid shows.
struct CodePageTables {
  std::array<std::string, 256> toUtf8;              // byte -> UTF-8 ("?" where undefined)
  std::unordered_map<char32_t, unsigned char> fromUnicode;
};

using app::AppendUtf8;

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
    AppendUtf8(tables->toUtf8[b], cp);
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

std::string ToUtf(std::string_view text, const std::string& codePage) {
  const CodePageTables& t = Tables(codePage);
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) out += c;
    else out += t.toUtf8[b];
  }
  return out;
}

std::string Toansi(std::string_view text, const std::string& codePage) {
  const CodePageTables& t = Tables(codePage);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    auto it = t.fromUnicode.find(cp);
    out += it != t.fromUnicode.end() ? static_cast<char>(it->second) : '?';
  }
  return out;
}

std::string ToUtf(std::string_view text) { return ToUtf(text, app::CurrentAnsiCodePage()); }

std::string Toansi(std::string_view text) { return Toansi(text, app::CurrentAnsiCodePage()); }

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
