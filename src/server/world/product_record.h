// A product as the server prices and stocks it, and the customer's view of its price.
#pragma once

#include "server/world/customer_account.h"
#include "server/world/sqlite_db.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zunar::server {

struct ProductRecord {
  std::string numer, symbol, nazwa, grupa, jm;
  int vat = 23;
  int ildec = 0;
  double cena = 0;     // catalogue net price in PLN
  int krotnosc = 1;    // order multiple
  double kaucja = 0;   // returnable deposit, net PLN (0: none)
  std::string opis;
};

std::optional<ProductRecord> LoadProduct(SqliteDb& db, const std::string& numer);

// Stock of a product in one warehouse (0 when none is recorded).
double StockIn(SqliteDb& db, const std::string& numer, const std::string& mg);

// Stock of a product in every warehouse that records some, read at once.
class ProductStock {
 public:
  ProductStock(SqliteDb& db, const std::string& numer);
  double In(const std::string& mg) const;  // 0 when none is recorded

 private:
  std::vector<std::pair<std::string, double>> rows_;
};

// Prices in the customer's currency: PLN as stored, EUR at the world's rate.
class CustomerPricing {
 public:
  CustomerPricing(const CustomerAccount& customer, double eurRate);
  const std::string& Currency() const { return currency_; }
  double CatalogueNet(const ProductRecord& p) const;
  double CustomerNet(const ProductRecord& p) const;   // after the customer's discount
  double DepositNet(const ProductRecord& p) const;

 private:
  double Convert(double pln) const;
  double rabat_;
  double rate_;
  std::string currency_;
};

// The EUR rate of the world ("eur_rate" setting, 4.30 when unset).
double EurRate(SqliteDb& db);

}  // namespace zunar::server
