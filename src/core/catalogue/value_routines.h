// Conversions the whole client applies to catalogue values: single-byte catalogue text to and from
// UTF-8, the data date, padding and replacing.
//
// Catalogue text is single-byte in the catalogue's code page, Windows-1250, whatever the interface
// language: the wholesaler's files read the same for every reader. The rest of the program works in
// UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core/app/culture.h"

namespace zunar::catalogue {

// The two-letter language code of the selected language (see zunar::app::CurrentLang).
using zunar::app::CurrentLang;

// The code page (iconv name) of every catalogue file, written by the tools and read by the client.
inline constexpr const char* kCatalogueCodePage = "WINDOWS-1250";

// Single-byte catalogue text to UTF-8.
std::string ToUtf(std::string_view text);

// UTF-8 text to the catalogue's single-byte code page; characters the code page lacks become '?',
// malformed UTF-8 bytes too.
std::string Toansi(std::string_view text);

// The same two conversions with an explicit iconv code page name ("WINDOWS-1250", "CP852"...).
std::string ToUtf(std::string_view text, const std::string& codePage);
std::string Toansi(std::string_view text, const std::string& codePage);

// Code page 852 text (some TecDoc columns) to Windows-1250; unmappable characters become '?'.
std::string CP852toWin1250(std::string_view text);

// "YYYYMMDD" to year + separator + month + separator + day, taken by position without validation
// (a shorter text gives shorter parts).
std::string TervinDateToZunar(std::string_view date, std::string_view separator = "-");

// Pads with blanks on the left / right to `width` characters; longer text comes back unchanged.
std::string spaceL(std::string_view text, int width);
std::string spaceR(std::string_view text, int width);

// `text` repeated `count` times; empty for 0 or less.
std::string StrRepeatChar(std::string_view text, int count);

// Every occurrence of `from` replaced by `to`, scanning left to right without rescanning replaced
// text. An empty `from` leaves the source unchanged.
std::string replace(std::string_view source, std::string_view from, std::string_view to);

}  // namespace zunar::catalogue
