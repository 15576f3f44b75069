#include "core/catalogue/memory_table.h"

#include <cctype>
#include <stdexcept>

namespace zunar::catalogue {

void MemoryTable::SetColumns(std::vector<std::string> columns) {
  columns_ = std::move(columns);
  rows_.clear();
}

int MemoryTable::ColumnIndex(std::string_view name) const {
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    const std::string& c = columns_[i];
    if (c.size() == name.size() && std::equal(c.begin(), c.end(), name.begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
        })) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::size_t MemoryTable::Column(std::string_view name) const {
  const int i = ColumnIndex(name);
  if (i < 0) throw std::out_of_range("no column " + std::string(name));
  return static_cast<std::size_t>(i);
}

std::size_t MemoryTable::Append(std::vector<std::string> values) {
  values.resize(columns_.size());
  rows_.push_back(std::move(values));
  return rows_.size() - 1;
}

const std::string& MemoryTable::Value(std::size_t row, std::string_view column) const {
  return rows_.at(row).at(Column(column));
}

void MemoryTable::SetValue(std::size_t row, std::string_view column, std::string value) {
  rows_.at(row).at(Column(column)) = std::move(value);
}

}  // namespace zunar::catalogue
