/*
 * Builds the parts of the TecDoc number search that need no window: the cleaned search text, one
 * request path per number kind, the merge of the kinds' answer tables and the page shown when
 * there are too many rows. The merge reads the tables in the order given, so a row from an earlier
 * table wins over a later duplicate.
 */
#include "core/vehicles/td_number_search.h"

#include <map>

#include "core/vehicles/td_text.h"
#include "platform/translate.h"

namespace zunar::vehicles {

std::string TdSearchText(const std::string& typedUpper) {
  std::string out;
  for (char c : typedUpper)
    if (c != ' ' && c != '_' && c != '-' && c != '.' && c != ',') out.push_back(c);
  return out;
}

std::string TdSearchPath(TdNumberKind kind, bool approximate, const std::string& text) {
  // This array is indexed by the enum value, so its order must match TdNumberKind: Article (0)
  // gives "NumerA" and Ean (3) gives "NumerEAN".
  static const char* const kKinds[] = {"NumerA", "NumerU", "NumerOEW", "NumerEAN"};
  return std::string("/TD/szukaj/") + kKinds[static_cast<int>(kind)] + "/" + (approximate ? "LIKE" : "=") + "/" +
         text;
}

std::vector<std::string> MergeSearchRows(const std::vector<const TTDOnLineTable*>& tables) {
  std::map<std::string, std::string> sorted;  // upper-case row -> the first such row
  for (const TTDOnLineTable* table : tables) {
    if (table == nullptr) continue;
    // emplace does nothing when the key is already present, so of "ab12" and "AB12" only the first
    // one seen is kept. The map orders rows by their upper-cased form.
    for (const std::string& row : table->Results()) sorted.emplace(UpperAscii(row), row);
  }
  std::vector<std::string> rows;
  rows.reserve(sorted.size());
  for (auto& [key, row] : sorted) rows.push_back(std::move(row));
  return rows;
}

views::THTmlPage BuildTooManyPage(std::size_t mergedRows) {
  views::THTmlPage page;
  page.fstyle.push_back("<STYLE type=\"text/css\">");
  page.fstyle.push_back("body { background-color: white;margin: 0px;padding: 0px; } ");
  page.fstyle.push_back("p.nazwa {text-align:center;font-size: 12px;padding-left:3px; color: black}");
  page.fstyle.push_back("</STYLE>");
  page.P(platform::translate("TTDFormsearch", "Zbyt wiele wyników zapytania ") + std::to_string(mergedRows - 1),
         "p.nazwa");
  return page;
}

}  // namespace zunar::vehicles
