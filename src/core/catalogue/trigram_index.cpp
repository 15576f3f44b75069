#include "core/catalogue/trigram_index.h"

#include <algorithm>

#include "core/catalogue/sqlite_db.h"

namespace zunar::catalogue {
namespace {

std::uint32_t Folded(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 'a' && b <= 'z' ? b - ('a' - 'A') : b;
}

// Intersects two ascending lists into `into`.
void Intersect(std::vector<std::int64_t>& into, const std::vector<std::int64_t>& other) {
  std::vector<std::int64_t> out;
  std::set_intersection(into.begin(), into.end(), other.begin(), other.end(), std::back_inserter(out));
  into.swap(out);
}

}  // namespace

void AppendTrigrams(std::string_view text, std::vector<std::uint32_t>& keys) {
  if (text.size() < 3) return;
  std::uint32_t key = (Folded(text[0]) << 8) | Folded(text[1]);
  for (std::size_t i = 2; i < text.size(); ++i) {
    key = ((key << 8) | Folded(text[i])) & 0xFFFFFF;
    keys.push_back(key);
  }
}

std::int64_t TrigramRowId(TrigramSource source, std::uint32_t trigram) {
  return (static_cast<std::int64_t>(source) << 24) | trigram;
}

void AppendPosting(std::string& blob, std::int64_t previous, std::int64_t rowid) {
  std::uint64_t delta = static_cast<std::uint64_t>(rowid) - static_cast<std::uint64_t>(previous);
  char bytes[10];
  std::size_t n = 0;
  while (delta >= 0x80) {
    bytes[n++] = static_cast<char>((delta & 0x7F) | 0x80);
    delta >>= 7;
  }
  bytes[n++] = static_cast<char>(delta);
  blob.append(bytes, n);
}

std::vector<std::int64_t> DecodePostings(std::string_view blob) {
  std::vector<std::int64_t> rowids;
  rowids.reserve(blob.size());
  std::uint64_t value = 0;
  std::uint64_t delta = 0;
  int shift = 0;
  for (char c : blob) {
    const auto b = static_cast<unsigned char>(c);
    if (shift < 64) delta |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (b & 0x80) {
      shift += 7;
      continue;
    }
    value += delta;
    rowids.push_back(static_cast<std::int64_t>(value));
    delta = 0;
    shift = 0;
  }
  return rowids;
}

bool TrigramCandidates(SqliteDatabase& db, TrigramSource source, const std::vector<std::string>& literals,
                       std::vector<std::int64_t>& rowids) {
  std::vector<std::uint32_t> keys;
  for (const std::string& literal : literals) AppendTrigrams(literal, keys);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.empty()) return false;

  SqliteStatement st = db.Prepare(std::string("select rows from ") + kTrigramTable + " where id = ?");
  std::vector<std::vector<std::int64_t>> lists;
  for (std::uint32_t key : keys) {
    st.Reset();
    st.Bind(1, TrigramRowId(source, key));
    if (!st.Step()) {
      rowids.clear();
      return true;  // a trigram no row holds
    }
    lists.push_back(DecodePostings(st.Bytes(0)));
  }
  // The shortest list first keeps every intersection small.
  std::sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  rowids = std::move(lists.front());
  for (std::size_t i = 1; i < lists.size() && !rowids.empty(); ++i) Intersect(rowids, lists[i]);
  return true;
}

}  // namespace zunar::catalogue
