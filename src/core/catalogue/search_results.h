// BAZA_SZUKAJ_OUT, the search window's result table: one row per hit found in the offer, in the
// order of the hits, with NUMER, SYMBOL and NAZWA as stored (single-byte catalogue text) and their
// Unicode forms SYMBOLUTF and NAZWAUTF.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/memory_table.h"
#include "core/catalogue/offer_row.h"

namespace zunar::catalogue {

// The columns of the result table.
std::vector<std::string> SearchResultColumns();

// The offer record of a product number, or nullptr when noferta.dbf lacks it.
using OfferRecordLookup = std::function<std::shared_ptr<const OfferRow>(const std::string& numer)>;

// Empties `out` and appends a row for every hit that `lookup` finds (the others are skipped).
// Returns the number of rows.
std::size_t FillSearchResults(MemoryTable& out, const std::vector<std::string>& hits, const OfferRecordLookup& lookup);

}  // namespace zunar::catalogue
