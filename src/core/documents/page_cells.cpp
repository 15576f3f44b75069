/*
 * Writes the table cells and one-button command forms of the document pages, each as a begin call,
 * its content and the matching end call, in that order.
 */
#include "core/documents/page_cells.h"

namespace zunar::documents {

void TextCell(views::THTmlPage& page, const std::string& cls, const std::string& text, int colspan) {
  page.TD(cls, colspan, 0);
  page.Text(text);
  page.TDEnd();
}

void TextHead(views::THTmlPage& page, const std::string& cls, const std::string& text, int colspan) {
  page.TH(cls, colspan, 0);
  page.Text(text);
  page.THEnd();
}

void CommandForm(views::THTmlPage& page, const std::string& action, const std::string& caption,
                 const std::string& inputClass) {
  page.FormBegin("", action);
  page.Input(inputClass, "", "submit", caption);
  page.FormEnd();
}

}  // namespace zunar::documents
