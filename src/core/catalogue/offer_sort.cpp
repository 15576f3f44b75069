#include "core/catalogue/offer_sort.h"

namespace zunar::catalogue {

int SortTypeItemOf(std::string_view tag) { return tag == kSortSymbol ? 0 : 1; }

std::string SortTagOfItem(int item) { return item == 0 ? kSortSymbol : kSortName; }

std::string SwitchedSort(std::string_view activeTag) {
  return activeTag != kSortSymbol ? kSortSymbol : kSortName;
}

std::string SortOfColumnTitle(std::string_view fieldName) {
  if (fieldName == "SYMBOLUTF") return kSortSymbol;
  if (fieldName == "NAZWAUTF") return kSortName;
  return "";
}

}  // namespace zunar::catalogue
