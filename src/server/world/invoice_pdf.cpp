/*
 * Builds an invoice's download path and renders the invoice with PdfWriter. InvoicePdf draws a
 * header and a column bar, then one line per position from the top of the page down. Once y drops
 * below 90 it opens a new page and draws the header and bar again. It ends with the totals from
 * Totals and a footer line.
 */
#include "server/world/invoice_pdf.h"

#include "server/media/pdf_writer.h"
#include "server/endpoints/wire_values.h"

#include <cctype>

namespace zunar::server {
namespace {

// Folds case byte by byte with std::tolower.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Trace: numer "FV/17/Y", mg "MG" and data D give kind "fv", number "17" and the path
// "/elfv/D/fv17_mg_D.pdf". A numer without "/" becomes the whole kind, with an empty number.
std::string ElectronicInvoicePath(const DocumentRow& invoice) {
  const std::string& numer = invoice.numer;
  size_t first = numer.find('/');
  std::string kind = Lower(numer.substr(0, first));
  std::string number;
  if (first != std::string::npos) {
    size_t second = numer.find('/', first + 1);
    number = numer.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  // The kind and the warehouse in lower case, the number as it stands: the name the client makes.
  return "/elfv/" + invoice.data + "/" + kind + number + "_" + Lower(invoice.mg) + "_" + invoice.data +
         ".pdf";
}

std::string InvoicePdf(const DocumentRow& invoice, const std::vector<PositionRow>& positions,
                       const CustomerAccount& buyer) {
  PdfWriter pdf;
  const double top = pdf.PageHeight() - 50;
  // An 8-character yyyymmdd becomes yyyy-mm-dd; a value of any other length is printed as stored.
  std::string date = invoice.data.size() == 8 ? invoice.data.substr(0, 4) + "-" + invoice.data.substr(4, 2) + "-" +
                                                    invoice.data.substr(6, 2)
                                              : invoice.data;
  // Drawn again on each new page, so every page names the invoice and its warehouse.
  auto header = [&] {
    pdf.Text(40, top, 18, "Faktura VAT " + invoice.numer, PdfFont::kBold);
    pdf.TextRight(555, top, 10, "Data wystawienia: " + date);
    pdf.TextRight(555, top - 14, 10, "Magazyn: " + invoice.mg);
  };
  header();
  double y = top - 44;
  pdf.Text(40, y, 10, "Sprzedawca:", PdfFont::kBold);
  pdf.Text(40, y - 14, 10, "Hurtownia Części Samochodowych Zunar Sp. z o.o.");
  pdf.Text(40, y - 28, 10, "ul. Magazynowa 12, 00-950 Warszawa");
  pdf.Text(320, y, 10, "Nabywca:", PdfFont::kBold);
  pdf.Text(320, y - 14, 10, buyer.nazwa);
  pdf.Text(320, y - 28, 10, buyer.nazwa2);
  pdf.Text(320, y - 42, 10, "Numer klienta: " + buyer.klient);
  y -= 76;
  // Draws the column titles at the current y and moves y down 18 points, so it must run before the
  // first line of each page.
  auto columns = [&] {
    pdf.Rect(38, y - 4, 519, 16, 0.5, true, 0.9);
    pdf.Text(42, y, 9, "Lp.", PdfFont::kBold);
    pdf.Text(64, y, 9, "Symbol", PdfFont::kBold);
    pdf.Text(160, y, 9, "Nazwa", PdfFont::kBold);
    pdf.TextRight(395, y, 9, "Ilość", PdfFont::kBold);
    pdf.TextRight(455, y, 9, "Cena netto", PdfFont::kBold);
    pdf.TextRight(485, y, 9, "VAT", PdfFont::kBold);
    pdf.TextRight(553, y, 9, "Wartość brutto", PdfFont::kBold);
    y -= 18;
  };
  columns();
  int lp = 0;
  for (const auto& p : positions) {
    // Below 90 a line would run into the footer drawn at y = 40, so a fresh page starts at top -
    // 40 instead.
    if (y < 90) {
      pdf.NewPage();
      header();
      y = top - 40;
      columns();
    }
    ++lp;
    pdf.Text(42, y, 9, std::to_string(lp));
    pdf.Text(64, y, 9, CutUtf8(p.symbol, 18));
    pdf.Text(160, y, 9, CutUtf8(p.nazwa, 42));
    pdf.TextRight(395, y, 9, QuantityText(p.ilosc));
    pdf.TextRight(455, y, 9, MoneyText(p.netto));
    pdf.TextRight(485, y, 9, std::to_string(p.vat) + "%");
    // The line's gross value is printed from ilosc * brutto as computed here, while the totals
    // below come from Totals, which rounds each line.
    pdf.TextRight(553, y, 9, MoneyText(p.ilosc * p.brutto));
    y -= 14;
  }
  DocumentTotals t = Totals(positions);
  pdf.Line(300, y + 6, 555, y + 6);
  y -= 10;
  pdf.TextRight(553, y, 10, "Razem netto: " + MoneyText(t.netto) + " " + invoice.waluta, PdfFont::kBold);
  pdf.TextRight(553, y - 14, 10, "Razem brutto: " + MoneyText(t.brutto) + " " + invoice.waluta, PdfFont::kBold);
  pdf.Text(40, 40, 8, "Dokument wygenerowany elektronicznie, nie wymaga podpisu.");
  return pdf.Finish();
}

}  // namespace zunar::server
