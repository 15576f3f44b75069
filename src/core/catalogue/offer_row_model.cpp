#include "core/catalogue/offer_row_model.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <utility>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_log.h"

namespace zunar::catalogue {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The grid, the inline search and the look-ups call the model from window handlers, where an
// exception would end the program. A table or index damaged after the installation checked it
// (a disk error, a file changed under the program) therefore reads as if the rows were not
// there: `fallback`, with the reason in the log (the first lines only: the grid asks again at
// every repaint).
template <typename T, typename Step>
T Guarded(T fallback, Step&& step) {
  try {
    return step();
  } catch (const CatalogueError& e) {
    static std::atomic<int> logged{0};
    if (logged.fetch_add(1) < 20) CatalogueLog(std::string("Uszkodzony plik katalogu: ") + e.what());
    return fallback;
  }
}

}  // namespace

OfferRowModel::OfferRowModel(const DbfTable& table, const MdxFile& index, std::size_t cacheRows)
    : table_(&table), index_(&index), decoder_(table), capacity_(std::max<std::size_t>(cacheRows, 1)),
      buffer_(table.RecordLength(), ' ') {
  if (!SetActiveTag("SYMBOL")) SetActiveTag("");
}

bool OfferRowModel::SetActiveTag(std::string_view tag) {
  const std::string name = Upper(tag);
  if (name.empty()) {
    activeTag_.clear();
    rows_.reset();
    lookup_.reset();
    keyOfRecord_.reset();
    Reset();
    return true;
  }
  const int i = index_->FindTag(name);
  if (i < 0) return false;
  // An unreadable tag changes nothing: its cursors are made before the active ones are replaced.
  return Guarded(false, [&] {
    std::optional<TagCursor> rows(std::in_place, *index_, i);
    std::optional<TagCursor> lookup(std::in_place, *index_, i);
    std::optional<KeyExpression> keyOfRecord(std::in_place, index_->Tags()[static_cast<std::size_t>(i)].expression,
                                             table_->Fields());
    rows_ = std::move(rows);
    lookup_ = std::move(lookup);
    keyOfRecord_ = std::move(keyOfRecord);
    activeTag_ = name;
    Reset();
    return true;
  });
}

void OfferRowModel::Reset() {
  lru_.clear();
  cached_.clear();
  rowsAt_.reset();
  count_.reset();
}

std::uint64_t OfferRowModel::RowCount() {
  if (!count_) count_ = Guarded(std::optional<std::uint64_t>(), [&] {
    return std::optional<std::uint64_t>(rows_ ? rows_->Count() : table_->RecordCount());
  });
  return count_.value_or(0);
}

std::shared_ptr<const OfferRow> OfferRowModel::Load(std::uint32_t recno) {
  table_->ReadRecord(recno, buffer_.data());
  ++recordReads_;
  return std::make_shared<const OfferRow>(decoder_.Decode(recno, buffer_));
}

void OfferRowModel::Remember(std::uint64_t n, std::shared_ptr<const OfferRow> row) {
  lru_.emplace_front(n, std::move(row));
  cached_[n] = lru_.begin();
  if (lru_.size() > capacity_) {
    cached_.erase(lru_.back().first);
    lru_.pop_back();
  }
}

std::uint32_t OfferRowModel::RecnoOfRow(std::uint64_t n) {
  if (!rows_) return static_cast<std::uint32_t>(n + 1);
  // The grid paints rows one after another: the next row is one step, not a fresh descent.
  if (rowsAt_ && *rowsAt_ + 1 == n && rows_->Valid() && rows_->Next()) {
    rowsAt_ = n;
    return rows_->Recno();
  }
  if (rowsAt_ && *rowsAt_ == n && rows_->Valid()) return rows_->Recno();
  if (!rows_->MoveTo(n)) {
    rowsAt_.reset();
    return 0;
  }
  rowsAt_ = n;
  return rows_->Recno();
}

