#include "core/catalogue/dbf_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/catalogue/byte_order.h"
#include "core/catalogue/catalogue_error.h"

namespace zunar::catalogue {
namespace {

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kDescriptorSize = 32;
constexpr char kHeaderEnd = 0x0D;
constexpr char kFileEnd = 0x1A;
constexpr std::uint32_t kMaxFields = 255;


bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

bool KnownType(char t) { return t == 'C' || t == 'N' || t == 'L' || t == 'D' || t == 'F'; }

}  // namespace

int CodePageOfLanguageDriver(std::uint8_t driver) {
  switch (driver) {
    case 0x01: return 437;
    case 0x02: return 850;
    case 0x03: return 1252;
    case 0x57: return 1252;
    case 0x64: return 852;
    case 0xC8: return 1250;
    case 0xC9: return 1251;
    default: return 0;
  }
}

void DbfTable::Create(const std::filesystem::path& path, const std::vector<DbfField>& fields,
                      const std::string& key, std::uint8_t languageDriver) {
  if (fields.empty() || fields.size() > kMaxFields) {
    throw CatalogueError(path.string() + ": a table needs 1 to 255 fields");
  }
  std::uint32_t recordLength = 1;
  std::vector<unsigned char> header(kHeaderSize + fields.size() * kDescriptorSize + 1, 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const DbfField& f = fields[i];
    if (f.name.empty() || f.name.size() > 10) throw CatalogueError(path.string() + ": bad field name '" + f.name + "'");
    if (!KnownType(f.type)) throw CatalogueError(path.string() + ": field " + f.name + " has an unknown type");
    if (f.width < 1 || f.width > 254 || (f.type == 'L' && f.width != 1) || (f.type == 'D' && f.width != 8)) {
      throw CatalogueError(path.string() + ": field " + f.name + " has a bad width");
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (SameName(fields[j].name, f.name)) throw CatalogueError(path.string() + ": field " + f.name + " appears twice");
    }
    unsigned char* d = header.data() + kHeaderSize + i * kDescriptorSize;
    for (std::size_t c = 0; c < f.name.size(); ++c) {
      d[c] = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(f.name[c])));
    }
    d[11] = static_cast<unsigned char>(f.type);
    d[16] = static_cast<unsigned char>(f.width);
    d[17] = static_cast<unsigned char>(f.decimals);
    recordLength += static_cast<std::uint32_t>(f.width);
  }
  if (recordLength > 65535) throw CatalogueError(path.string() + ": the record is too long");
  header[0] = 0x03;
  PutToday(&header[1]);
  PutLe16(&header[8], static_cast<std::uint32_t>(header.size()));
  PutLe16(&header[10], recordLength);
  header[29] = languageDriver;
  header.back() = static_cast<unsigned char>(kHeaderEnd);
  header.push_back(static_cast<unsigned char>(kFileEnd));
  XorFile file(path, XorFile::Mode::kCreate, key, true);
  file.Write(0, header.data(), header.size());
}

DbfTable::DbfTable(const std::filesystem::path& path, const std::string& key, Access access, bool exclusive)
    : file_(path, access == Access::kRead ? XorFile::Mode::kRead : XorFile::Mode::kReadWrite, key, exclusive) {
  ParseHeader();
}

DbfTable::~DbfTable() {
  try {
    Close();
  } catch (...) {
    // A failing final header write cannot be reported from a destructor.
  }
}

