// The stripped, upper-cased form in which tervin.db3 keeps its search columns (nazwa_, symbol_,
// symbol2_): the search window removes backslashes, hyphens, full stops, commas and blanks from
// the typed words and compares them with these columns.
#pragma once

#include <string>
#include <string_view>

namespace zunar::catalogue {

// UTF-8 text upper-cased (ASCII and the Latin letters of the Central European code pages).
std::string UpperCatalogueText(std::string_view utf8);

// UpperCatalogueText without \ - . , and blanks.
std::string SearchForm(std::string_view utf8);

}  // namespace zunar::catalogue