std::shared_ptr<const OfferRow> OfferRowModel::Row(std::uint64_t n) {
  if (n >= RowCount()) return nullptr;
  if (auto it = cached_.find(n); it != cached_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->second;
  }
  auto row = Guarded(std::shared_ptr<const OfferRow>(), [&]() -> std::shared_ptr<const OfferRow> {
    const std::uint32_t recno = RecnoOfRow(n);
    if (recno == 0 || recno > table_->RecordCount()) return nullptr;
    return Load(recno);
  });
  if (row) {
    Remember(n, row);
  } else {
    rowsAt_.reset();  // a failed step leaves the grid's cursor anywhere: the next row is found afresh
  }
  return row;
}

std::optional<OfferRowModel::Hit> OfferRowModel::SeekAtLeast(std::string_view key) {
  return Guarded(std::optional<Hit>(), [&]() -> std::optional<Hit> {
    if (!lookup_) return std::nullopt;
    lookup_->Seek(key, false);
    if (!lookup_->Valid()) return std::nullopt;
    Hit hit;
    hit.row = lookup_->Position();
    const std::uint32_t recno = lookup_->Recno();
    if (recno == 0 || recno > table_->RecordCount()) return std::nullopt;
    if (auto it = cached_.find(hit.row); it != cached_.end()) {
      hit.record = it->second->second;
    } else {
      hit.record = Load(recno);
      Remember(hit.row, hit.record);
    }
    return hit;
  });
}

std::optional<std::uint64_t> OfferRowModel::RowOfRecno(std::uint32_t recno) {
  return Guarded(std::optional<std::uint64_t>(), [&]() -> std::optional<std::uint64_t> {
    if (recno == 0 || recno > table_->RecordCount()) return std::nullopt;
    if (!lookup_) return recno - 1;
    table_->ReadRecord(recno, buffer_.data());
    const std::string key = keyOfRecord_->Evaluate(buffer_);
    // Equal keys are kept in record order: walk them to the record.
    for (bool on = lookup_->Seek(key, true); on; on = lookup_->Next()) {
      if (lookup_->Key() != key) break;
      if (lookup_->Recno() == recno) return lookup_->Position();
    }
    return std::nullopt;
  });
}

std::uint32_t OfferRowModel::RecnoOfNumer(std::string_view numer) {
  const int i = index_->FindTag("NUMER");
  if (i < 0 || numer.empty()) return 0;
  TagCursor cursor(*index_, i);
  // The key is the field's width: a shorter number is padded as the field stores it. A longer one
  // names no product (cut to the width it would find a neighbour sharing its first characters).
  std::string key(numer);
  while (!key.empty() && key.back() == ' ') key.pop_back();
  const std::size_t keyLength = static_cast<std::size_t>(cursor.Tag().keyLength);
  if (key.empty() || key.size() > keyLength) return 0;
  key.append(keyLength - key.size(), ' ');
  if (!cursor.Seek(key, true)) return 0;
  const std::uint32_t recno = cursor.Recno();
  return recno <= table_->RecordCount() ? recno : 0;
}

std::shared_ptr<const OfferRow> OfferRowModel::RecordOfNumer(std::string_view numer) {
  return Guarded(std::shared_ptr<const OfferRow>(), [&]() -> std::shared_ptr<const OfferRow> {
    const std::uint32_t recno = RecnoOfNumer(numer);
    return recno == 0 ? nullptr : Load(recno);
  });
}

std::optional<OfferRowModel::Hit> OfferRowModel::FindNumer(std::string_view numer) {
  const std::uint32_t recno = Guarded(0u, [&] { return RecnoOfNumer(numer); });
  if (recno == 0) return std::nullopt;
  const auto row = RowOfRecno(recno);
  if (!row) return std::nullopt;
  Hit hit;
  hit.row = *row;
  hit.record = Row(*row);
  if (!hit.record) return std::nullopt;
  return hit;
}

}  // namespace zunar::catalogue
