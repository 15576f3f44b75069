// A product's prices and stock: "/DOS2/" (information panel and order dialog, with the product's
// symbol and name so that a caller can see which product the answer is for), "/DOS/" (stock in
// every warehouse), "/DOZ/" (replacements) and "/ISORNOT/" (is it available at all).
#include "server/http/json_writer.h"
#include "server/endpoints/order_server.h"
#include "server/world/product_record.h"
#include "server/endpoints/wire_values.h"

#include <cmath>

namespace zunar::server {
namespace {

// Adds StockIn for each listed warehouse in list order, so an empty list gives 0 and a warehouse
// listed twice is counted twice.
double SumStock(SqliteDb& db, const std::string& numer, const std::vector<std::string>& warehouses) {
  double sum = 0;
  for (const auto& mg : warehouses) sum += StockIn(db, numer, mg);
  return sum;
}

}  // namespace

// Written directly: it is asked for at every stop of the offer cursor. Members in name order. Only
// reads (registered so: one snapshot for the whole request).
std::string OrderServer::ProductInfo(const Call& call) {
  // Dereferenced without a check, so this handler needs a registration whose credentials produce a
  // customer.
  const CustomerAccount& c = *call.customer;
  // Keeps the sent "sessionId" while it is still valid, otherwise starts a new one; either way it
  // is echoed at the end of the answer.
  const std::string session = OrderSession(c.klient, MemberText(call.dane, "sessionId"));
  const auto product = LoadProduct(call.db, Trim(MemberText(call.dane, "uni")));
  JsonWriter w;
  w.Open().Key("DOS2").Bool(true).Key("getProductsInfoResponse").Open().Key("productInfoList").Open();
  w.Key("productInfo").Open();
  // For an unknown "uni", productInfo stays an empty object and the root gets "komunikat" instead.
  if (product) {
    // Prices the account does not show are not sent either: they are 0, as for a product without one.
    const CustomerPricing pricing(c, EurRate(call.db));
    const double catNet = c.czyceny ? pricing.CatalogueNet(*product) : 0;
    const double ownNet = c.hideceny ? pricing.CustomerNet(*product) : 0;
    const double ownGross = Gross(ownNet, product->vat);
    // The deposit is computed even when its price is hidden, so hasDeposit still reports 1 while
    // both deposit prices go out as 0.
    const double depositNet = pricing.DepositNet(*product);
    const double depositShown = c.hideceny ? depositNet : 0;
    w.Key("currency").String(pricing.Currency());
    w.Key("depositPriceExclTax").Number(depositShown).Key("depositPriceInclTax").Number(Gross(depositShown, product->vat));
    w.Key("hasDeposit").Integer(depositNet > 0 ? 1 : 0);
    w.Key("id").String(product->numer);
    w.Key("name").String(product->nazwa);
    w.Key("priceCatExclTax").Number(catNet).Key("priceCatInclTax").Number(Gross(catNet, product->vat));
    w.Key("stockInfoList").Open().Key("stockInfo").OpenArray();
    const ProductStock stock(call.db, product->numer);
    bool first = true;
    // Writes one stockInfo object per warehouse, with the customer's own prices repeated in each
    // and the stock read from the ProductStock loaded once above.
    auto entry = [&](const std::string& mg, bool viewOnly) {
      const double q = stock.In(mg);
      w.Open();
      // The external stock row is attached only to the first object written, whichever list it
      // comes from. With both warehouse lists empty, the array is empty and no external stock is
      // sent.
      if (first) {
        first = false;
        // A cached statement, so the value is bound again on each use; only the first matching row
        // is read.
        SqliteStatement ext = call.db.Cached("SELECT magazyn, czas, ilosc FROM external_stock WHERE numer = ?");
        ext.Bind(1, product->numer);
        if (ext.Step()) {
          const std::string where = ext.Text(0);
          w.Key("externalStockInfo").Open();
          w.Key("deliveryTimeShow").String(ext.Text(1));
          w.Key("quantityShow").String(QuantityShow(ext.Double(2), c.stany));
          // An empty warehouse name is sent as the literal text "{}".
          w.Key("warehouseShow").String(where.empty() ? "{}" : where);
          w.Close();
        }
      }
      w.Key("priceExclTax").Number(ownNet).Key("priceInclTax").Number(ownGross);
      // Floored rather than rounded: 7.6 becomes 7 and -0.5 becomes -1, while quantityShow below
      // gets the unrounded value.
      w.Key("quantity").Integer(static_cast<long long>(std::floor(q)));
      w.Key("quantityMultiplier").Integer(product->krotnosc);
      w.Key("quantityShow").String(QuantityShow(q, c.stany));
      w.Key("viewOnly").String(viewOnly ? "1" : "0");
      w.Key("warehouseId").String(mg);
      w.Close();
    };
    // Orderable warehouses come first with viewOnly "0", then the view-only ones with "1".
    for (const auto& mg : c.mglist) entry(mg, false);
    for (const auto& mg : c.viewOnly) entry(mg, true);
    w.CloseArray().Close();
    w.Key("symbol").String(product->symbol);
    w.Key("tax").String(std::to_string(product->vat));
    w.Key("unit").String(product->jm);
  }
  w.Close().Close().Close();
  if (!product) w.Key("komunikat").String("Nieznany towar.");
  w.Key("sessionId").String(session);
  w.Close();
  return w.Take();
}

nlohmann::json OrderServer::StockEverywhere(const Call& call) {
  // The wholesaler's other warehouses are shown only to accounts with the all-warehouses view.
  if (!call.customer->allmg) return Refusal("DOS", "Widok wszystkich magazynów jest niedostępny dla tego konta.");
  auto product = LoadProduct(call.db, Trim(MemberText(call.dane, "uni")));
  if (!product) return Refusal("DOS", "Nieznany towar.");
  // The LEFT JOIN lists every warehouse, sorted by symbol, even one with no stock row for the
  // product; that warehouse shows quantity 0.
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
  // Replacement links work in both directions. UNION drops duplicate ids, and ORDER BY 1 sorts the
  // result by id.
  SqliteStatement st(call.db,
                     "SELECT id2 FROM replacements WHERE id1 = ?1 UNION SELECT id1 FROM replacements WHERE id2 = ?1 "
                     "ORDER BY 1");
  st.Bind(1, uni);
  nlohmann::json towar = nlohmann::json::array();
  while (st.Step()) {
    auto p = LoadProduct(call.db, st.Text(0));
    // Skips ids that do not load as products, and a link from the product to itself.
    if (!p || p->numer == uni) continue;
    // A price the account does not show is not sent either: the member stays, as 0.
    const double net = c.hideceny ? pricing.CustomerNet(*p) : 0;
    nlohmann::json mg = nlohmann::json::array();
    for (const auto& code : c.mglist)
      mg.push_back({{"symbol", code},
                    {"cena", MoneyText(net)},
                    {"ilosc", QuantityShow(StockIn(call.db, p->numer, code), c.stany)}});
    // With no orderable warehouses, one entry holding only the price still carries "cena".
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
  // Unlike Refusal, this answer also carries "ilosc" 0.
  if (!product) return {{"ISORNOT", false}, {"ilosc", 0}, {"komunikat", "Nieznany towar."}};
  std::vector<std::string> asked = SplitWarehouseList(MemberText(call.dane, "mglist"));
  std::vector<std::string> warehouses;
  // An empty or absent "mglist" means the account's own warehouses. Any warehouse the account
  // cannot order from is dropped, so asking only for such warehouses gives "ilosc" 0 with ISORNOT
  // true.
  for (const auto& mg : asked.empty() ? c.mglist : asked)
    if (c.OrdersFrom(mg)) warehouses.push_back(mg);
  double sum = SumStock(call.db, product->numer, warehouses);
  return {{"ISORNOT", true}, {"ilosc", sum}};
}

}  // namespace zunar::server
