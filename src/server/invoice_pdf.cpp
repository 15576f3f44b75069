#include "server/invoice_pdf.h"

#include "server/password_digest.h"
#include "server/wire_values.h"

#include <cstdio>
#include <sstream>

namespace zunar::server {
namespace {

// Windows-1250 codes whose glyphs differ from the standard Latin encoding.
constexpr const char* kDifferences =
    "/Differences [140 /Sacute 143 /Zacute 156 /sacute 159 /zacute 163 /Lslash 165 /Aogonek "
    "175 /Zdotaccent 179 /lslash 185 /aogonek 191 /zdotaccent 198 /Cacute 202 /Eogonek "
    "209 /Nacute 211 /Oacute 230 /cacute 234 /eogonek 241 /nacute 243 /oacute]";

std::string PdfString(const std::string& utf8) {
  std::string bytes = Utf8ToCp1250(utf8).value_or(std::string());
  if (bytes.empty() && !utf8.empty()) {
    for (char c : utf8) bytes += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
  }
  std::string out = "(";
  for (unsigned char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 32) {
      out += ' ';
    } else if (c >= 128) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + ")";
}

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

std::string TextPdf(const std::vector<std::vector<PdfTextLine>>& pages, const std::string& title) {
  // Objects: 1 catalog, 2 pages, 3 regular font, 4 bold font, 5 info, then per page: page, content.
  std::vector<std::string> objects;
  int pageCount = static_cast<int>(pages.empty() ? 1 : pages.size());
  std::string kids;
  for (int i = 0; i < pageCount; ++i) kids += std::to_string(6 + 2 * i) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pageCount) + " >>");
  std::string enc = std::string("/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding ") +
                    kDifferences + " >>";
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica " + enc + " >>");
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold " + enc + " >>");
  objects.push_back("<< /Title " + PdfString(title) + " /Producer (zunar-server) >>");
  for (int i = 0; i < pageCount; ++i) {
    std::ostringstream content;
    if (!pages.empty()) {
      for (const auto& line : pages[static_cast<size_t>(i)]) {
        content << "BT /" << (line.bold ? "F2 " : "F1 ") << Num(line.size) << " Tf " << Num(line.x) << " "
                << Num(line.y) << " Td " << PdfString(line.text) << " Tj ET\n";
      }
    }
    std::string stream = content.str();
    objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R "
                      "/F2 4 0 R >> >> /Contents " + std::to_string(7 + 2 * i) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream");
  }
  std::string out = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t off : offsets) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", off);
    out += buf;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R /Info 5 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}

std::string InvoicePdf(const DocumentRow& invoice, const std::vector<PositionRow>& positions,
                       const CustomerAccount& buyer) {
  std::vector<std::vector<PdfTextLine>> pages(1);
  auto date = invoice.data.size() == 8
                  ? invoice.data.substr(0, 4) + "-" + invoice.data.substr(4, 2) + "-" + invoice.data.substr(6, 2)
                  : invoice.data;
  auto add = [&](double x, double y, double size, const std::string& text, bool bold = false) {
    pages.back().push_back({x, y, size, text, bold});
  };
  auto header = [&] {
    add(40, 800, 18, "Faktura VAT " + invoice.numer, true);
    add(400, 800, 10, "Data wystawienia: " + date);
    add(400, 786, 10, "Magazyn: " + invoice.mg);
  };
  header();
  add(40, 760, 10, "Sprzedawca:", true);
  add(40, 746, 10, "Hurtownia Części Samochodowych Zunar Sp. z o.o.");
  add(40, 732, 10, "ul. Magazynowa 12, 00-950 Warszawa, NIP 000-000-00-00");
  add(320, 760, 10, "Nabywca:", true);
  add(320, 746, 10, buyer.nazwa);
  add(320, 732, 10, buyer.nazwa2);
  add(320, 718, 10, "Numer klienta: " + buyer.klient);
  double y = 690;
  auto columns = [&] {
    add(40, y, 9, "Lp.", true);
    add(65, y, 9, "Symbol", true);
    add(160, y, 9, "Nazwa", true);
    add(360, y, 9, "Ilość", true);
    add(400, y, 9, "Cena netto", true);
    add(460, y, 9, "VAT", true);
    add(495, y, 9, "Wartość brutto", true);
    y -= 16;
  };
  columns();
  int lp = 0;
  for (const auto& p : positions) {
    if (y < 80) {
      pages.emplace_back();
      header();
      y = 760;
      columns();
    }
    ++lp;
    std::string name = CutUtf8(p.nazwa, 40);
    add(40, y, 9, std::to_string(lp));
    add(65, y, 9, p.symbol);
    add(160, y, 9, name);
    add(360, y, 9, QuantityText(p.ilosc));
    add(400, y, 9, MoneyText(p.netto));
    add(460, y, 9, std::to_string(p.vat) + "%");
    add(495, y, 9, MoneyText(p.ilosc * p.brutto));
    y -= 14;
  }
  DocumentTotals t = Totals(positions);
  y -= 10;
  add(330, y, 10, "Razem netto: " + MoneyText(t.netto) + " " + invoice.waluta, true);
  add(330, y - 14, 10, "Razem brutto: " + MoneyText(t.brutto) + " " + invoice.waluta, true);
  add(40, 40, 8, "Dokument wygenerowany elektronicznie, nie wymaga podpisu.");
  return TextPdf(pages, "Faktura " + invoice.numer);
}

}  // namespace zunar::server
