// The CSV files the ERP feeds the world with: UTF-8 (a byte-order mark is skipped), comma
// separated, the first line names the columns (in any order; further columns are ignored), fields
// with a comma, quote or line break in double quotes, inner quotes doubled, blank lines skipped;
// a record has no more fields than the first line.
// Numbers use a full stop. Every error names the file, the line and the column (the field's
// position on its line, from 1): "prices.csv:12:2: not a number: 12,50".
#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace zunar::server {

class ErpCsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ErpCsv {
 public:
  // Reads `file` whole and its header; `columns` must all be there, `optional` may be. Throws
  // ErpCsvError for a missing file or column, a file that is not UTF-8 text, or a broken quote.
  ErpCsv(const std::filesystem::path& file, std::vector<std::string> columns,
         std::vector<std::string> optional = {});

  // Moves to the next record; false at the end. Throws ErpCsvError for a malformed record.
  bool Next();

  // The field of column `i` (the position in `columns` followed by `optional`); "" for an optional
  // column the file does not have.
  const std::string& Text(std::size_t i) const;
  bool Has(std::size_t i) const { return place_[i] != kAbsent; }
  // The field as a decimal number (full stop, optional sign) or a whole number; errors name it.
  double Number(std::size_t i) const;
  long long Whole(std::size_t i) const;
  // The field, which must not be empty.
  const std::string& Required(std::size_t i) const;

  std::size_t Line() const { return line_; }
  const std::filesystem::path& File() const { return file_; }
  // Throws ErpCsvError "<file>:<line>:<column of i>: <message>" for the current record.
  [[noreturn]] void Fail(std::size_t i, const std::string& message) const;
  // The same for a line and column given (a header error, or a record met earlier).
  [[noreturn]] void FailAt(std::size_t line, std::size_t column, const std::string& message) const;
  // The column number of `i` in this file (from 1).
  std::size_t Column(std::size_t i) const { return place_[i] + 1; }

 private:
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  bool ReadRecord(std::vector<std::string>& fields, std::size_t& startLine);

  std::filesystem::path file_;
  std::string text_;
  std::size_t pos_ = 0;
  std::size_t nextLine_ = 1;
  std::size_t line_ = 0;
  std::vector<std::string> names_;
  std::vector<std::size_t> place_;  // file column of each wanted column, or kAbsent
  std::size_t headerFields_ = 0;
  std::vector<std::string> fields_;
  std::string empty_;
};

}  // namespace zunar::server
