// The TecDoc number search without its window: the search text, the four request paths, the
// merging of their answers and the page for too many results.
#pragma once

#include <string>
#include <vector>

#include "core/vehicles/td_online_table.h"
#include "core/views/html_page.h"

namespace zunar::vehicles {

// The number kinds in merge order: article, trade/user, OE/OES, EAN.
enum class TdNumberKind { Article = 0, Trade = 1, Oe = 2, Ean = 3 };

// What the user typed, upper-cased, without " ", "_", "-", "." and ",".
std::string TdSearchText(const std::string& typedUpper);

// "/TD/szukaj/NumerA/" + mode + "/" + text (text encoded as a path value); mode "LIKE" or "=".
std::string TdSearchPath(TdNumberKind kind, bool approximate, const std::string& text);

// The rows of all tables in order, sorted without regard to case; a row equal to one already
// present (without regard to case) is dropped.
std::vector<std::string> MergeSearchRows(const std::vector<const TTDOnLineTable*>& tables);

// More rows than this give the "too many" page.
inline constexpr std::size_t kMaxSearchRows = 99;

views::THTmlPage BuildTooManyPage(std::size_t mergedRows);

}  // namespace zunar::vehicles
