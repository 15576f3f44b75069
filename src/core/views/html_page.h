// THTmlPage: builds one generated page as lines of text.
//
// The page is collected in three parts, head, style sheet and body, and joined on request:
// "<HTML>", the meta line, the style lines, "</HEAD><BODY>", the body lines, "</BODY></HTML>".
// Views append style lines to `fstyle` directly and build the body through the methods, one per
// element, in document order; matching every begin with its end is the caller's duty.
//
// Attribute values are written in apostrophes. An apostrophe inside a value is written as "&#39;",
// so the browser engine hands the exact value back (an action carrying "it's" stays whole).
// Text given to Text, P, Span and HREF is escaped with HtmlFormat; captions, values, actions, URLs
// and sources are inserted as they are.
#pragma once

#include <string>
#include <vector>

namespace zunar::views {

class THTmlPage {
 public:
  THTmlPage();

  std::vector<std::string> fhead;
  std::vector<std::string> fbody;
  std::vector<std::string> fstyle;

  void TableBegin(const std::string& classname);
  void TableEnd();
  void TR(const std::string& classname);
  void TREnd();
  void TD(const std::string& classname, int colspan = 0, int rowspan = 0);
  void TH(const std::string& classname, int colspan = 0, int rowspan = 0);
  void TDEnd();
  void THEnd();
  void HTMLDIV(const std::string& classname);
  void HTMLDIVEnd();
  void HTMLSPAN(const std::string& classname);
  void HTMLSPANEnd();
  void FormBegin(const std::string& classname, const std::string& action);
  void FormEnd();
  void Input(const std::string& classname, const std::string& name, const std::string& inputtype,
             const std::string& Value);
  void Inputimg(const std::string& classname, const std::string& src, const std::string& inputtype);
  void Button(const std::string& classname, const std::string& buttontype,
              const std::string& caption);
  void P(const std::string& text, const std::string& classname);
  void Span(const std::string& text, const std::string& classname);
  void HREF(const std::string& text, const std::string& url);
  void HREFBegin(const std::string& url);
  void HREFEnd();
  void Text(const std::string& text);
  void RawText(const std::string& text);

  // The assembled document, one line per entry; valid until the next call or the page's end.
  // Never changes fhead, fstyle or fbody.
  const std::vector<std::string>& gethtml();
  const std::vector<std::string>& ToHtml() { return gethtml(); }

  // The document as one text, every line followed by CR LF.
  std::string HtmlText();

 private:
  std::vector<std::string> fhtml;
};

// The attribute value in apostrophes, the form every attribute is written in.
std::string QuoteAttribute(const std::string& value);

// The class attribute text for a style-sheet name: "td.head" -> "head", "butnwk" -> "butnwk".
std::string ClassPart(const std::string& classname);

}  // namespace zunar::views
