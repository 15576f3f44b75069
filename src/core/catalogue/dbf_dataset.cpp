#include "core/catalogue/dbf_dataset.h"

#include <cctype>

#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

DbfDataset::DbfDataset(std::string name) : name_(std::move(name)) {}

DbfDataset::~DbfDataset() {
  try {
    Close();
  } catch (...) {
    // Closing flushes; nothing can be reported from a destructor.
  }
}

void DbfDataset::RequireOpen() const {
  if (!table_) throw CatalogueError((name_.empty() ? tableName_ : name_) + ": the dataset is not open");
}

const DbfTable& DbfDataset::Table() const {
  RequireOpen();
  return *table_;
}

void DbfDataset::SetExclusive(bool exclusive) {
  exclusive_ = exclusive;
  if (table_) table_->SetExclusive(exclusive);
  if (index_) index_->SetExclusive(exclusive);
}

void DbfDataset::Open() {
  if (table_) return;
  if (BeforeOpen) BeforeOpen(*this);
  table_ = std::make_unique<DbfTable>(TablePath(), key_, readOnly_ ? DbfTable::Access::kRead : DbfTable::Access::kReadWrite,
                                      exclusive_);
  try {
    OpenIndex();
    if (!indexName_.empty()) {
      const std::string wanted = indexName_;
      indexName_.clear();
      SetIndexName(wanted);
    }
  } catch (...) {
    cursor_.reset();
    index_.reset();
    table_.reset();
    throw;
  }
  First();
}

void DbfDataset::OpenIndex() {
  cursor_.reset();
  index_.reset();
  tagExpressions_.clear();
  const std::filesystem::path path = IndexPathOf(TablePath());
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  index_ = std::make_unique<MdxFile>(path, !readOnly_, exclusive_);
  for (const MdxTag& tag : index_->Tags()) {
    try {
      tagExpressions_.emplace_back(KeyExpression(tag.expression, table_->Fields()));
    } catch (const CatalogueError&) {
      if (!readOnly_) throw;  // a writable table must keep every tag current
      tagExpressions_.emplace_back(std::nullopt);
    }
  }
}

void DbfDataset::CreateTable(const std::vector<DbfField>& fields) {
  Close();
  std::error_code ec;
  std::filesystem::remove(IndexPathOf(TablePath()), ec);
  DbfTable::Create(TablePath(), fields, key_);
  readOnly_ = false;
  // A new table has no tags yet; the active index name applies once AddIndex makes its tag.
  const std::string wanted = indexName_;
  indexName_.clear();
  Open();
  indexName_ = wanted;
}

void DbfDataset::Flush() {
  if (table_ && table_->Writable()) table_->Flush();
  if (index_ && index_->Writable()) index_->Flush();
}

void DbfDataset::Close() {
  if (!table_) return;
  Flush();
  cursor_.reset();
  index_.reset();
  tagExpressions_.clear();
  table_->Close();
  table_.reset();
  record_.clear();
  calc_.clear();
  recno_ = 0;
  eof_ = bof_ = true;
}

std::vector<std::string> DbfDataset::IndexNames() const {
  std::vector<std::string> names;
  if (index_) {
    for (const MdxTag& t : index_->Tags()) names.push_back(t.name);
  }
  return names;
}

void DbfDataset::AddIndex(const std::string& name, const std::string& expression) {
  RequireOpen();
  if (!table_->Writable()) throw CatalogueError(TablePath().string() + ": opened read-only");
  if (!index_) {
    const std::filesystem::path path = IndexPathOf(TablePath());
    MdxFile::Create(path, TablePath().stem().string());
    index_ = std::make_unique<MdxFile>(path, true, exclusive_);
    table_->SetProductionIndexFlag(true);
  }
  CreateTags(*table_, *index_, {{name, expression}});
  tagExpressions_.emplace_back(KeyExpression(expression, table_->Fields()));
  if (!indexName_.empty() && cursor_ == nullptr && index_->FindTag(indexName_) >= 0) SetIndexName(indexName_);
}

void DbfDataset::ForgetIndexes() {
  if (index_ && index_->Writable()) index_->Flush();
  cursor_.reset();
  index_.reset();
  tagExpressions_.clear();
}

void DbfDataset::SetIndexName(const std::string& tag) {
  if (tag.empty()) {
    cursor_.reset();
    indexName_.clear();
    return;
  }
  const std::string upper = Upper(tag);
  if (!table_) {
    indexName_ = upper;  // applied by Open
    return;
  }
  const int i = index_ ? index_->FindTag(upper) : -1;
  if (i < 0) throw CatalogueError(TablePath().string() + ": no index tag " + upper);
  cursor_ = std::make_unique<TagCursor>(*index_, i);
  indexName_ = upper;
  if (recno_ != 0) PositionCursorOn(recno_);
}

bool DbfDataset::PositionCursorOn(std::uint32_t recno) {
  const int tagIndex = index_->FindTag(indexName_);
  const auto& expr = tagExpressions_.at(tagIndex);
  if (!expr) return false;
  const std::string record = table_->ReadRecord(recno);
  const std::string key = expr->Evaluate(record);
  if (!cursor_->Seek(key, true)) return false;
  // Equal keys lie in record order; walk them to the record.
  for (std::uint64_t steps = 0; cursor_->Valid() && cursor_->Key() == key; ++steps) {
    if (cursor_->Recno() == recno) return true;
    if (cursor_->Recno() > recno || steps > table_->RecordCount()) break;
    cursor_->Next();
  }
  return false;
}

