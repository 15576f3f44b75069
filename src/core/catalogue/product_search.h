// The search window's search over the search columns of tervin.db3: words of a product's name
// (towary.nazwa_) or parts of any of its symbols (towary.symbol_, towary.symbol2_, soryg.symbol_),
// exact or not. The typed text becomes words (blanks and commas separate them, a double-quoted
// item may hold commas), each stripped of \ - . , and blanks like the columns themselves; with
// the Polish language every Polish letter matches any single character.
//
// Every word reaches SQLite as a bound value: a quote typed by the user stays a quote, and a "%"
// or "_" typed by the user is matched literally (escaped), so that only the wildcards the search
// itself adds act as wildcards.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/trigram_index.h"

namespace zunar::catalogue {

// At most this many hits are listed; with more, none are and the window warns.
inline constexpr std::size_t kSearchHitLimit = 500;

struct ProductSearchOptions {
  bool byName = false;  // "Nazwa towaru"; otherwise "Symbole"
  bool exact = false;   // "Dokładna wartość"
  std::string lang = "PL";  // CurrentLang()
};

struct ProductSearchQuery {
  std::string sql;                  // with one "?" per value
  std::vector<std::string> values;  // the patterns, in parameter order
  std::vector<std::string> words;   // the words as searched (after stripping), for the log and tests

  // The same search over the trigram postings, when the database has them: the literal stretches
  // of each word used (a Polish letter ends a stretch), whether one word suffices ("or"), and per
  // source table the statement that checks the candidate rows (their rowids as a JSON array in ?1,
  // then `values`).
  struct Check {
    TrigramSource source;
    std::string sql;
    std::vector<std::string> values;
  };
  std::vector<std::vector<std::string>> literals;
  bool anyWord = false;
  std::vector<Check> checks;

  // The statement with the values written in as SQL texts, for the log only.
  std::string ForLog() const;
};

// Whether the text is long enough to be searched (more than 2 characters).
bool SearchTextLongEnough(std::string_view utf8);

// Splits the typed text into items: every blank becomes a comma, then the comma-separated list is
// read with double-quoted items (which may hold commas; "" inside is one quote).
std::vector<std::string> SplitSearchText(std::string_view utf8);

// The statement for `text`. The first word is always used (even when empty), later empty words
// are skipped.
ProductSearchQuery BuildProductSearch(std::string_view utf8, const ProductSearchOptions& options);

// Runs the search on the database (opened read-only and closed again) and returns the distinct
// product numbers found, in ascending order. The trigram postings narrow the rows down when the
// database has them and a word has a literal stretch of 3 bytes; otherwise `sql` reads every row.
// Throws CatalogueError when the database cannot be read.
std::vector<std::string> RunProductSearch(const std::filesystem::path& database, const ProductSearchQuery& query);

}  // namespace zunar::catalogue
