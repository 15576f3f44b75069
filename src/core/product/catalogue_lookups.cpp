#include "core/product/catalogue_lookups.h"

#include <sqlite3.h>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_table.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/mdx_cursor.h"
#include "core/catalogue/mdx_file.h"

namespace zunar::product {

using catalogue::DbfTable;
using catalogue::MdxFile;
using catalogue::TagCursor;

std::string VehicleLinkCountSql(const std::string& numer) {
  std::string quoted = "'";
  for (char c : numer) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  quoted += '\'';
  return "select count(*) from towmod where towmod.towar = " + quoted + " limit 1";
}

// One table with its index, or nothing when it cannot be opened.
struct TCatalogueLookups::Table {
  DbfTable table;
  std::unique_ptr<MdxFile> index;
  int tag = -1;
  std::string buffer;

  Table(const std::filesystem::path& path, const std::string& key, const char* tagName)
      : table(path, key), index(std::make_unique<MdxFile>(catalogue::IndexPathOf(path), false)) {
    tag = index->FindTag(tagName);
    buffer.assign(table.RecordLength(), ' ');
  }

  static std::unique_ptr<Table> Open(const std::filesystem::path& path, const std::string& key, const char* tagName) {
    try {
      auto t = std::make_unique<Table>(path, key, tagName);
      if (t->tag < 0) return nullptr;
      return t;
    } catch (const std::exception&) {
      return nullptr;
    }
  }

  // The key padded with blanks to the tag's key length, as the field stores it.
  std::string Key(const TagCursor& cursor, const std::string& value) const {
    std::string key = value;
    const auto length = static_cast<std::size_t>(cursor.Tag().keyLength);
    if (key.size() < length) key.append(length - key.size(), ' ');
    if (key.size() > length) key.resize(length);
    return key;
  }

  std::string Field(const char* name) const {
    const int i = table.FieldIndex(name);
    if (i < 0) return "";
    return catalogue::field_value::Text(buffer, table.Fields()[static_cast<std::size_t>(i)]);
  }

  std::string RawField(const char* name) const {
    const int i = table.FieldIndex(name);
    if (i < 0) return "";
    return std::string(catalogue::field_value::Raw(buffer, table.Fields()[static_cast<std::size_t>(i)]));
  }

  // NAZWA of the record with this key, or nullopt.
  std::optional<std::string> NameOf(const std::string& value) {
    if (value.empty()) return std::nullopt;
    try {
      TagCursor cursor(*index, tag);
      if (!cursor.Seek(Key(cursor, value), true)) return std::nullopt;
      const std::uint32_t recno = cursor.Recno();
      if (recno == 0 || recno > table.RecordCount()) return std::nullopt;
      table.ReadRecord(recno, buffer.data());
      return Field("NAZWA");
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
};

TCatalogueLookups::TCatalogueLookups(const std::filesystem::path& dbdir, const std::string& key) {
  groups_ = Table::Open(dbdir / catalogue::kGroupTable, key, "SYMBOL");
  warehouses_ = Table::Open(dbdir / catalogue::kWarehouseTable, key, "SYM");
  symbols_ = Table::Open(dbdir / catalogue::kSymbolTable, key, "NUMER");
  const std::string db = (dbdir / catalogue::kCatalogueDatabase).string();
  if (std::filesystem::exists(db) &&
      sqlite3_open_v2(db.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

TCatalogueLookups::~TCatalogueLookups() {
  if (db_ != nullptr) sqlite3_close(db_);
}

std::optional<std::string> TCatalogueLookups::GroupName(const std::string& symbol) {
  return groups_ ? groups_->NameOf(symbol) : std::nullopt;
}

std::optional<std::string> TCatalogueLookups::WarehouseName(const std::string& code) {
  return warehouses_ ? warehouses_->NameOf(code) : std::nullopt;
}

std::vector<TOriginalSymbol> TCatalogueLookups::OriginalSymbols(const std::string& numer) {
  std::vector<TOriginalSymbol> out;
  if (!symbols_ || numer.empty()) return out;
  try {
    TagCursor cursor(*symbols_->index, symbols_->tag);
    const std::string key = symbols_->Key(cursor, numer);
    for (bool on = cursor.Seek(key, true); on && cursor.Key() == key; on = cursor.Next()) {
      const std::uint32_t recno = cursor.Recno();
      if (recno == 0 || recno > symbols_->table.RecordCount()) break;
      symbols_->table.ReadRecord(recno, symbols_->buffer.data());
      out.push_back({symbols_->RawField("SYMBOL"), symbols_->Field("ID")});
    }
  } catch (const std::exception&) {
    // A broken index shows what was read before the fault.
  }
  return out;
}

std::optional<std::int64_t> TCatalogueLookups::VehicleLinkCount(const std::string& numer) {
  if (db_ == nullptr) return std::nullopt;
  sqlite3_stmt* statement = nullptr;
  const std::string sql = VehicleLinkCountSql(numer);
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return std::nullopt;
  }
  std::optional<std::int64_t> count;
  if (sqlite3_step(statement) == SQLITE_ROW) count = sqlite3_column_int64(statement, 0);
  sqlite3_finalize(statement);
  return count;
}

}  // namespace zunar::product