void DbfDataset::Load(std::uint32_t recno, bool notify) {
  if (recno < 1 || recno > table_->RecordCount()) {
    throw CatalogueError(TablePath().string() + ": the index points at record " + std::to_string(recno) + " of " +
                         std::to_string(table_->RecordCount()));
  }
  record_ = table_->ReadRecord(recno);
  recno_ = recno;
  eof_ = bof_ = false;
  calc_.clear();
  if (OnCalcFields) OnCalcFields(*this);
  if (notify && AfterScroll) AfterScroll(*this);
}

void DbfDataset::LoadFromCursor() { Load(cursor_->Recno()); }

void DbfDataset::SetEnd(bool eof) {
  if (eof) eof_ = true;
  else bof_ = true;
  if (recno_ == 0) eof_ = bof_ = true;
}

void DbfDataset::First() {
  RequireOpen();
  if (cursor_) {
    if (cursor_->First()) return LoadFromCursor();
  } else if (table_->RecordCount() > 0) {
    return Load(1);
  }
  record_.clear();
  recno_ = 0;
  eof_ = bof_ = true;
}

void DbfDataset::Last() {
  RequireOpen();
  if (cursor_) {
    if (cursor_->Last()) return LoadFromCursor();
  } else if (table_->RecordCount() > 0) {
    return Load(table_->RecordCount());
  }
  record_.clear();
  recno_ = 0;
  eof_ = bof_ = true;
}

void DbfDataset::Next() {
  RequireOpen();
  if (recno_ == 0) return SetEnd(true);
  if (cursor_) {
    if (cursor_->Next()) return LoadFromCursor();
    PositionCursorOn(recno_);  // stay on the last record
  } else if (recno_ < table_->RecordCount()) {
    return Load(recno_ + 1);
  }
  SetEnd(true);
}

void DbfDataset::Prior() {
  RequireOpen();
  if (recno_ == 0) return SetEnd(false);
  if (cursor_) {
    if (cursor_->Prior()) return LoadFromCursor();
    PositionCursorOn(recno_);
  } else if (recno_ > 1) {
    return Load(recno_ - 1);
  }
  SetEnd(false);
}

bool DbfDataset::IsEmpty() const { return !table_ || table_->RecordCount() == 0; }

bool DbfDataset::SearchKey(std::string_view key, SearchMode mode) {
  RequireOpen();
  if (!cursor_) throw CatalogueError(TablePath().string() + ": a key search needs an active index");
  const bool found = cursor_->Seek(key, mode == SearchMode::kEqual);
  if (found) {
    LoadFromCursor();
    return true;
  }
  // Not found: the dataset stays where it was.
  if (recno_ != 0) PositionCursorOn(recno_);
  return false;
}

bool DbfDataset::GoToRecord(std::uint32_t recno) {
  RequireOpen();
  if (recno < 1 || recno > table_->RecordCount()) return false;
  if (cursor_ && !PositionCursorOn(recno)) return false;
  Load(recno);
  return true;
}

std::uint32_t DbfDataset::RecordCount() const { return table_ ? table_->RecordCount() : 0; }

bool DbfDataset::MoveToRow(std::uint64_t row) {
  RequireOpen();
  if (cursor_) {
    if (!cursor_->MoveTo(row)) return false;
    LoadFromCursor();
    return true;
  }
  if (row >= table_->RecordCount()) return false;
  Load(static_cast<std::uint32_t>(row + 1));
  return true;
}

std::uint64_t DbfDataset::RowNumber() {
  if (recno_ == 0) return 0;
  return cursor_ ? cursor_->Position() : recno_ - 1;
}

bool DbfDataset::HasField(std::string_view name) const { return table_ && table_->FieldIndex(name) >= 0; }

std::string_view DbfDataset::FieldRaw(std::string_view name) const {
  RequireOpen();
  return field_value::Raw(record_, table_->Field(name));
}

std::string DbfDataset::FieldText(std::string_view name) const {
  RequireOpen();
  return field_value::Text(record_, table_->Field(name));
}

double DbfDataset::FieldNumber(std::string_view name) const {
  RequireOpen();
  return field_value::Number(record_, table_->Field(name));
}

bool DbfDataset::FieldBool(std::string_view name) const {
  RequireOpen();
  return field_value::Logical(record_, table_->Field(name));
}

double DbfDataset::CalcNumber(const std::string& name) const {
  auto it = calc_.find(name);
  if (it == calc_.end()) return 0;
  if (const double* d = std::get_if<double>(&it->second)) return *d;
  return 0;
}

std::string DbfDataset::CalcText(const std::string& name) const {
  auto it = calc_.find(name);
  if (it == calc_.end()) return {};
  if (const std::string* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

void DbfDataset::AppendRecord(std::string_view record) {
  RequireOpen();
  const std::uint32_t recno = table_->AppendRecord(record);
  if (index_) {
    std::string key;
    for (std::size_t t = 0; t < tagExpressions_.size(); ++t) {
      key = tagExpressions_[t]->Evaluate(record);
      index_->InsertKey(static_cast<int>(t), reinterpret_cast<const unsigned char*>(key.data()), recno);
    }
  }
  Load(recno, false);
  if (cursor_) PositionCursorOn(recno);
}

}  // namespace zunar::catalogue
