/*
 * Reads one product row and its stock rows through the database's cached statements, and prices a
 * product for one customer. The lookups are independent and keyed by product number.
 * CustomerPricing takes the customer's discount and currency and a EUR rate, such as the one
 * EurRate reads, and sends every price through one conversion that rounds it.
 */
#include "server/world/product_record.h"

#include "server/endpoints/wire_values.h"

namespace zunar::server {

// Returns nullopt when no row has this number; otherwise each field takes the column at its
// position in the SELECT, so changing the column list means renumbering every index below.
std::optional<ProductRecord> LoadProduct(SqliteDb& db, const std::string& numer) {
  SqliteStatement st = db.Cached(
      "SELECT numer, symbol, nazwa, grupa, jm, vat, ildec, cena, krotnosc, kaucja, opis FROM products WHERE numer = ?");
  st.Bind(1, numer);
  if (!st.Step()) return std::nullopt;
  ProductRecord p;
  p.numer = st.Text(0);
  p.symbol = st.Text(1);
  p.nazwa = st.Text(2);
  p.grupa = st.Text(3);
  p.jm = st.Text(4);
  p.vat = static_cast<int>(st.Int(5));
  p.ildec = static_cast<int>(st.Int(6));
  p.cena = st.Double(7);
  p.krotnosc = static_cast<int>(st.Int(8));
  p.kaucja = st.Double(9);
  p.opis = st.Text(10);
  return p;
}

double StockIn(SqliteDb& db, const std::string& numer, const std::string& mg) {
  SqliteStatement st = db.Cached("SELECT ilosc FROM stock WHERE numer = ? AND mg = ?");
  st.Bind(1, numer).Bind(2, mg);
  return st.Step() ? st.Double(0) : 0.0;
}

// Every warehouse row is read once here, so In answers repeated lookups by scanning memory instead
// of querying.
ProductStock::ProductStock(SqliteDb& db, const std::string& numer) {
  SqliteStatement st = db.Cached("SELECT mg, ilosc FROM stock WHERE numer = ?");
  st.Bind(1, numer);
  while (st.Step()) rows_.emplace_back(st.Text(0), st.Double(1));
}

double ProductStock::In(const std::string& mg) const {
  for (const auto& [code, quantity] : rows_)
    if (code == mg) return quantity;
  return 0.0;
}

// A rate of zero, a negative rate or NaN fails `eurRate > 0` and falls back to 4.30, the default
// EurRate also uses, so Convert never divides by zero.
CustomerPricing::CustomerPricing(const CustomerAccount& customer, double eurRate)
    : rabat_(customer.rabat), rate_(eurRate > 0 ? eurRate : 4.30), currency_(customer.waluta) {}

// Only the exact code "EUR" converts; any other currency gets the PLN amount passed to RoundMoney
// unchanged.
double CustomerPricing::Convert(double pln) const {
  return currency_ == "EUR" ? RoundMoney(pln / rate_) : RoundMoney(pln);
}

double CustomerPricing::CatalogueNet(const ProductRecord& p) const { return Convert(p.cena); }

// The discount applies before conversion: cena 200 with rabat 15 gives 170 PLN, or 170 / 4.30 ≈
// 39.53 EUR before rounding.
double CustomerPricing::CustomerNet(const ProductRecord& p) const {
  return Convert(p.cena * (100.0 - rabat_) / 100.0);
}

double CustomerPricing::DepositNet(const ProductRecord& p) const { return Convert(p.kaucja); }

// A missing row or a value std::stod cannot parse gives 4.30.
double EurRate(SqliteDb& db) {
  SqliteStatement st = db.Cached("SELECT value FROM settings WHERE key = 'eur_rate'");
  if (!st.Step()) return 4.30;
  try {
    return std::stod(st.Text(0));
  } catch (...) {
    return 4.30;
  }
}

}  // namespace zunar::server
