// A dataset over one catalogue table: the table, its production index, an active index tag and a
// current record, with the hooks the data module attaches (before open, after scroll, calculated
// fields). The offer grid, the look-up cursors and the group filter all use it.
//
// Only the current record is held in memory; the grid reaches any row of the active order through
// MoveToRow, which uses the tag's cached subtree counts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/key_expression.h"
#include "core/catalogue/mdx_cursor.h"
#include "core/catalogue/mdx_file.h"

namespace zunar::catalogue {

class DbfDataset {
 public:
  enum class SearchMode { kEqual, kGreaterEqual };
  using CalcValue = std::variant<double, std::string>;

  explicit DbfDataset(std::string name = {});
  ~DbfDataset();
  DbfDataset(const DbfDataset&) = delete;
  DbfDataset& operator=(const DbfDataset&) = delete;

  // What the data module calls the dataset ("BAZA_OFERTA"), for messages.
  const std::string& Name() const { return name_; }

  // Where the table is: folder and file name ("noferta.dbf", "temp.baz").
  void SetFilePath(const std::filesystem::path& folder) { folder_ = folder; }
  const std::filesystem::path& FilePath() const { return folder_; }
  void SetTableName(const std::string& file) { tableName_ = file; }
  const std::string& TableName() const { return tableName_; }
  std::filesystem::path TablePath() const { return folder_ / tableName_; }
  // The scrambling key bytes (empty: plain file).
  void SetKey(const std::string& key) { key_ = key; }
  const std::string& Key() const { return key_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  // Exclusive use of the files; may be changed while open ("drop the exclusive mode").
  void SetExclusive(bool exclusive);

  // Called at the start of Open (the open hook of the data module), after every move to another
  // record, and for every record read to set the calculated fields.
  std::function<void(DbfDataset&)> BeforeOpen;
  std::function<void(DbfDataset&)> AfterScroll;
  std::function<void(DbfDataset&)> OnCalcFields;

  // Opens the table and, when its .mdx exists, the index file. Throws CatalogueError on a missing
  // or corrupt table; a corrupt index also throws. Starts on the first record of the active order.
  void Open();
  // Creates the table with `fields` (replacing it and its index) and opens it writable.
  void CreateTable(const std::vector<DbfField>& fields);
  // Detaches nothing: the caller removes its hooks first if it wants them quiet.
  void Close();
  bool Active() const { return table_ != nullptr; }

  const DbfTable& Table() const;
  // Index tags of the open index file (empty without one).
  std::vector<std::string> IndexNames() const;
  // Adds a tag built from the records present (creating the .mdx when there is none).
  void AddIndex(const std::string& name, const std::string& expression);
  // Lets go of the index file (the tags are no longer maintained or used); the active index name
  // is kept for the next Open.
  void ForgetIndexes();
  // Makes `tag` the active order ("" = record order); throws CatalogueError for an unknown tag.
  // Keeps the current record.
  void SetIndexName(const std::string& tag);
  const std::string& IndexName() const { return indexName_; }

  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  bool IsEmpty() const;
  // Positions on the active tag at the first key equal to / not below `key` (raw single-byte
  // text, compared over its length). Returns whether an equal (or, for kGreaterEqual, any) key
  // was found; on false with kEqual the position is the greater-or-equal one (or EOF).
  bool SearchKey(std::string_view key, SearchMode mode);

  // Physical record number of the current record (0 when none).
  std::uint32_t RecNo() const { return recno_; }
  // Moves to a physical record, keeping the active order (the tag cursor finds it).
  bool GoToRecord(std::uint32_t recno);
  std::uint32_t RecordCount() const;
  // Moves to row n (0-based) of the active order; false past the end.
  bool MoveToRow(std::uint64_t row);
  // Row number of the current record in the active order.
  std::uint64_t RowNumber();

  // The current record (deletion flag first), empty when there is none.
  const std::string& RecordBuffer() const { return record_; }
  bool HasField(std::string_view name) const;
  // Field text with trailing blanks removed (single-byte, as stored).
  std::string FieldText(std::string_view name) const;
  std::string_view FieldRaw(std::string_view name) const;
  double FieldNumber(std::string_view name) const;
  bool FieldBool(std::string_view name) const;
  bool IsDeleted() const { return !record_.empty() && record_[0] == '*'; }

  // Calculated fields of the current record (set by OnCalcFields).
  void SetCalc(const std::string& name, CalcValue value) { calc_[name] = std::move(value); }
  double CalcNumber(const std::string& name) const;
  std::string CalcText(const std::string& name) const;
  bool HasCalc(const std::string& name) const { return calc_.count(name) > 0; }

  // Appends a record (a whole buffer of the table's layout), maintaining every tag; it becomes
  // the current record.
  void AppendRecord(std::string_view record);
  // Writes pending header and index changes.
  void Flush();

 private:
  void RequireOpen() const;
  void Load(std::uint32_t recno, bool notify = true);
  void LoadFromCursor();
  void SetEnd(bool eof);
  void OpenIndex();
  bool PositionCursorOn(std::uint32_t recno);

  std::string name_;
  std::filesystem::path folder_;
  std::string tableName_;
  std::string key_;
  bool readOnly_ = true;
  bool exclusive_ = false;
  std::unique_ptr<DbfTable> table_;
  std::unique_ptr<MdxFile> index_;
  std::unique_ptr<TagCursor> cursor_;
  std::vector<std::optional<KeyExpression>> tagExpressions_;  // one per tag of index_
  std::string indexName_;
  std::string record_;
  std::uint32_t recno_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  std::map<std::string, CalcValue> calc_;
};

}  // namespace zunar::catalogue
