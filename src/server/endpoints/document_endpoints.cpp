// Documents of a customer: reservations, delivery notes and invoices ("/LDO/"), their positions
// ("/LISTPOZ/"), open settlements ("/ROZ/") and the electronic invoices ("/elfv/", only to their
// owner, who names itself by HTTP Basic authentication).
#include "server/world/document_store.h"
#include "server/world/invoice_pdf.h"
#include "server/media/basic_auth.h"
#include "server/endpoints/order_server.h"
#include "server/endpoints/wire_values.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>

namespace zunar::server {
namespace {

// Net and gross totals are recomputed from the document's positions through Totals, not read from
// the document row.
nlohmann::json ListEntry(SqliteDb& db, const DocumentRow& d) {
  DocumentTotals t = Totals(LoadPositions(db, d.unidok));
  return {{"magazyn", d.mg},         {"numer", d.numer},         {"data", d.data},
          {"unidok", d.unidok},      {"netto", MoneyText(t.netto)}, {"brutto", MoneyText(t.brutto)},
          {"waluta", d.waluta},      {"komentarz", d.komentarz}, {"opis", d.opis},
          {"ok", d.ok}};
}

}  // namespace

// The id "KOSZYK" is passed to Basket and skips the date checks. The three list ids map to a
// document kind, and both dates must pass IsDateText because no defaults apply here.
nlohmann::json OrderServer::DocumentList(const Call& call) {
  std::string id = Trim(MemberText(call.dane, "id"));
  if (id == "KOSZYK") return Basket(call);
  const char* rodzaj = id == "LISTAREZERWACJI" ? kReservation
                       : id == "LISTAFAKTUR"   ? kInvoice
                       : id == "LISTAASYGNAT"  ? kDeliveryNote
                                               : nullptr;
  if (!rodzaj) return Refusal("LDO", "Nieznany rodzaj listy dokumentów.");
  std::string from = Trim(MemberText(call.dane, "dataod"));
  std::string to = Trim(MemberText(call.dane, "datado"));
  if (!IsDateText(from) || !IsDateText(to)) return Refusal("LDO", "Nieprawidłowy zakres dat.");
  nlohmann::json docs = nlohmann::json::array();
  for (const auto& d : ListDocuments(call.db, call.customer->klient, rodzaj, from, to))
    docs.push_back(ListEntry(call.db, d));
  return {{"LDO", true}, {"dokument", docs}};
}

nlohmann::json OrderServer::DocumentPositions(const Call& call) {
  // This uses FindDocument directly, so positions of any customer document are listed, not only
  // basket ones.
  auto doc = FindDocument(call.db, call.customer->klient, Trim(MemberText(call.dane, "unidok")));
  if (!doc) return Refusal("LISTPOZ", "Nie znaleziono dokumentu.");
  nlohmann::json pozycja = nlohmann::json::array();
  for (const auto& p : LoadPositions(call.db, doc->unidok)) {
    pozycja.push_back({{"unitow", p.unitow},
                       {"symbol", p.symbol},
                       {"nazwa", p.nazwa},
                       {"ilosc", QuantityText(p.ilosc)},
                       {"netto", MoneyText(p.netto)},
                       {"brutto", MoneyText(p.brutto)},
                       {"vat", std::to_string(p.vat)},
                       {"typdok", p.typdok}});
  }
  return {{"LISTPOZ", true}, {"pozycja", pozycja}};
}

nlohmann::json OrderServer::Settlements(const Call& call) {
  std::string from = Trim(MemberText(call.dane, "dataod"));
  std::string to = Trim(MemberText(call.dane, "datado"));
  // Empty bounds widen to the full range. BETWEEN compares the dates as text, so both bounds must
  // share the eight-digit form of the defaults.
  if (from.empty()) from = "19000101";
  if (to.empty()) to = "99991231";
  if (!IsDateText(from) || (!IsDateText(to) && to != "99991231"))
    return Refusal("ROZ", "Nieprawidłowy zakres dat.");
  // Only rows with something still to pay (dozap <> 0) are listed, ordered by payment date.
  SqliteStatement st(call.db,
                     "SELECT data_wystawienia, data_zaplaty, doksymbol, kwota, dozap, waluta FROM settlements "
                     "WHERE klient = ? AND dozap <> 0 AND data_wystawienia BETWEEN ? AND ? "
                     "ORDER BY data_zaplaty, id");
  st.Bind(1, call.customer->klient).Bind(2, from).Bind(3, to);
  nlohmann::json dok = nlohmann::json::array();
  while (st.Step()) {
    dok.push_back({{"data_wystawienia", st.Text(0)},
                   {"data_zaplaty", st.Text(1)},
                   {"doksymbol", st.Text(2)},
                   {"kwota", MoneyText(st.Double(3))},
                   {"dozap", MoneyText(st.Double(4))},
                   {"waluta", st.Text(5)}});
  }
  return {{"ROZ", true}, {"dok", dok}};
}

// Answers GET "/elfv/..." directly, not through Answer. Malformed or unmatched paths get a JSON
// 404, and exceptions get a 500 with "{}".
void OrderServer::ElectronicInvoice(const httplib::Request& req, httplib::Response& res) {
  auto notFound = [&] {
    res.status = 404;
    res.set_content(nlohmann::json{{"komunikat", "Brak postaci elektronicznej."}}.dump(), "application/json");
  };
  try {
    // "/elfv/yyyymmdd/<name>.pdf": the date selects the candidates, the whole path must match.
    const std::string& path = req.path;
    // 16 is the shortest path: "/elfv/" (6) plus 8 date characters plus "/" plus at least one name
    // character.
    if (path.size() < 16 || path.compare(0, 6, "/elfv/") != 0) return notFound();
    std::string date = path.substr(6, 8);
    if (!IsDateText(date) || path[14] != '/') return notFound();
    // Only the invoice's owner, named by Basic authentication, gets it.
    SqliteDb& db = Db();
    auto owner = BasicCustomer(req, res, "");
    // BasicCustomer has already written the 401, 429 or 403 answer.
    if (!owner) return;
    SqliteStatement st(db,
                       "SELECT unidok FROM documents WHERE klient = ? AND rodzaj = ? AND data = ? AND elfv = 1");
    st.Bind(1, owner->klient).Bind(2, kInvoice).Bind(3, date);
    // The candidates are this owner's invoices dated in the path with elfv = 1. The first whose
    // ElectronicInvoicePath equals the whole request path is served.
    while (st.Step()) {
      auto doc = FindDocument(db, owner->klient, st.Text(0));
      if (!doc || ElectronicInvoicePath(*doc) != path) continue;
      // The ERP's own electronic form when it sent one; otherwise one drawn from the positions.
      res.status = 200;
      if (auto imported = ImportedInvoicePdf(db, doc->unidok))
        res.set_content(*imported, "application/pdf");
      else
        res.set_content(InvoicePdf(*doc, LoadPositions(db, doc->unidok), *owner), "application/pdf");
      return;
    }
    notFound();
  } catch (const std::exception& e) {
    std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
    res.status = 500;
    res.set_content("{}", "application/json");
  }
}

}  // namespace zunar::server
