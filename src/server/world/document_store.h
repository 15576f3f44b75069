// Reading and writing the customers' documents and their positions.
#pragma once

#include "server/world/sqlite_db.h"

#include <optional>
#include <string>
#include <vector>

namespace zunar::server {

// Kinds of document ("rodzaj").
inline constexpr const char* kBasketOrder = "ZAM";        // open order, one per warehouse
inline constexpr const char* kBasketReservation = "REZN"; // open new reservation
inline constexpr const char* kReservation = "REZ";
inline constexpr const char* kDeliveryNote = "ASY";
inline constexpr const char* kInvoice = "FAK";

struct DocumentRow {
  std::string unidok, klient, rodzaj, mg, numer, data, waluta, komentarz, opis, ok;
  bool elfv = false;
  bool InBasket() const { return rodzaj == kBasketOrder || rodzaj == kBasketReservation; }
};

struct PositionRow {
  int64_t id = 0;
  std::string unidok, unitow, symbol, nazwa;
  double ilosc = 0, iloscbl = 0, netto = 0, brutto = 0;
  int vat = 0;
  std::string typdok;
};

// The customer's document with this key; nullopt when it does not exist or is someone else's.
std::optional<DocumentRow> FindDocument(SqliteDb& db, const std::string& klient, const std::string& unidok);

// The document with this key, whoever's it is (for the wholesaler's own commands).
std::optional<DocumentRow> DocumentByKey(SqliteDb& db, const std::string& unidok);

// The customer's documents of one kind, dated within [from, to] ("yyyymmdd"), oldest first.
std::vector<DocumentRow> ListDocuments(SqliteDb& db, const std::string& klient, const std::string& rodzaj,
                                       const std::string& from, const std::string& to);

// The customer's open basket documents (orders and new reservations), in creation order.
std::vector<DocumentRow> ListBasket(SqliteDb& db, const std::string& klient);

std::vector<PositionRow> LoadPositions(SqliteDb& db, const std::string& unidok);

void InsertDocument(SqliteDb& db, const DocumentRow& doc);
void InsertPosition(SqliteDb& db, const PositionRow& pos);

// The ERP's document `doc` with its positions and, for an invoice, the PDF of its electronic form
// (empty: none): inserted, or in place of the document of that key with its positions and PDF.
void ReplaceDocument(SqliteDb& db, const DocumentRow& doc, const std::vector<PositionRow>& positions,
                     const std::string& pdf);

// The PDF the ERP sent for the invoice `unidok`; nullopt when it sent none.
std::optional<std::string> ImportedInvoicePdf(SqliteDb& db, const std::string& unidok);

// An open settlement of a customer.
struct SettlementRow {
  std::string klient, doksymbol, dataWystawienia, dataZaplaty, waluta;
  double kwota = 0, dozap = 0;
};

// Every settlement of the world replaced by `rows`.
void ReplaceSettlements(SqliteDb& db, const std::vector<SettlementRow>& rows);

// Net and gross totals of a document's positions.
struct DocumentTotals {
  double netto = 0, brutto = 0;
};
DocumentTotals Totals(const std::vector<PositionRow>& positions);

}  // namespace zunar::server
