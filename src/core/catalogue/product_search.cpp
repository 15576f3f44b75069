#include "core/catalogue/product_search.h"

#include <algorithm>
#include <optional>

#include "core/app/utf8.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/sqlite_db.h"
#include "core/catalogue/value_routines.h"

namespace zunar::catalogue {
namespace {

// Decodes one UTF-8 code point at `i` (advancing it); stray bytes come back as themselves.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = b;
  if (b >= 0xF0 && b < 0xF8) {
    extra = 3;
    cp = b & 0x07;
  } else if (b >= 0xE0) {
    extra = 2;
    cp = b & 0x0F;
  } else if (b >= 0xC0) {
    extra = 1;
    cp = b & 0x1F;
  }
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return b;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return b;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += extra + 1;
  return cp;
}

bool IsPolishLetter(char32_t cp) {
  switch (cp) {
    case U'Ą': case U'Ć': case U'Ę': case U'Ł': case U'Ń': case U'Ó': case U'Ś': case U'Ź': case U'Ż':
    case U'ą': case U'ć': case U'ę': case U'ł': case U'ń': case U'ó': case U'ś': case U'ź': case U'ż':
      return true;
    default:
      return false;
  }
}

bool IsStripped(char32_t cp) { return cp == '\\' || cp == '-' || cp == '.' || cp == ',' || cp == ' '; }

// One word as searched: the stripped text, and its LIKE pattern body in which the Polish letters
// are single-character wildcards and everything else is literal.
struct Word {
  std::string text;
  std::string pattern;
  bool wildcards = false;              // a Polish letter became "_"
  std::vector<std::string> literals{""};  // the stretches between those wildcards
};

Word MakeWord(std::string_view item, const ProductSearchOptions& options) {
  const std::string source = options.byName ? ToUtf(Toansi(item)) : std::string(item);
  const bool polish = options.lang == "PL";
  Word w;
  for (std::size_t i = 0; i < source.size();) {
    const char32_t cp = NextCodePoint(source, i);
    if (IsStripped(cp)) continue;
    if (polish && IsPolishLetter(cp)) {
      w.text += '_';
      w.pattern += '_';
      w.wildcards = true;
      w.literals.emplace_back();
      continue;
    }
    app::AppendUtf8(w.text, cp);
    app::AppendUtf8(w.literals.back(), cp);
    if (cp == '%' || cp == '_') w.pattern += '\\';
    app::AppendUtf8(w.pattern, cp);
  }
  return w;
}

// "column operator ?" for one word, and its bound value.
std::string Condition(const std::string& column, const Word& w, const ProductSearchOptions& options,
                      std::vector<std::string>& values) {
  if (options.exact && !w.wildcards) {
    values.push_back(w.text);
    return column + " = ?";
  }
  if (!options.exact && !w.wildcards) {
    // A plain part of the column: instr is much faster than like over a million rows. The columns
    // are upper case, so upper() keeps like's case-insensitivity for the typed text.
    values.push_back(w.text);
    return "instr(" + column + ", upper(?)) > 0";
  }
  const std::string wildcard = options.exact ? "" : "%";
  values.push_back(wildcard + w.pattern + wildcard);
  return column + " like ? escape '\\'";
}

std::string Conditions(const std::string& column, const std::vector<Word>& words, const ProductSearchOptions& options,
                       std::vector<std::string>& values) {
  const std::string joiner = options.exact ? " or " : " and ";
  std::string sql;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0 && words[i].text.empty()) continue;
    if (i > 0) sql += joiner;
    sql += Condition(column, words[i], options, values);
  }
  return "(" + sql + ")";
}

}  // namespace

std::string ProductSearchQuery::ForLog() const {
  std::string out;
  std::size_t v = 0;
  for (char c : sql) {
    if (c == '?' && v < values.size()) {
      out += SqlQuote(values[v++]);
    } else {
      out += c;
    }
  }
  return out;
}

bool SearchTextLongEnough(std::string_view utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    NextCodePoint(utf8, i);
    if (++count > 2) return true;
  }
  return false;
}

