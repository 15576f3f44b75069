#include "core/catalogue/offer_row_model.h"

#include <algorithm>
#include <cctype>

namespace zunar::catalogue {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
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
  rows_.emplace(*index_, i);
  lookup_.emplace(*index_, i);
  keyOfRecord_.emplace(index_->Tags()[static_cast<std::size_t>(i)].expression, table_->Fields());
  activeTag_ = name;
  Reset();
  return true;
}

void OfferRowModel::Reset() {
  lru_.clear();
  cached_.clear();
  rowsAt_.reset();
  count_.reset();
}

std::uint64_t OfferRowModel::RowCount() {
  if (!count_) count_ = rows_ ? rows_->Count() : table_->RecordCount();
  return *count_;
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
  const std::uint32_t recno = RecnoOfRow(n);
  if (recno == 0 || recno > table_->RecordCount()) return nullptr;
  auto row = Load(recno);
  Remember(n, row);
  return row;
}

std::optional<OfferRowModel::Hit> OfferRowModel::SeekAtLeast(std::string_view key) {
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
}

std::optional<std::uint64_t> OfferRowModel::RowOfRecno(std::uint32_t recno) {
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
  const std::uint32_t recno = RecnoOfNumer(numer);
  return recno == 0 ? nullptr : Load(recno);
}

std::optional<OfferRowModel::Hit> OfferRowModel::FindNumer(std::string_view numer) {
  const std::uint32_t recno = RecnoOfNumer(numer);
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
