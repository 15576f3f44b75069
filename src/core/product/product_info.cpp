#include "core/product/product_info.h"

#include <charconv>

#include "core/connection/lenient_json.h"
#include "core/product/answer_fields.h"

namespace zunar::product {
namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

TStockInfo ParseStock(const Json& entry) {
  TStockInfo s;
  s.warehouseId = connection::JsonText(entry, "warehouseId");
  s.quantityShow = connection::JsonText(entry, "quantityShow");
  s.quantity = connection::JsonInt(entry, "quantity");
  s.priceExclTax = Currency::Member(entry, "priceExclTax");
  s.priceInclTax = Currency::Member(entry, "priceInclTax");
  s.quantityMultiplier = connection::JsonInt(entry, "quantityMultiplier");
  // A missing mark is no mark: only a warehouse the server names as view-only is left out.
  s.viewOnly = HasMember(entry, "viewOnly") && Trimmed(connection::JsonText(entry, "viewOnly")) != "0";
  const Json& ext = Member(entry, "externalStockInfo");
  if (ext.is_object()) {
    TExternalStockInfo e;
    e.warehouseShow = connection::JsonText(ext, "warehouseShow");
    if (e.warehouseShow == "{}" || Member(ext, "warehouseShow").is_object()) e.warehouseShow.clear();
    e.deliveryTimeShow = connection::JsonText(ext, "deliveryTimeShow");
    e.quantityShow = connection::JsonText(ext, "quantityShow");
    s.external = e;
  }
  return s;
}

}  // namespace

std::string TProductInfo::CurrencyOr(const std::string& defwaluta) const {
  return Trimmed(currency).empty() ? defwaluta : currency;
}

int TProductInfo::TaxPercent() const {
  const std::string t = Trimmed(tax);
  int value = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  return r.ec == std::errc() ? value : 0;
}

app::Json Dos2Members(const std::string& langid, const std::string& session, const std::string& numer) {
  app::Json dane = app::Json::object();
  dane["langid"] = langid;
  dane["sessionId"] = session;
  dane["uni"] = numer;
  return dane;
}

bool ShouldAskDos2(const std::string& numer) { return !Trimmed(numer).empty(); }

TProductInfo ParseProductInfo(const app::Json& productInfo) {
  TProductInfo info;
  info.productInfo = productInfo;
  info.hasId = HasMember(productInfo, "id");
  info.id = connection::JsonText(productInfo, "id");
  info.currency = connection::JsonText(productInfo, "currency");
  info.priceCatExclTax = Currency::Member(productInfo, "priceCatExclTax");
  info.priceCatInclTax = Currency::Member(productInfo, "priceCatInclTax");
  info.hasDeposit = connection::JsonInt(productInfo, "hasDeposit") == 1;
  info.depositPriceExclTax = Currency::Member(productInfo, "depositPriceExclTax");
  info.depositPriceInclTax = Currency::Member(productInfo, "depositPriceInclTax");
  info.unit = connection::JsonText(productInfo, "unit");
  info.tax = connection::JsonText(productInfo, "tax");
  const Json& list = Member(productInfo, "stockInfoList");
  info.hasStockList = !list.is_null();
  const Json& stock = Member(list, "stockInfo");
  if (stock.is_array()) {
    for (const Json& entry : stock) {
      if (entry.is_object()) info.stock.push_back(ParseStock(entry));
    }
  } else if (stock.is_object()) {
    info.stock.push_back(ParseStock(stock));
  }
  return info;
}

TDos2Result ReadDos2Answer(int status, const app::Json& answer) {
  TDos2Result result;
  result.status = status;
  if (status == 404 || status == 500) return result;
  if (HasMember(answer, "sessionId")) result.sessionId = connection::JsonText(answer, "sessionId");
  const Json& productInfo =
      Member(Member(Member(answer, "getProductsInfoResponse"), "productInfoList"), "productInfo");
  if (!productInfo.is_object() || productInfo.empty()) return result;
  result.info = ParseProductInfo(productInfo);
  result.log.push_back(documents::FormatMoney(result.info->priceCatExclTax));
  result.log.push_back(documents::FormatMoney(result.info->priceCatInclTax));
  for (const TStockInfo& s : result.info->stock) result.log.push_back("Ilosc : +" + std::to_string(s.quantity));
  return result;
}

}  // namespace zunar::product
