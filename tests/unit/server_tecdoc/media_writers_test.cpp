// The PNG and PDF writers produce files that other programs can read: checked by parsing the
// written bytes back (chunk CRCs and inflated pixels; xref offsets and stream lengths).
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <regex>
#include <string>

#include "server/media/demo_picture.h"
#include "server/media/jpeg_writer.h"
#include "server/media/pdf_writer.h"
#include "server/media/png_writer.h"
#include "server/media/raster_image.h"

namespace zunar::server {
namespace {

std::uint32_t ReadU32(const std::string& data, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 3]));
}

TEST(PngWriter, ChunksHaveValidCrcsAndPixelsInflateBack) {
  RasterImage image(7, 5, {10, 20, 30});
  image.SetPixel(3, 2, {200, 100, 50});
  std::string png = EncodePng(image);
  ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

  std::string idat;
  std::vector<std::string> types;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    std::uint32_t length = ReadU32(png, at);
    std::string typeAndData = png.substr(at + 4, 4 + length);
    types.push_back(typeAndData.substr(0, 4));
    std::uint32_t crc = ReadU32(png, at + 8 + length);
    EXPECT_EQ(crc, crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size()));
    if (types.back() == "IHDR") {
      EXPECT_EQ(ReadU32(typeAndData, 4), 7u);
      EXPECT_EQ(ReadU32(typeAndData, 8), 5u);
    }
    if (types.back() == "IDAT") idat += typeAndData.substr(4);
    at += 12 + length;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

  std::string raw(5 * (1 + 7 * 3), '\0');
  uLongf rawSize = raw.size();
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                       reinterpret_cast<const Bytef*>(idat.data()), idat.size()),
            Z_OK);
  ASSERT_EQ(rawSize, raw.size());
  std::size_t at = 2 * (1 + 21) + 1 + 3 * 3;
  EXPECT_EQ(static_cast<unsigned char>(raw[at]), 200);
  EXPECT_EQ(static_cast<unsigned char>(raw[at + 2]), 50);
  EXPECT_EQ(static_cast<unsigned char>(raw[1]), 10);
}

// Every xref entry points at its "N 0 obj" and every stream's /Length matches its bytes.
void ExpectWellFormedPdf(const std::string& pdf) {
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  ASSERT_NE(pdf.find("%%EOF"), std::string::npos);
  std::size_t startxrefAt = pdf.rfind("startxref\n");
  ASSERT_NE(startxrefAt, std::string::npos);
  std::size_t xref = std::stoul(pdf.substr(startxrefAt + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  std::smatch header;
  std::string afterXref = pdf.substr(xref);
  ASSERT_TRUE(std::regex_search(afterXref, header, std::regex("^xref\n0 (\\d+)\n")));
  int count = std::stoi(header[1]);
  std::size_t entries = xref + header.length(0);
  for (int object = 1; object < count; ++object) {
    std::size_t offset = std::stoul(pdf.substr(entries + 20 * object, 10));
    std::string expected = std::to_string(object) + " 0 obj";
    EXPECT_EQ(pdf.compare(offset, expected.size(), expected), 0) << "object " << object;
  }
  std::regex streamRe("/Length (\\d+) >>\nstream\n");
  for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), streamRe); it != std::sregex_iterator(); ++it) {
    std::size_t start = it->position(0) + it->length(0);
    std::size_t length = std::stoul((*it)[1]);
    EXPECT_EQ(pdf.compare(start + length, 10, "\nendstream"), 0);
  }
}

