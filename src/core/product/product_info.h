// The "/DOS2/" exchange: the server's prices and stock of one product for the information panel
// and the order dialog.
//
// Request, the members under "dane" after "klient" and "pass":
//   "langid" CurrentLang(), "sessionId" the order session, "uni" the product's NUMER.
// Answer: "sessionId" (replaces the session when present) and
//   "getProductsInfoResponse" -> "productInfoList" -> "productInfo", an object with "id" (a known
//   product), "currency", "priceCatExclTax", "priceCatInclTax", "hasDeposit" (1 = yes),
//   "depositPriceExclTax", "depositPriceInclTax", "unit", "tax" and "stockInfoList" -> "stockInfo",
//   one object or an array of them (one per warehouse): "warehouseId", "quantityShow", "quantity",
//   "priceExclTax", "priceInclTax", "quantityMultiplier", "viewOnly" and optionally
//   "externalStockInfo" with "warehouseShow" ("{}" for none), "deliveryTimeShow", "quantityShow".
// Money is read with four decimals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/wire_json.h"
#include "core/documents/currency.h"

namespace zunar::product {

using documents::Currency;

struct TExternalStockInfo {
  std::string warehouseShow;     // "" when the server sent "{}"
  std::string deliveryTimeShow;
  std::string quantityShow;
};

struct TStockInfo {
  std::string warehouseId;       // the two-letter code of nmg.dbf
  std::string quantityShow;      // display text
  std::int64_t quantity = 0;     // written to the log only
  Currency priceExclTax;         // the customer's price, net
  Currency priceInclTax;         // and gross
  std::int64_t quantityMultiplier = 0;
  bool viewOnly = false;         // "viewOnly" present and not "0": cannot be ordered from
  std::optional<TExternalStockInfo> external;
};

// The stored answer `towar_info_obj2`: the parsed "productInfo" object.
struct TProductInfo {
  app::Json productInfo;         // the object as received
  bool hasId = false;            // "id" present: a known product, prices and stock follow
  std::string id;
  std::string currency;          // as received (may be blank: the account's default applies)
  Currency priceCatExclTax, priceCatInclTax;
  bool hasDeposit = false;       // "hasDeposit" is 1
  Currency depositPriceExclTax, depositPriceInclTax;
  std::string unit;
  std::string tax;
  bool hasStockList = false;     // "stockInfoList" present
  std::vector<TStockInfo> stock;

  // The currency shown after every price: `currency`, or `defwaluta` when it is blank.
  std::string CurrencyOr(const std::string& defwaluta) const;
  // The VAT rate as an integer (0 when "tax" is not a number).
  int TaxPercent() const;
};

// The members of the request after "klient" and "pass", in order.
app::Json Dos2Members(const std::string& langid, const std::string& session, const std::string& numer);

// Whether a product number is asked for at all: not when it is empty once blanks are cut.
bool ShouldAskDos2(const std::string& numer);

struct TDos2Result {
  int status = 0;
  std::optional<TProductInfo> info;       // stored only when "productInfo" is a non-empty object
  std::optional<std::string> sessionId;   // the answer's "sessionId", when present
  std::vector<std::string> log;           // lines for run.log after the status line
};

// Reads an answer. A failure status (404, 500) reads nothing: the body is only logged by the caller.
TDos2Result ReadDos2Answer(int status, const app::Json& answer);

// The "productInfo" object parsed (also used for an answer kept from earlier).
TProductInfo ParseProductInfo(const app::Json& productInfo);

}  // namespace zunar::product
