// Index key expressions: field names and quoted literals joined with '+', e.g. tecidd+'_'+tecnum or
// '$'+ID1. Field names are case-insensitive and must name character fields of the table; the key
// is the fields' raw bytes (blanks included) and the literals, in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/dbf_table.h"

namespace zunar::catalogue {

class KeyExpression {
 public:
  KeyExpression() = default;
  // Parses `text` against the table's fields; throws CatalogueError on a syntax error, an unknown
  // field or a field that is not a character field.
  KeyExpression(std::string_view text, const std::vector<DbfField>& fields);

  const std::string& Text() const { return text_; }
  int KeyLength() const { return keyLength_; }
  // Writes KeyLength() bytes for the record (a whole record buffer, deletion flag first).
  void Evaluate(const char* record, char* out) const;
  std::string Evaluate(std::string_view record) const;

 private:
  struct Part {
    bool literal = false;
    std::string text;        // the literal
    std::uint32_t offset = 0;  // the field's place in the record
    int width = 0;
  };
  std::string text_;
  std::vector<Part> parts_;
  int keyLength_ = 0;
};

}  // namespace zunar::catalogue
