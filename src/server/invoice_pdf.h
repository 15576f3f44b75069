// The electronic form of an invoice: a one- or more-page A4 PDF with the seller, the buyer, the
// positions and the totals. Text is set in Helvetica with the Windows-1250 letters mapped to their
// glyph names, so Polish names print as they are.
#pragma once

#include "server/customer_account.h"
#include "server/document_store.h"

#include <string>
#include <vector>

namespace zunar::server {

// The path under which the client fetches an invoice's electronic form ("/elfv/...pdf").
std::string ElectronicInvoicePath(const DocumentRow& invoice);

std::string InvoicePdf(const DocumentRow& invoice, const std::vector<PositionRow>& positions,
                       const CustomerAccount& buyer);

// A minimal PDF of text lines (each line: x, y in points from the bottom-left, font size, text in
// UTF-8), pages of A4. Used for the invoice and kept general for other printable documents.
struct PdfTextLine {
  double x = 0, y = 0, size = 10;
  std::string text;
  bool bold = false;
};
std::string TextPdf(const std::vector<std::vector<PdfTextLine>>& pages, const std::string& title);

}  // namespace zunar::server
