// A small PDF 1.4 writer for text documents (e-invoices, TecDoc documents).
//
// Layout of the file it writes:
//   %PDF-1.4 and a binary comment line
//   1 0 obj  Catalog -> 2 0 R
//   2 0 obj  Pages with /Kids of every page
//   3 0 obj  Font F1: Helvetica, 4 0 obj Font F2: Helvetica-Bold; both with an /Encoding whose
//            /Differences give bytes 128-255 the glyph names of Windows-1250, so Polish and Czech
//            letters print from the standard fonts without embedding one
//   then per page a Page object and its content stream (uncompressed, text and lines)
//   xref table with one 20-byte entry per object, trailer with /Size and /Root, startxref, %%EOF
//
// Coordinates are PDF points from the bottom-left corner of the page (A4 by default). Text is
// given in UTF-8; characters outside Windows-1250 print as "?".
#pragma once

#include <string>
#include <vector>

namespace zunar::server {

enum class PdfFont { kRegular, kBold };

class PdfWriter {
 public:
  static constexpr double kA4Width = 595.28;
  static constexpr double kA4Height = 841.89;

  explicit PdfWriter(double pageWidth = kA4Width, double pageHeight = kA4Height);

  double PageWidth() const { return pageWidth_; }
  double PageHeight() const { return pageHeight_; }

  // Starts a new page; drawing before the first call starts one implicitly.
  void NewPage();
  int PageCount() const { return static_cast<int>(pages_.size()); }

  void Text(double x, double y, double size, const std::string& utf8, PdfFont font = PdfFont::kRegular);
  // Text whose right end is at `right`, for amounts in columns.
  void TextRight(double right, double y, double size, const std::string& utf8,
                 PdfFont font = PdfFont::kRegular);
  void Line(double x1, double y1, double x2, double y2, double width = 0.5);
  // A rectangle outline, or filled with `gray` (0 black .. 1 white) when `fill` is set.
  void Rect(double x, double y, double w, double h, double lineWidth = 0.5, bool fill = false,
            double gray = 0.9);

  // Approximate width of the text in points (Helvetica metrics).
  static double TextWidth(const std::string& utf8, double size, PdfFont font = PdfFont::kRegular);

  // Lines of text flowed from the top margin down, with a new page when one is full; a line
  // starting with "#" is printed bold without the "#".
  void AddTextLines(const std::vector<std::string>& lines, double size = 10, double margin = 50);

  // The whole file.
  std::string Finish() const;

 private:
  std::string& Current();

  double pageWidth_;
  double pageHeight_;
  std::vector<std::string> pages_;  // content streams
};

// A one-call document: a bold title and the lines below it, flowed over as many pages as needed.
std::string MakeTextPdf(const std::string& title, const std::vector<std::string>& lines);

}  // namespace zunar::server
