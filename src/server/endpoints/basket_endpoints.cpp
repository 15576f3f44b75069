// The basket: open orders (one per warehouse) and new reservations, their positions, and turning
// a basket document into a reservation. "/LDO/" with "KOSZYK", "/ZAM2/", "/DELPOZ/", "/DELREZ/",
// "/WSTAWOPIS/", "/WSTAWOK2/", "/NFO/".
#include "core/documents/basket_text.h"
#include "server/world/document_numbers.h"
#include "server/world/document_store.h"
#include "server/world/erp_outbox.h"
#include "server/endpoints/order_server.h"
#include "server/world/product_record.h"
#include "server/endpoints/wire_values.h"

#include <algorithm>
#include <cmath>

namespace zunar::server {
namespace {

// Upper bound on one position's quantity. It applies both to the amount sent to "/ZAM2/" and to
// the sum after adding to a position that already exists.
constexpr double kMaxQuantity = 100000;

// Every number reaches the client as a string: quantities go through QuantityText, money through
// MoneyText, and vat through std::to_string.
nlohmann::json BasketPosition(const PositionRow& p) {
  return {{"unitow", p.unitow},           {"symbol", p.symbol},
          {"ilosc", QuantityText(p.ilosc)}, {"iloscbl", QuantityText(p.iloscbl)},
          {"netto", MoneyText(p.netto)},  {"brutto", MoneyText(p.brutto)},
          {"vat", std::to_string(p.vat)}, {"typdok", p.typdok}};
}

// The customer's open basket document with this key, or nullopt.
std::optional<DocumentRow> BasketDocument(SqliteDb& db, const std::string& klient, const std::string& unidok) {
  auto doc = FindDocument(db, klient, unidok);
  // A document that exists but fails InBasket counts as not found. DELPOZ, DELREZ, WSTAWOPIS,
  // WSTAWOK2 and NFO all look documents up here, so they can only act on basket documents.
  if (!doc || !doc->InBasket()) return std::nullopt;
  return doc;
}

// The checks run in order: own stock alone covers the order, then own plus external stock covers
// it, then some own stock exists, else none. Example: ordered 10 with 4 in stock and 8 external
// gives the second text; with 3 external it gives the third.
std::string AvailabilityText(double ordered, double inStock, double external) {
  if (inStock >= ordered) return "dostępny od ręki";
  if (inStock + external >= ordered) return "dostawa w ciągu 48 godzin";
  if (inStock > 0) return "częściowo dostępny, reszta do 7 dni";
  return "brak, dostawa do 7 dni";
}

// Only the first matching row is read. A product with no external_stock row counts as 0, so it
// never raises the availability text.
double ExternalStock(SqliteDb& db, const std::string& numer) {
  SqliteStatement st(db, "SELECT ilosc FROM external_stock WHERE numer = ?");
  st.Bind(1, numer);
  return st.Step() ? st.Double(0) : 0.0;
}

}  // namespace

// Lists every basket document of the customer with all of its positions. DocumentList calls it for
// "/LDO/" when the id is "KOSZYK".
nlohmann::json OrderServer::Basket(const Call& call) {
  nlohmann::json docs = nlohmann::json::array();
  for (const auto& d : ListBasket(call.db, call.customer->klient)) {
    nlohmann::json pozycja = nlohmann::json::array();
    for (const auto& p : LoadPositions(call.db, d.unidok)) pozycja.push_back(BasketPosition(p));
    docs.push_back({{"magazyn", d.mg},
                    {"numer", d.numer},
                    {"unidok", d.unidok},
                    {"komentarz", d.komentarz},
                    {"opis", d.opis},
                    {"pozycja", pozycja}});
  }
  return {{"LDO", true}, {"dokument", docs}};
}

// Adds a product to a basket document. The checks run in this order: product, warehouse, quantity
// range, decimal places, multiple, typdok. Then it finds or creates the document and merges or
// inserts the position. Every refusal carries the session from OrderSession.
nlohmann::json OrderServer::Order(const Call& call) {
  const CustomerAccount& c = *call.customer;
  // The session is worked out before any validation, so refusals return it too.
  std::string session = OrderSession(c.klient, MemberText(call.dane, "sessionId"));
  auto refuse = [&](const std::string& why) {
    nlohmann::json a = Refusal("ZAM2", why);
    a["sessionId"] = session;
    return a;
  };
  auto towary = call.dane.find("towary");
  if (towary == call.dane.end() || !towary->is_object()) return refuse("Brak towaru w zamówieniu.");
  auto product = LoadProduct(call.db, Trim(MemberText(*towary, "uni")));
  if (!product) return refuse("Nieznany towar.");
  std::string mg = Trim(MemberText(call.dane, "mg"));
  if (!c.OrdersFrom(mg)) return refuse("Magazyn " + mg + " nie jest dostępny dla klienta.");
  auto ilosc = MemberNumber(*towary, "ilosc");
  // A missing, zero or negative quantity, or one above kMaxQuantity, is refused.
  if (!ilosc || *ilosc <= 0 || *ilosc > kMaxQuantity) return refuse("Nieprawidłowa ilość.");
  // scale = 10^ildec turns the quantity into whole smallest steps. Example: ildec 2 and ilosc 1.25
  // give 125.0, which passes. Ilosc 1.255 gives 125.5, which is off its rounding by 0.5 (more than
  // 1e-6), so it is refused.
  double scale = std::pow(10.0, product->ildec);
  if (std::fabs(std::round(*ilosc * scale) - *ilosc * scale) > 1e-6)
    return refuse("Nieprawidłowa ilość: towar sprzedawany jest z dokładnością do " +
                  std::to_string(product->ildec) + " miejsc po przecinku.");
  // The multiple is checked in scaled units and only when krotnosc > 1. Example: ildec 0, krotnosc
  // 5, ilosc 12 gives fmod(12, 5) = 2, so it is refused; ilosc 15 passes.
  if (product->krotnosc > 1 &&
      std::fmod(std::round(*ilosc * scale), product->krotnosc * scale) != 0)
    return refuse("Zmień ilość na wielokrotność " + std::to_string(product->krotnosc));
  std::string typdok = Trim(MemberText(*towary, "typdok"));
  // Accounts without zamRodzDok, and requests with an empty typdok, always use "0". Otherwise only
  // "0", "1" and "2" are accepted.
  if (!c.zamRodzDok || typdok.empty()) typdok = "0";
  if (typdok != "0" && typdok != "1" && typdok != "2") return refuse("Nieznany rodzaj dokumentu.");
  // With "new" equal to "1", a fresh reservation basket is created instead of appending to the
  // open order for this warehouse.
  bool isNew = MemberText(call.dane, "new") == "1";

  // The net and gross prices are computed once from the customer's pricing and the EUR rate. A
  // merged position gets these current prices as well.
  CustomerPricing pricing(c, EurRate(call.db));
  double netto = pricing.CustomerNet(*product);
  double brutto = Gross(netto, product->vat);
  std::string today = DateText();

  // Commit is reached only on success. The refusal for an oversized sum returns before it.
  SqliteTransaction tx(call.db);
  std::optional<DocumentRow> doc;
  if (!isNew) {
    // Picks the open basket order of this customer and warehouse with the lowest unidok. The value
    // is compared as an integer, so "9" comes before "10".
    SqliteStatement find(call.db,
                         "SELECT unidok FROM documents WHERE klient = ? AND rodzaj = ? AND mg = ? "
                         "ORDER BY CAST(unidok AS INTEGER) LIMIT 1");
    find.Bind(1, c.klient).Bind(2, kBasketOrder).Bind(3, mg);
    if (find.Step()) doc = FindDocument(call.db, c.klient, find.Text(0));
  }
  // Reached with no open order found, or when "new" was asked for. Reservation baskets take the
  // kom text cut to 340; orders get an empty opis.
  if (!doc) {
    DocumentRow d;
    d.unidok = NextUnidok(call.db);
    d.klient = c.klient;
    d.rodzaj = isNew ? kBasketReservation : kBasketOrder;
    d.mg = mg;
    d.numer = NextDocumentNumber(call.db, isNew ? "RZN" : "ZAM", today);
    d.data = today;
    d.waluta = pricing.Currency();
    d.opis = isNew ? CutUtf8(MemberText(call.dane, "kom"), 340) : "";
    d.ok = "0";
    InsertDocument(call.db, d);
    doc = d;
  }
  // iloscbl = min(ordered, max(stock, 0)). Example: stock 3 with total 5 gives 3; stock -2 gives
  // 0.
  double stock = StockIn(call.db, product->numer, mg);
  // Positions merge only when both product and typdok match. The same product with another typdok
  // becomes a separate position.
  SqliteStatement existing(call.db,
                           "SELECT id, ilosc FROM positions WHERE unidok = ? AND unitow = ? AND typdok = ?");
  existing.Bind(1, doc->unidok).Bind(2, product->numer).Bind(3, typdok);
  if (existing.Step()) {
    // The merged sum is checked again. For example, 60000 held plus 50000 sent is refused, though
    // each amount alone passes.
    double total = existing.Double(1) + *ilosc;
    if (total > kMaxQuantity) return refuse("Nieprawidłowa ilość.");
    SqliteStatement upd(call.db, "UPDATE positions SET ilosc = ?, iloscbl = ?, netto = ?, brutto = ? WHERE id = ?");
    upd.Bind(1, total).Bind(2, std::min(total, std::max(stock, 0.0))).Bind(3, netto).Bind(4, brutto);
    upd.Bind(5, existing.Int(0));
    upd.Run();
  } else {
    PositionRow p;
    p.unidok = doc->unidok;
    p.unitow = product->numer;
    p.symbol = product->symbol;
    p.nazwa = product->nazwa;
    p.ilosc = *ilosc;
    p.iloscbl = std::min(*ilosc, std::max(stock, 0.0));
    p.netto = netto;
    p.brutto = brutto;
    p.vat = product->vat;
    p.typdok = typdok;
    InsertPosition(call.db, p);
  }
  tx.Commit();
  return {{"ZAM2", true},
          {"sessionId", session},
          {"unidok", doc->unidok},
          {"numer", doc->numer},
          {"komunikat", "Towar dodano do zamówienia " + doc->numer + "."}};
}

// Works on the first position (lowest id) that matches the product and the trimmed typdok, within
// the customer's basket document.
nlohmann::json OrderServer::DeletePosition(const Call& call) {
  const std::string klient = call.customer->klient;
  auto doc = BasketDocument(call.db, klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) return Refusal("DELPOZ", "Nie znaleziono zamówienia.");
  auto towary = call.dane.find("towary");
  if (towary == call.dane.end() || !towary->is_object()) return Refusal("DELPOZ", "Brak pozycji.");
  std::string uni = Trim(MemberText(*towary, "uni"));
  std::string typdok = Trim(MemberText(*towary, "typdok"));
  SqliteTransaction tx(call.db);
  SqliteStatement find(call.db,
                       "SELECT id, ilosc FROM positions WHERE unidok = ? AND unitow = ? AND trim(typdok) = ? "
                       "ORDER BY id LIMIT 1");
  find.Bind(1, doc->unidok).Bind(2, uni).Bind(3, typdok);
  if (!find.Step()) return Refusal("DELPOZ", "Nie znaleziono pozycji zamówienia.");
  int64_t id = find.Int(0);
  double have = find.Double(1);
  auto ilosc = MemberNumber(*towary, "ilosc");
  // A quantity strictly between 0 and the held amount reduces the position. A missing,
  // non-positive, equal or larger quantity deletes it. Example: with 10 held and 4 sent, 6 remain
  // and iloscbl is capped at 6.
  if (ilosc && *ilosc > 0 && *ilosc < have) {
    // Part of the quantity: the position keeps the rest.
    SqliteStatement upd(call.db, "UPDATE positions SET ilosc = ?, iloscbl = min(iloscbl, ?) WHERE id = ?");
    upd.Bind(1, have - *ilosc).Bind(2, have - *ilosc).Bind(3, id);
    upd.Run();
  } else {
    SqliteStatement del(call.db, "DELETE FROM positions WHERE id = ?");
    del.Bind(1, id);
    del.Run();
  }
  // A basket document without positions is no document.
  SqliteStatement empty(call.db,
                        "DELETE FROM documents WHERE unidok = ? AND NOT EXISTS "
                        "(SELECT 1 FROM positions WHERE positions.unidok = documents.unidok)");
  // This runs in the same transaction, so removing the last position and removing its document
  // commit together.
  empty.Bind(1, doc->unidok);
  empty.Run();
  tx.Commit();
  // The answer reports status 1 for uni whether part or all of the position went.
  return {{"DELPOZ", true}, {"towar", nlohmann::json::array({{{"uni", uni}, {"status", 1}}})}};
}

nlohmann::json OrderServer::DeleteDocument(const Call& call) {
  auto doc = BasketDocument(call.db, call.customer->klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) return Refusal("DELREZ", "Nie znaleziono zamówienia.");
  // Only the documents row is deleted, keyed by unidok. BasketDocument has already limited this to
  // the caller's basket.
  SqliteStatement del(call.db, "DELETE FROM documents WHERE unidok = ?");
  del.Bind(1, doc->unidok);
  del.Run();
  return {{"DELREZ", true}};
}

nlohmann::json OrderServer::DescribeDocument(const Call& call) {
  auto doc = BasketDocument(call.db, call.customer->klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) return Refusal("WSTAWOPIS", "Nie znaleziono zamówienia.");
  // The client sends each text's UTF-8 bytes as characters of Windows-1250.
  const auto opis = documents::UndoServerUtf8Encoding(MemberText(call.dane, "opis"));
  const auto komentarz = documents::UndoServerUtf8Encoding(MemberText(call.dane, "komentarz"));
  // If either text fails to decode, neither one is stored.
  if (!opis || !komentarz) return Refusal("WSTAWOPIS", "Nieprawidłowy zapis opisu lub komentarza.");
  SqliteStatement upd(call.db, "UPDATE documents SET opis = ?, komentarz = ? WHERE unidok = ?");
  upd.Bind(1, CutUtf8(*opis, 340));
  upd.Bind(2, CutUtf8(*komentarz, 40));
  upd.Bind(3, doc->unidok);
  upd.Run();
  return {{"WSTAWOPIS", true}};
}

// Turns a basket document into a reservation. Inside one transaction it takes a new number from
// the "RZ" series for today, sets ok to '1' and notes the unidok for the ERP outbox, so all three
// commit together.
nlohmann::json OrderServer::ConfirmDocument(const Call& call) {
  const std::string klient = call.customer->klient;
  std::string session = OrderSession(klient, MemberText(call.dane, "sessionId"));
  SqliteTransaction tx(call.db);
  auto doc = BasketDocument(call.db, klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) {
    nlohmann::json a = Refusal("WSTAWOK2", "Nie znaleziono zamówienia.");
    a["sessionId"] = session;
    return a;
  }
  std::string today = DateText();
  std::string numer = NextDocumentNumber(call.db, "RZ", today);
  SqliteStatement upd(call.db, "UPDATE documents SET rodzaj = ?, numer = ?, data = ?, ok = '1' WHERE unidok = ?");
  upd.Bind(1, kReservation).Bind(2, numer).Bind(3, today).Bind(4, doc->unidok);
  upd.Run();
  NoteForErp(call.db, kOutboxOrder, doc->unidok);
  tx.Commit();
  return {{"WSTAWOK2", true},
          {"sessionId", session},
          {"numer", numer},
          {"komunikat", "Zamówienie przekazano do realizacji jako rezerwację " + numer + "."}};
}

nlohmann::json OrderServer::Availability(const Call& call) {
  const std::string klient = call.customer->klient;
  std::string session = OrderSession(klient, MemberText(call.dane, "sessionId"));
  auto doc = BasketDocument(call.db, klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) {
    nlohmann::json a = Refusal("NFO", "Nie znaleziono zamówienia.");
    a["sessionId"] = session;
    return a;
  }
  nlohmann::json items = nlohmann::json::array();
  for (const auto& p : LoadPositions(call.db, doc->unidok)) {
    auto product = LoadProduct(call.db, p.unitow);
    // Stock is read in the document's warehouse. A position whose product no longer loads falls
    // back to the unit "szt".
    double stock = StockIn(call.db, p.unitow, doc->mg);
    items.push_back({{"productReference", p.symbol},
                     {"productName", p.nazwa},
                     {"quantity", QuantityText(p.ilosc)},
                     {"quantityInStock", QuantityText(stock)},
                     {"unit", product ? product->jm : std::string("szt")},
                     {"stockInfo", AvailabilityText(p.ilosc, stock, ExternalStock(call.db, p.unitow))}});
  }
  // A single item is sent as an object, not as a one-element array. With no positions, an empty
  // array goes out with itemsCount 0.
  nlohmann::json item = items.size() == 1 ? items[0] : items;
  return {{"NFO", true},
          {"sessionId", session},
          {"getOrderStockInfoResponse",
           {{"itemsCount", items.size()}, {"items", {{"item", item}}}}}};
}

}  // namespace zunar::server
