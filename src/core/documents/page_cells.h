// Small pieces the document pages write again and again: a text cell, a text header cell and a
// command button (a form whose action is the command, with one submit input).
#pragma once

#include <string>

#include "core/views/html_page.h"

namespace zunar::documents {

// TD(cls, colspan, 0), Text(text), TDEnd.
void TextCell(views::THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0);

// TH(cls, colspan, 0), Text(text), THEnd.
void TextHead(views::THTmlPage& page, const std::string& cls, const std::string& text, int colspan = 0);

// FormBegin without class with `action`, Input(inputClass, "", "submit", caption), FormEnd.
void CommandForm(views::THTmlPage& page, const std::string& action, const std::string& caption,
                 const std::string& inputClass = "butnwk");

}  // namespace zunar::documents
