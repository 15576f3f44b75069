#include "core/catalogue/search_results.h"

#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {

std::vector<std::string> SearchResultColumns() { return {"NUMER", "SYMBOL", "NAZWA", "SYMBOLUTF", "NAZWAUTF"}; }

std::size_t FillSearchResults(MemoryTable& out, const std::vector<std::string>& hits, const OfferRecordLookup& lookup) {
  if (out.Columns().empty()) out.SetColumns(SearchResultColumns());
  out.Clear();
  for (const std::string& numer : hits) {
    const std::shared_ptr<const OfferRow> row = lookup(numer);
    if (!row) continue;
    out.Append({row->NUMER, row->SYMBOL, row->NAZWA, ToUtf(row->SYMBOL), ToUtf(row->NAZWA)});
  }
  return out.RowCount();
}

}  // namespace zunar::catalogue
