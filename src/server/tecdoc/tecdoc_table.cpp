#include "server/tecdoc/tecdoc_table.h"

#include "platform/code_page.h"

namespace zunar::server::tecdoc {

void TdTableWriter::AddRow(const std::vector<TdField>& fields) {
  for (const TdField& field : fields) {
    std::string bytes = platform::Utf8ToCodePage(field.text, field.cp852 ? "CP852" : "CP1250",
                                                 platform::Unmappable::kTransliterate);
    for (char& ch : bytes) {
      if (ch == '|' || ch == '\r' || ch == '\n') ch = ' ';
    }
    text_ += bytes;
    text_ += '|';
  }
  text_ += "\r\n";
  ++rows_;
}

}  // namespace zunar::server::tecdoc