TEST(PdfWriter, WritesWellFormedFileWithPolishTextInWindows1250) {
  PdfWriter writer;
  writer.Text(50, 800, 12, "Faktura: Zażółć gęślą jaźń (kopia)", PdfFont::kBold);
  writer.TextRight(545, 780, 10, "1 234.56 zł");
  writer.Line(50, 770, 545, 770);
  writer.Rect(50, 700, 100, 50, 0.5, true);
  writer.NewPage();
  writer.Text(50, 800, 10, "Strona 2 \\ koniec");
  std::string pdf = writer.Finish();
  ExpectWellFormedPdf(pdf);
  EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
  // "ż" is 0xBF and "ł" 0xB3 in Windows-1250; parentheses and the backslash are escaped.
  EXPECT_NE(pdf.find("Za\xBF\xF3\xB3\xE6"), std::string::npos);
  EXPECT_NE(pdf.find("\\(kopia\\)"), std::string::npos);
  EXPECT_NE(pdf.find("2 \\\\ koniec"), std::string::npos);
  EXPECT_NE(pdf.find("/zdotaccent"), std::string::npos);
}

TEST(PdfWriter, FlowsLongTextOverPagesAndEmptyDocumentHasOnePage) {
  std::vector<std::string> lines(150, "wiersz");
  std::string pdf = MakeTextPdf("Dokument", lines);
  ExpectWellFormedPdf(pdf);
  EXPECT_NE(pdf.find("/Count 3"), std::string::npos);

  std::string empty = PdfWriter().Finish();
  ExpectWellFormedPdf(empty);
  EXPECT_NE(empty.find("/Count 1"), std::string::npos);
}

TEST(PdfWriter, TextWidthFollowsHelveticaMetrics) {
  EXPECT_DOUBLE_EQ(PdfWriter::TextWidth("00", 10), 11.12);
  EXPECT_GT(PdfWriter::TextWidth("W", 10), PdfWriter::TextWidth("i", 10));
}

// Walks the marker segments up to SOS and returns their markers; checks the frame size.
TEST(JpegWriter, WritesBaselineSegmentsAndStuffedScan) {
  RasterImage image = MakeProductPicture(PartShape::kDisc, "TRW DF4294", 2, 101, 67);
  std::string jpeg = EncodeJpeg(image, 85);
  ASSERT_EQ(jpeg.substr(0, 2), std::string("\xFF\xD8", 2));
  ASSERT_EQ(jpeg.substr(jpeg.size() - 2), std::string("\xFF\xD9", 2));
  std::vector<int> markers;
  std::size_t at = 2;
  while (at + 4 <= jpeg.size()) {
    ASSERT_EQ(static_cast<unsigned char>(jpeg[at]), 0xFF);
    int marker = static_cast<unsigned char>(jpeg[at + 1]);
    markers.push_back(marker);
    std::size_t length = (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
    if (marker == 0xC0) {
      EXPECT_EQ((static_cast<unsigned char>(jpeg[at + 5]) << 8) | static_cast<unsigned char>(jpeg[at + 6]), 67);
      EXPECT_EQ((static_cast<unsigned char>(jpeg[at + 7]) << 8) | static_cast<unsigned char>(jpeg[at + 8]), 101);
    }
    at += 2 + length;
    if (marker == 0xDA) break;
  }
  EXPECT_EQ(markers, (std::vector<int>{0xE0, 0xDB, 0xC0, 0xC4, 0xDA}));
  // In the scan every 0xFF byte is followed by a stuffed zero; only EOI ends it.
  for (std::size_t i = at; i + 2 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF) {
      ASSERT_EQ(jpeg[i + 1], '\0') << "at " << i;
      ++i;
    }
  }
}

TEST(DemoPicture, ShapeFollowsTheProductName) {
  EXPECT_EQ(ShapeForName("Tarcza hamulcowa przednia"), PartShape::kDisc);
  EXPECT_EQ(ShapeForName("FILTR OLEJU"), PartShape::kFilter);
  EXPECT_EQ(ShapeForName("Klocki hamulcowe"), PartShape::kPad);
  EXPECT_EQ(ShapeForName("Pasek wielorowkowy"), PartShape::kBelt);
  EXPECT_EQ(ShapeForName("Żarówka H7"), PartShape::kBulb);
  EXPECT_EQ(ShapeForName("Zestaw naprawczy"), PartShape::kBox);
}

}  // namespace
}  // namespace zunar::server
