// A product's prices and stock: "/DOS2/" (information panel and order dialog), "/DOS/" (stock in
// every warehouse), "/DOZ/" (replacements) and "/ISORNOT/" (is it available at all).
#include "server/order_server.h"
#include "server/product_record.h"
#include "server/wire_values.h"

#include <cmath>

namespace zunar::server {
namespace {

double SumStock(SqliteDb& db, const std::string& numer, const std::vector<std::string>& warehouses) {
  double sum = 0;
  for (const auto& mg : warehouses) sum += StockIn(db, numer, mg);
  return sum;
}

}  // namespace

nlohmann::json OrderServer::ProductInfo(const Call& call) {
  const CustomerAccount& c = *call.customer;
  std::string session = OrderSession(call.db, c.klient, MemberText(call.dane, "sessionId"));
  auto product = LoadProduct(call.db, Trim(MemberText(call.dane, "uni")));
  auto wrap = [&](nlohmann::json info) {
    return nlohmann::json{{"DOS2", true},
                          {"sessionId", session},
                          {"getProductsInfoResponse", {{"productInfoList", {{"productInfo", std::move(info)}}}}}};
  };
  if (!product) {
    nlohmann::json a = wrap(nlohmann::json::object());
    a["komunikat"] = "Nieznany towar.";
    return a;
  }
  CustomerPricing pricing(c, EurRate(call.db));
  double catNet = pricing.CatalogueNet(*product);
  double ownNet = pricing.CustomerNet(*product);
  double depositNet = pricing.DepositNet(*product);

  nlohmann::json stock = nlohmann::json::array();
  auto entry = [&](const std::string& mg, bool viewOnly) {
    double q = StockIn(call.db, product->numer, mg);
    return nlohmann::json{{"warehouseId", mg},
                          {"quantityShow", QuantityShow(q, c.stany)},
                          {"quantity", static_cast<long long>(std::floor(q))},
                          {"priceExclTax", ownNet},
                          {"priceInclTax", Gross(ownNet, product->vat)},
                          {"quantityMultiplier", product->krotnosc},
                          {"viewOnly", viewOnly ? "1" : "0"}};
  };
  for (const auto& mg : c.mglist) stock.push_back(entry(mg, false));
  for (const auto& mg : c.viewOnly) stock.push_back(entry(mg, true));
  SqliteStatement ext(call.db, "SELECT magazyn, czas, ilosc FROM external_stock WHERE numer = ?");
  ext.Bind(1, product->numer);
  if (ext.Step() && !stock.empty()) {
    std::string where = ext.Text(0);
    stock[0]["externalStockInfo"] = {{"warehouseShow", where.empty() ? "{}" : where},
                                     {"deliveryTimeShow", ext.Text(1)},
                                     {"quantityShow", QuantityShow(ext.Double(2), c.stany)}};
  }
  nlohmann::json info = {{"id", product->numer},
                         {"currency", pricing.Currency()},
                         {"priceCatExclTax", catNet},
                         {"priceCatInclTax", Gross(catNet, product->vat)},
                         {"hasDeposit", depositNet > 0 ? 1 : 0},
                         {"depositPriceExclTax", depositNet},
                         {"depositPriceInclTax", Gross(depositNet, product->vat)},
                         {"unit", product->jm},
                         {"tax", std::to_string(product->vat)},
                         {"stockInfoList", {{"stockInfo", stock}}}};
  return wrap(std::move(info));
}

nlohmann::json OrderServer::StockEverywhere(const Call& call) {
  auto product = LoadProduct(call.db, Trim(MemberText(call.dane, "uni")));
  if (!product) return Refusal("DOS", "Nieznany towar.");
  SqliteStatement st(call.db,
                     "SELECT w.sym, coalesce(s.ilosc, 0) FROM warehouses w "
                     "LEFT JOIN stock s ON s.mg = w.sym AND s.numer = ? ORDER BY w.sym");
  st.Bind(1, product->numer);
  nlohmann::json mg = nlohmann::json::array();
  while (st.Step())
    mg.push_back({{"symbol", st.Text(0)}, {"ilosc", QuantityShow(st.Double(1), call.customer->stany)}});
  return {{"DOS", true},
          {"towar0", nlohmann::json::array({{{"towar", nlohmann::json::array({{{"uni", product->numer},
                                                                                 {"mg", mg}}})}}})}};
}

nlohmann::json OrderServer::Replacements(const Call& call) {
  const CustomerAccount& c = *call.customer;
  std::string uni = Trim(MemberText(call.dane, "uni"));
  if (!LoadProduct(call.db, uni)) return Refusal("DOZ", "Nieznany towar.");
  CustomerPricing pricing(c, EurRate(call.db));
  SqliteStatement st(call.db,
                     "SELECT id2 FROM replacements WHERE id1 = ?1 UNION SELECT id1 FROM replacements WHERE id2 = ?1 "
                     "ORDER BY 1");
  st.Bind(1, uni);
  nlohmann::json towar = nlohmann::json::array();
  while (st.Step()) {
    auto p = LoadProduct(call.db, st.Text(0));
    if (!p || p->numer == uni) continue;
    double net = pricing.CustomerNet(*p);
    nlohmann::json mg = nlohmann::json::array();
    for (const auto& code : c.mglist)
      mg.push_back({{"symbol", code},
                    {"cena", MoneyText(net)},
                    {"ilosc", QuantityShow(StockIn(call.db, p->numer, code), c.stany)}});
    if (mg.empty()) mg.push_back({{"cena", MoneyText(net)}});
    towar.push_back({{"uni", p->numer},
                     {"symbol", p->symbol},
                     {"nazwa", p->nazwa},
                     {"waluta", pricing.Currency()},
                     {"vat", p->vat},
                     {"stan", QuantityShow(SumStock(call.db, p->numer, c.mglist), c.stany)},
                     {"mg", mg}});
  }
  return {{"DOZ", true}, {"towar0", nlohmann::json::array({{{"towar", towar}}})}};
}

nlohmann::json OrderServer::IsOrNot(const Call& call) {
  const CustomerAccount& c = *call.customer;
  auto product = LoadProduct(call.db, Trim(MemberText(call.dane, "towar")));
  if (!product) return {{"ISORNOT", false}, {"ilosc", 0}, {"komunikat", "Nieznany towar."}};
  std::vector<std::string> asked = SplitWarehouseList(MemberText(call.dane, "mglist"));
  std::vector<std::string> warehouses;
  for (const auto& mg : asked.empty() ? c.mglist : asked)
    if (c.OrdersFrom(mg)) warehouses.push_back(mg);
  double sum = SumStock(call.db, product->numer, warehouses);
  return {{"ISORNOT", true}, {"ilosc", sum}};
}

}  // namespace zunar::server
