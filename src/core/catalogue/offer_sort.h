// The two orders of the offer list and how the sort selector `SORT_TYPE`, the column titles and
// F7 choose between them.
#pragma once

#include <string>
#include <string_view>

namespace zunar::catalogue {

inline constexpr const char* kSortSymbol = "SYMBOL";
inline constexpr const char* kSortName = "NAZWA";

// The item of `SORT_TYPE` that shows an order: 0 for "SYMBOL", 1 for anything else.
int SortTypeItemOf(std::string_view tag);

// The order chosen with item `item` of `SORT_TYPE`: "SYMBOL" for 0, "NAZWA" otherwise.
std::string SortTagOfItem(int item);

// `Switch_Sort`: "SYMBOL" when the active order is anything else, otherwise "NAZWA".
std::string SwitchedSort(std::string_view activeTag);

// The order a click on a column title asks for: "SYMBOL" for the SYMBOLUTF column, "NAZWA" for
// NAZWAUTF, "" (no change) for the price columns.
std::string SortOfColumnTitle(std::string_view fieldName);

}  // namespace zunar::catalogue
