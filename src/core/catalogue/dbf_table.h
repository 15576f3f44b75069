// A dBase table file (.dbf, table level 3) over the scrambled file layer.
//
// On-disk layout (all numbers little-endian):
//   header, 32 bytes
//     0      version: 0x03 (dBase III+, no memo)
//     1..3   date of last update: year - 1900, month, day
//     4..7   number of records
//     8..9   header length: 32 + 32 * fields + 1
//     10..11 record length: 1 (deletion flag) + the field widths
//     12..27 reserved (zero)
//     28     1 when a production index (.mdx of the same base name) belongs to the table
//     29     language driver id (0xC8 Windows-1250, 0x64 CP852, 0x03 Windows-1252, 0 none)
//     30..31 reserved
//   field descriptors, 32 bytes each
//     0..10  name, upper case, NUL-padded
//     11     type: C text, N number (right-aligned text), L logical (T/F/?), D date (YYYYMMDD)
//     12..15 reserved
//     16     width
//     17     decimals (N)
//     18..31 reserved
//   0x0D after the last descriptor
//   records from the header length on, each: ' ' (or '*' when deleted) + the fields' bytes
//   0x1A after the last record
//
// The whole file, header included, is scrambled when the table has a key (see xor_file.h). Records
// are read on demand; nothing proportional to the record count is kept in memory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/xor_file.h"

namespace zunar::catalogue {

// A field of a table layout.
struct DbfField {
  std::string name;       // upper case, at most 10 characters
  char type = 'C';        // C, N, L or D
  int width = 1;          // bytes in the record
  int decimals = 0;       // N only
  std::uint32_t offset = 0;  // position in the record; the deletion flag is byte 0
};

// Language driver ids written into byte 29 and the code pages they stand for.
inline constexpr std::uint8_t kLanguageDriverWin1250 = 0xC8;
int CodePageOfLanguageDriver(std::uint8_t driver);

class DbfTable {
 public:
  enum class Access { kRead, kReadWrite };

  // Creates (replacing) a table with the given fields and no records. Throws CatalogueError on a
  // bad layout (empty or long name, unknown type, bad width) or an I/O failure.
  static void Create(const std::filesystem::path& path, const std::vector<DbfField>& fields,
                     const std::string& key, std::uint8_t languageDriver = kLanguageDriverWin1250);

  DbfTable() = default;
  // Opens and checks the header; throws CatalogueError on a missing, truncated or corrupt table (or
  // when the key is wrong, which reads as a corrupt header).
  DbfTable(const std::filesystem::path& path, const std::string& key, Access access = Access::kRead,
           bool exclusive = false);
  ~DbfTable();
  DbfTable(DbfTable&&) noexcept = default;
  DbfTable& operator=(DbfTable&&) noexcept = default;

  bool IsOpen() const { return file_.IsOpen(); }
  const std::filesystem::path& Path() const { return file_.Path(); }
  const std::string& Key() const { return file_.Key(); }
  bool Writable() const { return file_.Writable(); }

  const std::vector<DbfField>& Fields() const { return fields_; }
  // Index of the field (names compared case-insensitively), or -1.
  int FieldIndex(std::string_view name) const;
  // The field; throws CatalogueError naming the table when the layout lacks it.
  const DbfField& Field(std::string_view name) const;

  std::uint32_t RecordCount() const { return recordCount_; }
  std::uint32_t RecordLength() const { return recordLength_; }
  std::uint32_t HeaderLength() const { return headerLength_; }
  std::uint8_t LanguageDriver() const { return languageDriver_; }
  bool HasProductionIndex() const { return mdxFlag_; }

  // Reads record `recno` (1-based) into `buffer` (RecordLength() bytes, deletion flag first).
  void ReadRecord(std::uint32_t recno, char* buffer) const;
  std::string ReadRecord(std::uint32_t recno) const;
  // Reads `count` records from `first` on into `buffer` with one read.
  void ReadRecords(std::uint32_t first, std::uint32_t count, char* buffer) const;
  // Reads only the bytes of one field of a record (plain), cheaper than the whole record.
  void ReadField(std::uint32_t recno, const DbfField& field, char* out) const;

  // An all-blank record buffer (not deleted).
  std::string BlankRecord() const { return std::string(recordLength_, ' '); }

  // Appends a record (RecordLength() bytes); returns its number. The header's count is written on
  // Flush and Close.
  std::uint32_t AppendRecord(std::string_view record);
  // Appends `count` records laid one after another in `records` with one write.
  void AppendRecords(std::string_view records, std::uint32_t count);
  void WriteRecord(std::uint32_t recno, std::string_view record);
  void SetProductionIndexFlag(bool on);
  void SetExclusive(bool exclusive) { file_.SetExclusive(exclusive); }

  // Writes the header (record count, date) when it changed.
  void Flush();
  void Close();

 private:
  void ParseHeader();
  void CheckRecno(std::uint32_t recno) const;

  XorFile file_;
  std::vector<DbfField> fields_;
  std::uint32_t recordCount_ = 0;
  std::uint32_t recordLength_ = 0;
  std::uint32_t headerLength_ = 0;
  std::uint8_t languageDriver_ = 0;
  bool mdxFlag_ = false;
  bool headerDirty_ = false;
};

// Reading and writing field values inside a record buffer.
namespace field_value {
// The field's bytes as stored.
std::string_view Raw(std::string_view record, const DbfField& field);
// Text with trailing blanks removed.
std::string Text(std::string_view record, const DbfField& field);
// A number field (or text holding a number); blank or not a number gives 0.
double Number(std::string_view record, const DbfField& field);
// A logical field: true for T, t, Y, y.
bool Logical(std::string_view record, const DbfField& field);

// Sets text, cut or blank-padded on the right to the width.
void SetText(std::string& record, const DbfField& field, std::string_view text);
// Sets a number, right-aligned with the field's decimals; a value that does not fit is stored as
// asterisks, as dBase does.
void SetNumber(std::string& record, const DbfField& field, double value);
void SetLogical(std::string& record, const DbfField& field, bool value);
}  // namespace field_value

}  // namespace zunar::catalogue
