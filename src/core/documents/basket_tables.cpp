#include "core/documents/basket_tables.h"

#include "core/documents/basket_text.h"

namespace zunar::documents {

void TBasketTables::Clear() {
  BAZA_BASKET_NG.clear();
  BAZA_BASKET.clear();
}

bool TBasketTables::HasDocument(const std::string& unidok) const {
  const std::string key = StoreText(unidok, 10);
  for (const TBasketDocumentRow& row : BAZA_BASKET_NG) {
    if (row.UNIDOK == key) return true;
  }
  return false;
}

void TBasketTables::AppendDocument(const TBasketDocumentValues& v) {
  BAZA_BASKET_NG.push_back({StoreText(v.magazyn, 2), StoreText(v.numer, 25), StoreText(v.unidok, 10),
                            StoreText(v.komentarz, 255), StoreText(v.opis, 255)});
}

const TBasketPositionRow& TBasketTables::AppendPosition(const TBasketPositionValues& v, const std::string& nazwa) {
  TBasketPositionRow row{StoreText(v.unidok, 10), StoreText(v.unitow, 25), StoreText(v.symbol, 25),
                         nazwa.substr(0, 100),    StoreText(v.ilosc, 12),  StoreText(v.netto, 16),
                         StoreText(v.vat, 2),     StoreText(v.brutto, 16), StoreText(v.typdok, 1)};
  BAZA_BASKET.push_back(std::move(row));
  return BAZA_BASKET.back();
}

TBasketBadge BasketBadge(const TBasketTables& tables) {
  return {tables.PositionCount(), tables.PositionCount() > 0};
}

}  // namespace zunar::documents
