// `zunar-server import DIR documents FOLDER`: the ERP's documents of the customers, with their
// positions, the customers' settlements and the PDFs of electronic invoices, from a folder of
// CSV files (erp_csv.h):
//
//   documents.csv    unidok, klient, rodzaj, mg, numer, data [, waluta, komentarz, opis, ok, pdf]
//                    one row per document: unidok its key (up to 10 digits, the ERP's own, kept
//                    for good), rodzaj "FAK" invoice, "ASY" delivery note or "REZ" reservation,
//                    data "yyyymmdd", waluta the customer's currency when empty, ok "1" (the
//                    default) or "0" (a reservation not confirmed yet), pdf the invoice's
//                    electronic form: a PDF file in FOLDER, named relative to it
//   positions.csv    unidok, towar, ilosc, netto, vat [, brutto, typdok]
//                    the positions of the documents above, in order; brutto from netto and vat
//                    when empty
//   settlements.csv  klient, doksymbol, data_wystawienia, data_zaplaty, kwota, dozap [, waluta]
//                    (may be absent) every open settlement of every customer: it replaces the
//                    world's settlements, so a customer without a row has none open
//
// A document whose unidok the world has is replaced (an order the ERP took comes back under the
// unidok the export gave it); one of another customer or still in a basket is refused. All or
// nothing: every row is checked first (a known customer, warehouse and product, numbers, dates,
// the PDFs) and the first fault refuses the whole set with its file, line and column, leaving the
// world as it was; then everything is written in one transaction.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace zunar::server {

// The counts written.
struct DocumentImport {
  std::size_t documents = 0, positions = 0, settlements = 0, pdfs = 0;
};

// Throws ErpCsvError for a bad set and std::runtime_error for a world that cannot be written.
DocumentImport ImportDocuments(const std::filesystem::path& worldDir, const std::filesystem::path& folder,
                               std::ostream& log);

}  // namespace zunar::server
