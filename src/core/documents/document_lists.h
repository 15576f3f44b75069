// The customer's documents of three kinds (reservations, delivery notes, invoices): the list asked
// of "/LDO/" by its "id", the card of the selected document, and the positions of a document asked
// of "/LISTPOZ/".
//
//   kind            "id"               "dataod"                        "datado"
//   reservations    LISTAREZERWACJI    today - 365 days                today
//   invoices        LISTAFAKTUR        Monday on/before the 1st        Sunday on/after the last day
//   delivery notes  LISTAASYGNAT       19760228                        today
//
// Reservations are listed only when their "ok" is the text "1". A blank "waluta" is the account's
// default currency.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/wire_json.h"
#include "core/connection/server_call.h"
#include "core/connection/server_settings.h"
#include "core/documents/currency.h"
#include "core/views/color_roles.h"
#include "core/views/html_page.h"

namespace zunar::documents {

enum class DocumentKind { Reservations, DeliveryNotes, Invoices };

// A row of BAZA_REZ_LDO, BAZA_DD_LDO or BAZA_FAK_LDO. DATA is "yyyy-mm-dd"; KOMENTARZ and OPIS went
// through the code-page round trip; the others are as sent.
struct TDocumentRow {
  std::string MG, NUMER, DATA, UNIDOK, NETTO, BRUTTO, WALUTA;
  bool OK = false;  // never filled
  std::string KOMENTARZ, OPIS;
};

// A row of BAZA_REZ_POZ, BAZA_DD_POZ or BAZA_FAK_POZ. SYMBOL, NAZWA and JM are single-byte
// catalogue text; ILOSC, NETTO, VAT, BRUTTO as sent; TYPDOK for reservations only.
struct TPositionRow {
  std::string UNITOW, SYMBOL, NAZWA, ILOSC, NETTO, VAT, BRUTTO, TYPDOK, JM;
};

// The computed fields of a position row.
std::string NAZWAUTF(const TPositionRow& row);
std::string SYMBOLUTF(const TPositionRow& row);
std::string WN(const TPositionRow& row);  // ILOSC x NETTO, "0.00"
std::string WB(const TPositionRow& row);  // ILOSC x BRUTTO, "0.00"

// A field of the positions dataset by name (UNITOW, SYMBOL, NAZWA, ILOSC, NETTO, VAT, BRUTTO,
// NAZWAUTF, SYMBOLUTF, JM, WN, WB, TYPDOK); "" for any other name.
std::string PositionField(const TPositionRow& row, const std::string& field);

// A quantity or price text read leniently: "." or "," as the decimal separator (the last one when
// there are several; the earlier ones are thousands separators), a leading "-", every other
// character ignored; a text without digits is 0.
Currency ForgivingNumber(std::string_view text);

// The catalogue's NAZWA and JM of a product (single-byte text), found by its number.
struct TCatalogueItem {
  std::string NAZWA, JM;
};
using PositionCatalogue = std::function<std::optional<TCatalogueItem>(const std::string& numer)>;

// Warehouse name (single-byte, from nmg.dbf) by its code.
using WarehouseNames = std::function<std::optional<std::string>(const std::string& mg)>;

// ---- requests ---------------------------------------------------------------------------------

// "id", "dataod", "datado" of the kind's "/LDO/" request. `month` (1..12) and `year` are the
// invoice period; the other kinds ignore them.
app::Json LdoMembers(DocumentKind kind, std::chrono::year_month_day today, int month, int year);

// "langid", "unidok" of the "/LISTPOZ/" request.
app::Json ListPozMembers(const std::string& langid, const std::string& unidok);

// ---- answers ----------------------------------------------------------------------------------

// The rows of a "/LDO/" answer: none unless "LDO" is true and "dokument" is an array.
std::vector<TDocumentRow> ReadDocumentList(const app::Json& answer, DocumentKind kind, const std::string& defwaluta);

// The rows of a "/LISTPOZ/" answer: none unless "LISTPOZ" is true. A product the catalogue lacks
// keeps the server's "nazwa" for reservations and an empty name for the other kinds.
std::vector<TPositionRow> ReadPositions(const app::Json& answer, DocumentKind kind, const PositionCatalogue& catalogue);

// The card of the selected document (nullptr: the list is empty). nullopt: the viewer stays empty
// (an empty reservation or delivery-note list); an empty invoice list still shows every label.
std::optional<views::THTmlPage> BuildDocumentCard(DocumentKind kind, const TDocumentRow* row,
                                                  const WarehouseNames& warehouses, const views::ColorRoles& roles);

// ---- calls ------------------------------------------------------------------------------------

// Posts the envelope with `members` after the credentials to the endpoint (the answer's text goes
// to the debug window).
connection::TAnswer PostMembers(const connection::TServerSettings& settings, connection::Endpoint endpoint,
                                const app::Json& members);

// "REZ", "DD" or "FAK": the middle of the kind's routine names (AsyncSqlCall_REZ_LDO, ...).
std::string KindCode(DocumentKind kind);

// One list request and its rows (empty after a failure). Runs on a worker.
std::vector<TDocumentRow> AsyncSqlCall_LDO(const connection::TServerSettings& settings, DocumentKind kind,
                                           std::chrono::year_month_day today, int month, int year,
                                           const std::string& defwaluta);

// One positions request and its rows (empty after a failure). Runs on a worker; the catalogue is
// read on the main thread.
std::vector<TPositionRow> AsyncSqlCall_LISPOZ(const connection::TServerSettings& settings, DocumentKind kind,
                                              const std::string& unidok, const PositionCatalogue& catalogue);

// The loading of a list through the calling pattern, with the kind's start and end markers
// ("AsyncSqlCall_REZ_LDO:Start" ... ":Stop", "AsyncSqlCall_DD_LDO:Finished", "..._FAK_LDO:Stop").
std::vector<TDocumentRow> LoadDocumentList(const connection::TServerSettings& settings, DocumentKind kind, int month,
                                           int year, const std::string& defwaluta);

// The positions through the calling pattern ("AsyncSqlCall_REZ_LISPOZ:Start" ... ":Finished").
std::vector<TPositionRow> LoadPositions(const connection::TServerSettings& settings, DocumentKind kind,
                                        const std::string& unidok, const PositionCatalogue& catalogue);

// Today in local time.
std::chrono::year_month_day LocalToday();

// "yyyymmdd".
std::string DateDigits(std::chrono::year_month_day date);

}  // namespace zunar::documents
