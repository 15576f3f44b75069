// The basket's two in-memory tables, filled at each load from the server's answer and emptied at
// the start of the next.
//
//   BAZA_BASKET_NG  one row per document, key UNIDOK: MG (2), NUMER (25), UNIDOK (10),
//                   KOMENTARZ (255), OPIS (255)
//   BAZA_BASKET     one row per position, key UNITOW: UNIDOK (10), UNITOW (25), SYMBOL (25),
//                   NAZWA (100), ILOSC (12), NETTO (16), VAT (2), BRUTTO (16), TYPDOK (1)
//
// Every field is 8-bit text: stored with Toansi and cut to its width (see StoreText); NAZWA is
// copied from the catalogue as it is stored there.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zunar::documents {

struct TBasketDocumentRow {
  std::string MG, NUMER, UNIDOK, KOMENTARZ, OPIS;
};

struct TBasketPositionRow {
  std::string UNIDOK, UNITOW, SYMBOL, NAZWA, ILOSC, NETTO, VAT, BRUTTO, TYPDOK;
};

// The values of a new row, as UTF-8 text from the answer.
struct TBasketDocumentValues {
  std::string magazyn, numer, unidok, komentarz, opis;
};
struct TBasketPositionValues {
  std::string unidok, unitow, symbol, ilosc, netto, vat, brutto, typdok;
};

class TBasketTables {
 public:
  std::vector<TBasketDocumentRow> BAZA_BASKET_NG;
  std::vector<TBasketPositionRow> BAZA_BASKET;

  // Empties both tables (they stay usable).
  void Clear();

  // Exact key search of BAZA_BASKET_NG on UNIDOK, with the key stored as the field stores it.
  bool HasDocument(const std::string& unidok) const;

  void AppendDocument(const TBasketDocumentValues& values);
  // Appends a position; `nazwa` is the catalogue's 8-bit NAZWA ("" when unknown). Returns the row.
  const TBasketPositionRow& AppendPosition(const TBasketPositionValues& values, const std::string& nazwa);

  // The number beside "Zamówienia": the rows of BAZA_BASKET.
  std::size_t PositionCount() const { return BAZA_BASKET.size(); }
};

// How the navigation entry "Zamówienia" shows the basket: the count, bold while it is above 0.
struct TBasketBadge {
  std::size_t count = 0;
  bool bold = false;
};
TBasketBadge BasketBadge(const TBasketTables& tables);

}  // namespace zunar::documents