void DbfTable::ParseHeader() {
  const std::string name = file_.Path().string();
  unsigned char h[kHeaderSize];
  if (file_.ReadSome(0, h, kHeaderSize) != kHeaderSize) throw CatalogueError(name + ": not a dBase table (too short)");
  const unsigned version = h[0] & 0x07;
  if (version != 3 && version != 4) {
    throw CatalogueError(name + ": not a dBase table (version byte " + std::to_string(h[0]) +
                         "; a wrong key reads like this)");
  }
  recordCount_ = Le32(h + 4);
  headerLength_ = Le16(h + 8);
  recordLength_ = Le16(h + 10);
  mdxFlag_ = h[28] != 0;
  languageDriver_ = h[29];
  if (headerLength_ < kHeaderSize + kDescriptorSize + 1 || headerLength_ > file_.Size()) {
    throw CatalogueError(name + ": corrupt header (header length " + std::to_string(headerLength_) + ")");
  }
  if (recordLength_ < 2) throw CatalogueError(name + ": corrupt header (record length)");
  std::vector<unsigned char> desc(headerLength_ - kHeaderSize);
  file_.Read(kHeaderSize, desc.data(), desc.size());
  std::uint32_t offset = 1;
  for (std::size_t pos = 0; pos + kDescriptorSize <= desc.size() && desc[pos] != kHeaderEnd; pos += kDescriptorSize) {
    const unsigned char* d = desc.data() + pos;
    DbfField f;
    for (int c = 0; c < 11 && d[c]; ++c) f.name += static_cast<char>(d[c]);
    f.type = static_cast<char>(d[11]);
    f.width = d[16];
    f.decimals = d[17];
    if (f.type == 'C' && version == 3) f.width |= d[17] << 8;  // long text fields keep the high byte here
    if (f.type == 'C' && version == 3) f.decimals = 0;
    f.offset = offset;
    if (f.name.empty() || f.width == 0) throw CatalogueError(name + ": corrupt field descriptor " + std::to_string(fields_.size() + 1));
    offset += static_cast<std::uint32_t>(f.width);
    fields_.push_back(std::move(f));
  }
  if (fields_.empty()) throw CatalogueError(name + ": the table has no fields");
  if (offset != recordLength_) {
    throw CatalogueError(name + ": corrupt header (fields take " + std::to_string(offset) + " bytes, records " +
                         std::to_string(recordLength_) + ")");
  }
  const std::uint64_t needed = static_cast<std::uint64_t>(headerLength_) + static_cast<std::uint64_t>(recordCount_) * recordLength_;
  if (needed > file_.Size()) {
    throw CatalogueError(name + ": truncated (the header counts " + std::to_string(recordCount_) +
                         " records, the file holds " + std::to_string((file_.Size() - headerLength_) / recordLength_) + ")");
  }
}