std::vector<std::string> SplitSearchText(std::string_view utf8) {
  std::string text(utf8);
  for (char& c : text)
    if (c == ' ') c = ',';
  std::vector<std::string> items;
  std::size_t i = 0;
  while (true) {
    std::string item;
    if (i < text.size() && text[i] == '"') {
      ++i;
      while (i < text.size()) {
        if (text[i] == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            item += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
      // Whatever follows the closing quote up to the next comma belongs to the item.
      while (i < text.size() && text[i] != ',') item += text[i++];
    } else {
      while (i < text.size() && text[i] != ',') item += text[i++];
    }
    items.push_back(std::move(item));
    if (i >= text.size()) break;
    ++i;  // the comma
    if (i >= text.size()) break;  // a trailing comma adds no item
  }
  return items;
}

ProductSearchQuery BuildProductSearch(std::string_view utf8, const ProductSearchOptions& options) {
  std::vector<Word> words;
  for (const std::string& item : SplitSearchText(utf8)) words.push_back(MakeWord(item, options));
  if (words.empty()) words.push_back(Word{});
  ProductSearchQuery q;
  for (std::size_t i = 0; i < words.size(); ++i) {
    q.words.push_back(words[i].text);
    if (i == 0 || !words[i].text.empty()) q.literals.push_back(words[i].literals);
  }
  q.anyWord = options.exact;
  // The candidate rows are visited in rowid order, straight from the list.
  const auto candidates = [](const char* table) {
    return std::string(" from json_each(?1) as c cross join ") + table + " on " + table + ".rowid = c.value where ";
  };
  if (options.byName) {
    const std::string name = Conditions("nazwa_", words, options, q.values);
    q.sql = "select distinct numer from towary where " + name;
    q.checks.push_back({TrigramSource::kProductName, "select numer" + candidates("towary") + name, q.values});
  } else {
    // Both symbol columns of towary in one pass over the table.
    std::vector<std::string> first, second, further;
    const std::string symbols =
        Conditions("symbol_", words, options, first) + " or " + Conditions("symbol2_", words, options, second);
    const std::string soryg = Conditions("symbol_", words, options, further);
    q.sql = "select numer from towary where " + symbols + " union select numer from soryg where " + soryg;
    q.values = first;
    q.values.insert(q.values.end(), second.begin(), second.end());
    q.checks.push_back({TrigramSource::kProductSymbols, "select numer" + candidates("towary") + "(" + symbols + ")", q.values});
    q.checks.push_back({TrigramSource::kFurtherSymbols, "select numer" + candidates("soryg") + soryg, further});
    q.values.insert(q.values.end(), further.begin(), further.end());
  }
  return q;
}

namespace {

// The candidate rows of one source for the words, or nothing when no trigram narrows them down.
std::optional<std::vector<std::int64_t>> Candidates(SqliteDatabase& db, TrigramSource source,
                                                    const ProductSearchQuery& query) {
  std::vector<std::int64_t> rows;
  if (!query.anyWord) {
    // Every word must match: the row holds the trigrams of all of them.
    std::vector<std::string> all;
    for (const auto& literals : query.literals) all.insert(all.end(), literals.begin(), literals.end());
    if (!TrigramCandidates(db, source, all, rows)) return std::nullopt;
    return rows;
  }
  // One word suffices: the rows of each word, merged; a word without trigrams could be anywhere.
  for (const auto& literals : query.literals) {
    std::vector<std::int64_t> word, merged;
    if (!TrigramCandidates(db, source, literals, word)) return std::nullopt;
    std::set_union(rows.begin(), rows.end(), word.begin(), word.end(), std::back_inserter(merged));
    rows.swap(merged);
  }
  return rows;
}

std::string JsonArray(const std::vector<std::int64_t>& rows) {
  std::string json = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) json += ',';
    json += std::to_string(rows[i]);
  }
  return json + "]";
}

void Collect(SqliteStatement& st, int firstValue, const std::vector<std::string>& values, std::vector<std::string>& out) {
  for (std::size_t i = 0; i < values.size(); ++i) st.Bind(static_cast<int>(i) + firstValue, values[i]);
  while (st.Step()) out.push_back(st.Text(0));
}

// The search over the trigram postings; false when the database has none or the words give no
// trigram to narrow the rows down.
bool SearchByTrigrams(SqliteDatabase& db, const ProductSearchQuery& query, std::vector<std::string>& numbers) {
  if (query.checks.empty() || !HasCatalogueSqlIndexes(db)) return false;
  std::vector<std::vector<std::int64_t>> candidates;
  for (const ProductSearchQuery::Check& check : query.checks) {
    auto rows = Candidates(db, check.source, query);
    if (!rows) return false;
    candidates.push_back(std::move(*rows));
  }
  for (std::size_t i = 0; i < query.checks.size(); ++i) {
    if (candidates[i].empty()) continue;
    SqliteStatement st = db.Prepare(query.checks[i].sql);
    st.Bind(1, JsonArray(candidates[i]));
    Collect(st, 2, query.checks[i].values, numbers);
  }
  return true;
}

}  // namespace

std::vector<std::string> RunProductSearch(const std::filesystem::path& database, const ProductSearchQuery& query) {
  SqliteDatabase db(database, SqliteDatabase::Mode::kReadOnly);
  // The rows are read where they lie in the file instead of page by page through the cache of
  // this short-lived connection.
  db.Exec("PRAGMA mmap_size=1073741824");
  std::vector<std::string> numbers;
  if (!SearchByTrigrams(db, query, numbers)) {
    SqliteStatement st = db.Prepare(query.sql);
    Collect(st, 1, query.values, numbers);
  }
  // Product number order, as the statement gives it over the catalogue's index on numer.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

}  // namespace zunar::catalogue
