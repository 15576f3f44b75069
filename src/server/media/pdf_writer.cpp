#include "server/media/pdf_writer.h"

#include <cstdio>
#include <sstream>

#include "platform/code_page.h"

namespace zunar::server {
namespace {

// Glyph names of Windows-1250 bytes 128-255 ("" where the code page has no character).
const char* const kCp1250Glyphs[128] = {
    "Euro", "", "quotesinglbase", "", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "", "perthousand", "Scaron", "guilsinglleft", "Sacute", "Tcaron", "Zcaron", "Zacute",
    "", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash", "emdash",
    "", "trademark", "scaron", "guilsinglright", "sacute", "tcaron", "zcaron", "zacute",
    "space", "caron", "breve", "Lslash", "currency", "Aogonek", "brokenbar", "section",
    "dieresis", "copyright", "Scedilla", "guillemotleft", "logicalnot", "hyphen", "registered", "Zdotaccent",
    "degree", "plusminus", "ogonek", "lslash", "acute", "mu", "paragraph", "periodcentered",
    "cedilla", "aogonek", "scedilla", "guillemotright", "Lcaron", "hungarumlaut", "lcaron", "zdotaccent",
    "Racute", "Aacute", "Acircumflex", "Abreve", "Adieresis", "Lacute", "Cacute", "Ccedilla",
    "Ccaron", "Eacute", "Eogonek", "Edieresis", "Ecaron", "Iacute", "Icircumflex", "Dcaron",
    "Dcroat", "Nacute", "Ncaron", "Oacute", "Ocircumflex", "Ohungarumlaut", "Odieresis", "multiply",
    "Rcaron", "Uring", "Uacute", "Uhungarumlaut", "Udieresis", "Yacute", "Tcommaaccent", "germandbls",
    "racute", "aacute", "acircumflex", "abreve", "adieresis", "lacute", "cacute", "ccedilla",
    "ccaron", "eacute", "eogonek", "edieresis", "ecaron", "iacute", "icircumflex", "dcaron",
    "dcroat", "nacute", "ncaron", "oacute", "ocircumflex", "ohungarumlaut", "odieresis", "divide",
    "rcaron", "uring", "uacute", "uhungarumlaut", "udieresis", "yacute", "tcommaaccent", "dotaccent",
};

// Helvetica advance widths (1/1000 em) of the printable ASCII characters 32-126.
const short kHelveticaWidths[95] = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  // space - /
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  // 0 - ?
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // @ - O
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  // P - _
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  // ` - o
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584,       // p - ~
};

std::string Format(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return buffer;
}

// A PDF string literal of Windows-1250 bytes.
std::string PdfString(const std::string& utf8) {
  std::string bytes = platform::Utf8ToCodePage(utf8, "CP1250", platform::Unmappable::kTransliterate);
  std::string out = "(";
  for (unsigned char ch : bytes) {
    if (ch == '(' || ch == ')' || ch == '\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(ch));
    } else if (ch < 32) {
      out.push_back(' ');
    } else {
      out.push_back(static_cast<char>(ch));
    }
  }
  out.push_back(')');
  return out;
}

std::string FontObject(const char* baseFont) {
  std::string out = "<< /Type /Font /Subtype /Type1 /BaseFont /";
  out += baseFont;
  out += " /Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [128";
  int expected = 128;
  for (int code = 128; code < 256; ++code) {
    const char* name = kCp1250Glyphs[code - 128];
    if (*name == '\0') continue;
    if (code != expected) out += " " + std::to_string(code);
    out += " /";
    out += name;
    expected = code + 1;
  }
  out += "] >> >>";
  return out;
}

}  // namespace

PdfWriter::PdfWriter(double pageWidth, double pageHeight)
    : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

void PdfWriter::NewPage() { pages_.emplace_back(); }

std::string& PdfWriter::Current() {
  if (pages_.empty()) NewPage();
  return pages_.back();
}

void PdfWriter::Text(double x, double y, double size, const std::string& utf8, PdfFont font) {
  Current() += "BT /" + std::string(font == PdfFont::kBold ? "F2" : "F1") + " " + Format(size) +
               " Tf " + Format(x) + " " + Format(y) + " Td " + PdfString(utf8) + " Tj ET\n";
}

void PdfWriter::TextRight(double right, double y, double size, const std::string& utf8, PdfFont font) {
  Text(right - TextWidth(utf8, size, font), y, size, utf8, font);
}

void PdfWriter::Line(double x1, double y1, double x2, double y2, double width) {
  Current() += Format(width) + " w " + Format(x1) + " " + Format(y1) + " m " + Format(x2) + " " +
               Format(y2) + " l S\n";
}

void PdfWriter::Rect(double x, double y, double w, double h, double lineWidth, bool fill, double gray) {
  std::string& page = Current();
  if (fill) {
    page += "q " + Format(gray) + " g " + Format(x) + " " + Format(y) + " " + Format(w) + " " +
            Format(h) + " re f Q\n";
  } else {
    page += Format(lineWidth) + " w " + Format(x) + " " + Format(y) + " " + Format(w) + " " +
            Format(h) + " re S\n";
  }
}

double PdfWriter::TextWidth(const std::string& utf8, double size, PdfFont font) {
  std::string bytes = platform::Utf8ToCodePage(utf8, "CP1250", platform::Unmappable::kTransliterate);
  double units = 0;
  for (unsigned char ch : bytes) {
    // Letters with diacritics are about as wide as their base letters: 556 is the common width.
    units += (ch >= 32 && ch <= 126) ? kHelveticaWidths[ch - 32] : 556;
  }
  if (font == PdfFont::kBold) units *= 1.06;
  return units * size / 1000.0;
}

void PdfWriter::AddTextLines(const std::vector<std::string>& lines, double size, double margin) {
  const double leading = size * 1.35;
  double y = 0;
  bool fresh = true;
  for (const std::string& line : lines) {
    if (fresh || y < margin) {
      NewPage();
      y = pageHeight_ - margin - size;
      fresh = false;
    }
    bool bold = !line.empty() && line[0] == '#';
    Text(margin, y, size, bold ? line.substr(1) : line, bold ? PdfFont::kBold : PdfFont::kRegular);
    y -= leading;
  }
  if (fresh) NewPage();
}

std::string PdfWriter::Finish() const {
  std::vector<std::string> pages = pages_;
  if (pages.empty()) pages.emplace_back();

  // Objects 1-4 are fixed; page n (from 0) is object 5 + 2n, its content 6 + 2n.
  std::vector<std::string> objects;
  std::string kids;
  for (std::size_t n = 0; n < pages.size(); ++n) {
    kids += std::to_string(5 + 2 * n) + " 0 R ";
  }
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  objects.push_back(FontObject("Helvetica"));
  objects.push_back(FontObject("Helvetica-Bold"));
  for (std::size_t n = 0; n < pages.size(); ++n) {
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Format(pageWidth_) + " " +
                      Format(pageHeight_) + "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                      std::to_string(6 + 2 * n) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(pages[n].size()) + " >>\nstream\n" + pages[n] +
                      "\nendstream");
  }

  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[24];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    out += entry;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string MakeTextPdf(const std::string& title, const std::vector<std::string>& lines) {
  PdfWriter writer;
  std::vector<std::string> all;
  all.push_back("#" + title);
  all.emplace_back("");
  all.insert(all.end(), lines.begin(), lines.end());
  writer.AddTextLines(all);
  return writer.Finish();
}

}  // namespace zunar::server