int DbfTable::FieldIndex(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (SameName(fields_[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

const DbfField& DbfTable::Field(std::string_view name) const {
  const int i = FieldIndex(name);
  if (i < 0) throw CatalogueError(file_.Path().string() + ": no field " + std::string(name));
  return fields_[i];
}

void DbfTable::CheckRecno(std::uint32_t recno) const {
  if (recno < 1 || recno > recordCount_) {
    throw CatalogueError(file_.Path().string() + ": no record " + std::to_string(recno));
  }
}

void DbfTable::ReadRecord(std::uint32_t recno, char* buffer) const {
  CheckRecno(recno);
  if (!pending_.empty() && recno >= pendingFirst_) {
    std::memcpy(buffer, pending_.data() + static_cast<std::size_t>(recno - pendingFirst_) * recordLength_, recordLength_);
    return;
  }
  file_.Read(headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_, buffer, recordLength_);
}

void DbfTable::WritePending() {
  if (pending_.empty()) return;
  const std::uint64_t at = headerLength_ + static_cast<std::uint64_t>(pendingFirst_ - 1) * recordLength_;
  pending_ += kFileEnd;
  file_.Write(at, pending_.data(), pending_.size());
  pending_.clear();
}

void DbfTable::WritePendingIfTouched(std::uint32_t first, std::uint32_t last) {
  if (!pending_.empty() && last >= pendingFirst_ && first <= recordCount_) {
    const_cast<DbfTable*>(this)->WritePending();
  }
}

void DbfTable::ReadRecords(std::uint32_t first, std::uint32_t count, char* buffer) const {
  if (count == 0) return;
  CheckRecno(first);
  CheckRecno(first + count - 1);
  const_cast<DbfTable*>(this)->WritePendingIfTouched(first, first + count - 1);
  file_.Read(headerLength_ + static_cast<std::uint64_t>(first - 1) * recordLength_, buffer,
             static_cast<std::size_t>(count) * recordLength_);
}

std::string DbfTable::ReadRecord(std::uint32_t recno) const {
  std::string record(recordLength_, ' ');
  ReadRecord(recno, record.data());
  return record;
}

void DbfTable::ReadField(std::uint32_t recno, const DbfField& field, char* out) const {
  CheckRecno(recno);
  if (!pending_.empty() && recno >= pendingFirst_) {
    std::memcpy(out, pending_.data() + static_cast<std::size_t>(recno - pendingFirst_) * recordLength_ + field.offset,
                static_cast<std::size_t>(field.width));
    return;
  }
  file_.Read(headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_ + field.offset, out,
             static_cast<std::size_t>(field.width));
}

std::uint32_t DbfTable::AppendRecord(std::string_view record) {
  if (record.size() != recordLength_) throw CatalogueError(file_.Path().string() + ": record of the wrong length");
  if (!file_.Writable()) throw CatalogueError(file_.Path().string() + ": opened read-only");
  if (pending_.empty()) pendingFirst_ = recordCount_ + 1;
  pending_.append(record);
  ++recordCount_;
  headerDirty_ = true;
  // Batches of about a megabyte reach the file in one write each.
  if (pending_.size() >= (1u << 20)) WritePending();
  return recordCount_;
}

void DbfTable::AppendRecords(std::string_view records, std::uint32_t count) {
  if (records.size() != static_cast<std::uint64_t>(count) * recordLength_) {
    throw CatalogueError(file_.Path().string() + ": records of the wrong length");
  }
  if (count == 0) return;
  WritePending();
  const std::uint64_t at = headerLength_ + static_cast<std::uint64_t>(recordCount_) * recordLength_;
  std::string withEnd;
  withEnd.reserve(records.size() + 1);
  withEnd.append(records);
  withEnd += kFileEnd;
  file_.Write(at, withEnd.data(), withEnd.size());
  recordCount_ += count;
  headerDirty_ = true;
}

void DbfTable::WriteRecord(std::uint32_t recno, std::string_view record) {
  CheckRecno(recno);
  WritePending();
  if (record.size() != recordLength_) throw CatalogueError(file_.Path().string() + ": record of the wrong length");
  file_.Write(headerLength_ + static_cast<std::uint64_t>(recno - 1) * recordLength_, record.data(), record.size());
  headerDirty_ = true;
}

void DbfTable::SetProductionIndexFlag(bool on) {
  if (mdxFlag_ == on) return;
  mdxFlag_ = on;
  const unsigned char b = on ? 1 : 0;
  file_.Write(28, &b, 1);
}

void DbfTable::Flush() {
  if (!file_.IsOpen()) return;
  WritePending();
  if (!headerDirty_) return;
  unsigned char h[8];
  file_.Read(0, h, 4);
  PutToday(&h[1]);
  PutLe32(&h[4], recordCount_);
  file_.Write(0, h, 8);
  headerDirty_ = false;
}

void DbfTable::Close() {
  if (!file_.IsOpen()) return;
  Flush();
  file_.Close();
  fields_.clear();
}

namespace field_value {

std::string_view Raw(std::string_view record, const DbfField& field) {
  if (field.offset + static_cast<std::size_t>(field.width) > record.size()) return {};
  return record.substr(field.offset, field.width);
}

std::string Text(std::string_view record, const DbfField& field) {
  std::string_view raw = Raw(record, field);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
  return std::string(raw);
}

double Number(std::string_view record, const DbfField& field) {
  std::string_view raw = Raw(record, field);
  while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\0')) raw.remove_suffix(1);
  if (raw.empty()) return 0;
  double v = 0;
  const auto [ptr, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || ptr != raw.data() + raw.size()) return 0;
  return v;
}

bool Logical(std::string_view record, const DbfField& field) {
  const std::string_view raw = Raw(record, field);
  return !raw.empty() && (raw[0] == 'T' || raw[0] == 't' || raw[0] == 'Y' || raw[0] == 'y');
}

void SetText(std::string& record, const DbfField& field, std::string_view text) {
  if (field.offset + static_cast<std::size_t>(field.width) > record.size()) return;
  const std::size_t n = std::min<std::size_t>(text.size(), field.width);
  std::memcpy(record.data() + field.offset, text.data(), n);
  std::memset(record.data() + field.offset + n, ' ', field.width - n);
}

void SetNumber(std::string& record, const DbfField& field, double value) {
  char buf[320];
  const int len = std::snprintf(buf, sizeof buf, "%*.*f", field.width, field.decimals, value);
  if (len < 0 || len > field.width) {
    SetText(record, field, std::string(field.width, '*'));
  } else {
    SetText(record, field, std::string_view(buf, len));
  }
}

void SetLogical(std::string& record, const DbfField& field, bool value) {
  SetText(record, field, value ? "T" : "F");
}

}  // namespace field_value
}  // namespace zunar::catalogue
