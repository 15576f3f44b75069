// A table held in memory (never scrambled): named text columns and rows in the order they were
// added. The data module keeps server answers and the offer copy BAZA_ZAM_OUT in such tables.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zunar::catalogue {

class MemoryTable {
 public:
  MemoryTable() = default;
  explicit MemoryTable(std::vector<std::string> columns) : columns_(std::move(columns)) {}

  void SetColumns(std::vector<std::string> columns);
  const std::vector<std::string>& Columns() const { return columns_; }
  // Column index (case-insensitive), or -1.
  int ColumnIndex(std::string_view name) const;

  bool Active() const { return active_; }
  void Open() { active_ = true; }
  void Close() { active_ = false; rows_.clear(); }
  void Clear() { rows_.clear(); }

  // Appends a row (missing values are empty, extra ones are dropped); returns its index.
  std::size_t Append(std::vector<std::string> values);
  std::size_t RowCount() const { return rows_.size(); }
  // The value of a row's column; throws std::out_of_range for a bad row or column name.
  const std::string& Value(std::size_t row, std::string_view column) const;
  void SetValue(std::size_t row, std::string_view column, std::string value);

 private:
  std::size_t Column(std::string_view name) const;

  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> rows_;
  bool active_ = false;
};

}  // namespace zunar::catalogue
