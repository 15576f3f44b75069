#include "core/views/html_page.h"

#include "core/views/html_format.h"

namespace zunar::views {

std::string QuoteAttribute(const std::string& value) {
  // An apostrophe would end the attribute early in a browser; its character reference does not,
  // and the engine hands the attribute back with the apostrophe restored.
  std::string out;
  out.reserve(value.size() + 2);
  out += '\'';
  std::size_t from = 0;
  for (std::size_t at; (at = value.find('\'', from)) != std::string::npos; from = at + 1) {
    out.append(value, from, at - from);
    out += "&#39;";
  }
  out.append(value, from, std::string::npos);
  out += '\'';
  return out;
}

std::string ClassPart(const std::string& classname) {
  std::size_t dot = classname.find('.');
  return dot == std::string::npos ? classname : classname.substr(dot + 1);
}

namespace {
// " class='c'" for a non-empty class name, "" otherwise.
std::string ClassAttribute(const std::string& classname) {
  return classname.empty() ? std::string() : " class=" + QuoteAttribute(ClassPart(classname));
}

std::string Cell(const char* tag, const std::string& classname, int colspan, int rowspan) {
  std::string line = std::string("<") + tag + " ";
  line += ClassAttribute(classname);
  if (colspan > 0) line += " colspan=" + QuoteAttribute(std::to_string(colspan));
  if (rowspan > 0) line += " rowspan=" + QuoteAttribute(std::to_string(rowspan));
  line += " >";
  return line;
}
}  // namespace

THTmlPage::THTmlPage()
    : fhead{"<HTML>",
            "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />"},
      fbody{"</HEAD><BODY>"} {}

void THTmlPage::TableBegin(const std::string& classname) {
  fbody.push_back("<TABLE" + ClassAttribute(classname) + ">");
}
void THTmlPage::TableEnd() { fbody.push_back("</TABLE>"); }

void THTmlPage::TR(const std::string& classname) {
  fbody.push_back("<TR" + ClassAttribute(classname) + ">");
}
void THTmlPage::TREnd() { fbody.push_back("</TR>"); }

void THTmlPage::TD(const std::string& classname, int colspan, int rowspan) {
  fbody.push_back(Cell("TD", classname, colspan, rowspan));
}
void THTmlPage::TH(const std::string& classname, int colspan, int rowspan) {
  fbody.push_back(Cell("TH", classname, colspan, rowspan));
}
void THTmlPage::TDEnd() { fbody.push_back("</TD>"); }
void THTmlPage::THEnd() { fbody.push_back("</TH>"); }

void THTmlPage::HTMLDIV(const std::string& classname) {
  fbody.push_back("<DIV" + ClassAttribute(classname) + ">");
}
void THTmlPage::HTMLDIVEnd() { fbody.push_back("</DIV>"); }

void THTmlPage::HTMLSPAN(const std::string& classname) {
  fbody.push_back("<SPAN" + ClassAttribute(classname) + ">");
}
void THTmlPage::HTMLSPANEnd() { fbody.push_back("</SPAN>"); }

void THTmlPage::FormBegin(const std::string& classname, const std::string& action) {
  fbody.push_back("<FORM" + ClassAttribute(classname) + " action=" + QuoteAttribute(action) + ">");
}
void THTmlPage::FormEnd() { fbody.push_back("</FORM>"); }

void THTmlPage::Input(const std::string& classname, const std::string& name,
                      const std::string& inputtype, const std::string& Value) {
  fbody.push_back("<INPUT" + ClassAttribute(classname) + " type=" + QuoteAttribute(inputtype) +
                  " name=" + QuoteAttribute(name) + " value=" + QuoteAttribute(Value) + " />");
}

void THTmlPage::Inputimg(const std::string& classname, const std::string& src,
                         const std::string& inputtype) {
  fbody.push_back("<INPUT" + ClassAttribute(classname) + " type=" + QuoteAttribute(inputtype) +
                  " src=" + QuoteAttribute(src) + " />");
}

void THTmlPage::Button(const std::string& classname, const std::string& buttontype,
                       const std::string& caption) {
  fbody.push_back("<BUTTON" + ClassAttribute(classname) + " type=" + QuoteAttribute(buttontype) +
                  ">" + caption + "</BUTTON>");
}

void THTmlPage::P(const std::string& text, const std::string& classname) {
  fbody.push_back("<P" + ClassAttribute(classname) + ">");
  fbody.push_back(HtmlFormat(text) + "</P>");
}

void THTmlPage::Span(const std::string& text, const std::string& classname) {
  fbody.push_back("<Span" + ClassAttribute(classname) + ">");
  fbody.push_back(HtmlFormat(text) + "</Span>");
}

void THTmlPage::HREF(const std::string& text, const std::string& url) {
  fbody.push_back("<A HREF=" + QuoteAttribute(url) + ">" + HtmlFormat(text) + "</A>");
}
void THTmlPage::HREFBegin(const std::string& url) {
  fbody.push_back("<A HREF=" + QuoteAttribute(url) + ">");
}
void THTmlPage::HREFEnd() { fbody.push_back("</A>"); }

void THTmlPage::Text(const std::string& text) { fbody.push_back(HtmlFormat(text)); }
void THTmlPage::RawText(const std::string& text) { fbody.push_back(text); }

const std::vector<std::string>& THTmlPage::gethtml() {
  fhtml.clear();
  fhtml.reserve(fhead.size() + fstyle.size() + fbody.size() + 1);
  fhtml.insert(fhtml.end(), fhead.begin(), fhead.end());
  fhtml.insert(fhtml.end(), fstyle.begin(), fstyle.end());
  fhtml.insert(fhtml.end(), fbody.begin(), fbody.end());
  fhtml.push_back("</BODY></HTML>");
  return fhtml;
}

std::string THTmlPage::HtmlText() {
  // The same lines as gethtml(), without copying them into a list first (pages of thousands of
  // rows are built while the user waits).
  static const std::string kEnd = "</BODY></HTML>";
  std::size_t size = kEnd.size() + 2;
  for (const auto* part : {&fhead, &fstyle, &fbody}) {
    for (const std::string& line : *part) size += line.size() + 2;
  }
  std::string text;
  text.reserve(size);
  for (const auto* part : {&fhead, &fstyle, &fbody}) {
    for (const std::string& line : *part) {
      text += line;
      text += "\r\n";
    }
  }
  text += kEnd;
  text += "\r\n";
  return text;
}

}  // namespace zunar::views
