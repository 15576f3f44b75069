// Small rules shared by the TecDoc windows: reading table fields as UTF-8, writing values into
// request paths, and the article key of the article paths.
#pragma once

#include <string>
#include <string_view>

namespace zunar::vehicles {

// A field as received (system ANSI code page) as UTF-8.
std::string TdUtf(std::string_view field);
// A code page 852 field (CP852toWin1250, then as above).
std::string Td852Utf(std::string_view field);

// A value that must stay one piece of an address (a downloaded file's name, the user name or
// password before "@"): every byte outside A-Z a-z 0-9 "-" "_" "~" is percent-encoded, so neither
// "/", ".." nor ":" "@" in it can move the request elsewhere. Not for TecDoc text paths, which
// go as the service's paths are written (see TecdocRequestUrl).
std::string PercentEncodedPiece(std::string_view value);

// The ending of every article path: supplier number + "/%22" + article number (each "/" replaced
// by two backslashes) + "%22". The values go as they are (the article number in the bytes the
// service sent it in); TecdocRequestUrl escapes the blanks.
std::string TdArticleKey(std::string_view dlnr, std::string_view artnr);

// "osobowe" for passenger cars (0), "ciezarowe" for trucks (anything else).
const char* TdKindPath(int carTypeIndex);

// Upper case of the letters a-z only (the tree search compares so).
std::string UpperAscii(std::string_view text);

// Text with leading and trailing blanks removed.
std::string TrimBlanks(std::string_view text);

}  // namespace zunar::vehicles
