// Writer of the TecDoc text service's tables: one record a line (CR LF), every field followed by
// "|", no header. Each field is given in UTF-8 and written in Windows-1250, or in code page 852
// where the column is a CP852 column of the protocol. A field never contains the delimiter or a
// line break: those become blanks.
#pragma once

#include <string>
#include <vector>

namespace zunar::server::tecdoc {

struct TdField {
  std::string text;
  bool cp852 = false;
};

// Shorthands for the two kinds of columns.
inline TdField Ansi(std::string text) { return {std::move(text), false}; }
inline TdField Cp852(std::string text) { return {std::move(text), true}; }

class TdTableWriter {
 public:
  void AddRow(const std::vector<TdField>& fields);
  std::size_t RowCount() const { return rows_; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::size_t rows_ = 0;
};

}  // namespace zunar::server::tecdoc
