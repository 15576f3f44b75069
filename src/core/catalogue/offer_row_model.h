// OfferRowModel: random access to the offer in the order of the active index tag, for the grid
// over BAZA_OFERTA (noferta.dbf or temp.baz).
//
// Row n is the n-th key of the active tag; the tag cursor jumps there through the key counts of
// the inner blocks, so any row of a million is a few block reads away and a whole screen of rows
// costs no more than a handful of jumps. Decoded rows are kept in a small cache (most recently
// used first), so repainting or scrolling back by a few rows reads nothing again. Nothing here
// talks to the server.
//
// The model also holds the look-up cursor the inline search positions (BAZA_OFERTA_TEMP): a
// second cursor over the same index, so a look-up never moves the grid's rows.
//
// Not thread-safe: the table, the index and the model belong to the main thread. Hand a worker a
// copy of the row it needs.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/key_expression.h"
#include "core/catalogue/mdx_cursor.h"
#include "core/catalogue/mdx_file.h"
#include "core/catalogue/offer_row.h"

namespace zunar::catalogue {

class OfferRowModel {
 public:
  static constexpr std::size_t kDefaultCacheRows = 256;

  // `table` and `index` must outlive the model. The order starts as "SYMBOL" when the index has
  // that tag, otherwise the record order.
  OfferRowModel(const DbfTable& table, const MdxFile& index, std::size_t cacheRows = kDefaultCacheRows);

  // Makes `tag` the active order (case-insensitive); "" is the record order. False, with nothing
  // changed, when the index has no such tag.
  bool SetActiveTag(std::string_view tag);
  // The active tag's name, upper case ("" for the record order).
  const std::string& ActiveTag() const { return activeTag_; }

  std::uint64_t RowCount();
  // Row n of the active order; nullptr when n is past the end.
  std::shared_ptr<const OfferRow> Row(std::uint64_t n);

  struct Hit {
    std::uint64_t row = 0;                  // the row in the active order
    std::shared_ptr<const OfferRow> record;
  };
  // Positions the look-up cursor on the first key of the active tag whose leading bytes are
  // greater than or equal to `key` (single-byte catalogue text). nullopt when every key is smaller
  // or the order is the record order.
  std::optional<Hit> SeekAtLeast(std::string_view key);
  // The row of record `recno` in the active order; nullopt for a record the table lacks.
  std::optional<std::uint64_t> RowOfRecno(std::uint32_t recno);
  // The product with exactly this NUMER (on the "NUMER" tag; trailing blanks aside, never a
  // neighbour) and its row in the active order.
  std::optional<Hit> FindNumer(std::string_view numer);
  // Only the record of the product with this NUMER (no row is worked out); nullptr when unknown.
  std::shared_ptr<const OfferRow> RecordOfNumer(std::string_view numer);

  // Forgets every cached row (after the table or index changed on disk).
  void Reset();

  const DbfTable& Table() const { return *table_; }
  // Records decoded so far (for checking the cache).
  std::uint64_t RecordReads() const { return recordReads_; }

 private:
  std::shared_ptr<const OfferRow> Load(std::uint32_t recno);
  std::uint32_t RecnoOfRow(std::uint64_t n);
  std::uint32_t RecnoOfNumer(std::string_view numer);
  void Remember(std::uint64_t n, std::shared_ptr<const OfferRow> row);

  const DbfTable* table_;
  const MdxFile* index_;
  OfferRecordDecoder decoder_;
  std::size_t capacity_;
  std::string activeTag_;
  std::optional<TagCursor> rows_;    // the grid's order
  std::optional<TagCursor> lookup_;  // the inline search's look-up cursor
  std::optional<KeyExpression> keyOfRecord_;
  std::optional<std::uint64_t> rowsAt_;  // the row `rows_` stands on, when known
  std::optional<std::uint64_t> count_;
  std::string buffer_;
  std::uint64_t recordReads_ = 0;
  // Most recently used rows first; the map points into the list.
  std::list<std::pair<std::uint64_t, std::shared_ptr<const OfferRow>>> lru_;
  std::unordered_map<std::uint64_t, decltype(lru_)::iterator> cached_;
};

}  // namespace zunar::catalogue
