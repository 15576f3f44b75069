// Trigram postings of the search columns of tervin.db3, so that a substring search reads the few
// rows that can match instead of every row.
//
// Table "search_trigrams" (id INTEGER PRIMARY KEY, rows BLOB):
//   id    source << 24 | trigram
//   rows  the rowids of the source's rows whose text holds the trigram, ascending, each written as
//         its difference to the previous one (the first to 0, modulo 2^64) in 7-bit groups, low
//         group first, the high bit set on every group but the last
// A trigram is three consecutive bytes of the UTF-8 text with the ASCII letters upper-cased, packed
// big-endian into 24 bits. A row whose column "like"-matches (or holds, or equals) a word therefore
// holds every trigram of each literal stretch of that word; the postings only narrow the rows down,
// the search still checks every candidate with its full condition.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zunar::catalogue {

class SqliteDatabase;

enum class TrigramSource : std::uint32_t {
  kProductName = 0,     // towary.nazwa_
  kProductSymbols = 1,  // towary.symbol_ and towary.symbol2_
  kFurtherSymbols = 2,  // soryg.symbol_
};

inline constexpr const char* kTrigramTable = "search_trigrams";

// Appends the trigram keys of a text, in text order with repeats; none when it is shorter than 3
// bytes.
void AppendTrigrams(std::string_view text, std::vector<std::uint32_t>& keys);

// The row id of the posting list of one trigram of one source.
std::int64_t TrigramRowId(TrigramSource source, std::uint32_t trigram);

// Posting list coding.
void AppendPosting(std::string& blob, std::int64_t previous, std::int64_t rowid);
std::vector<std::int64_t> DecodePostings(std::string_view blob);

// The rowids of the source's rows that hold every trigram of every stretch in `literals` (stretches
// shorter than 3 bytes give no trigram), ascending. Nothing when none of them gives a trigram: the
// caller must then read every row.
bool TrigramCandidates(SqliteDatabase& db, TrigramSource source, const std::vector<std::string>& literals,
                       std::vector<std::int64_t>& rowids);

}  // namespace zunar::catalogue
