// Complaints: the documents that contain a product ("/LISTADOREK/"), filing a complaint about a
// position of such a document ("/DODAJREKLAMACJE/") and the list by state ("/LISTAREKLAMACJI/").
#include "server/world/document_numbers.h"
#include "server/world/document_store.h"
#include "server/world/erp_outbox.h"
#include "server/endpoints/order_server.h"
#include "server/world/product_record.h"
#include "server/endpoints/wire_values.h"

namespace zunar::server {
namespace {

// The form members a complaint keeps for its printout, in the order the client sends them.
constexpr const char* kFormMembers[] = {
    "nrrejestracyjny", "markamodel", "nrsilnika", "vin", "rok", "pojemnosc", "licznikmontaz",
    "licznikmontazdata", "licznikdemontaz", "licznikdemontazdata", "nrseryjny", "opiswady",
    "formazwrotu", "formareklamacji"};

// The complaint states as the list is asked for them and as each complaint names its own.
struct ComplaintGroup {
  // The group name the client sends in "typ" to "/LISTAREKLAMACJI/".
  const char* asked;
  // The value stored in the complaints.typ column and matched by the list query.
  const char* typ;
};
// ListComplaints accepts only these three groups. FileComplaint stores the first group's typ for
// every new complaint.
constexpr ComplaintGroup kGroups[] = {
    {"zgloszone", "zgłoszona"}, {"niezakonczone", "niezakończona"}, {"zakonczone", "zakończona"}};

nlohmann::json Candidate(const DocumentRow& d) {
  return {{"mg", d.mg}, {"dokument", d.numer}, {"data", d.data}, {"unidok", d.unidok}};
}

}  // namespace

// Finds the customer's FAK and ASY documents that hold the product, newest date first, with ties
// broken by unidok as an integer, descending. DISTINCT lists a document once even with several
// matching positions. Each one is re-read through FindDocument, and rows it does not return are
// skipped.
nlohmann::json OrderServer::ComplaintCandidates(const Call& call) {
  std::string towar = Trim(MemberText(call.dane, "towar"));
  SqliteStatement st(call.db,
                     "SELECT DISTINCT d.unidok FROM documents d JOIN positions p ON p.unidok = d.unidok "
                     "WHERE d.klient = ? AND d.rodzaj IN ('FAK', 'ASY') AND p.unitow = ? "
                     "ORDER BY d.data DESC, CAST(d.unidok AS INTEGER) DESC");
  st.Bind(1, call.customer->klient).Bind(2, towar);
  nlohmann::json wynik = nlohmann::json::array();
  while (st.Step()) {
    if (auto d = FindDocument(call.db, call.customer->klient, st.Text(0))) wynik.push_back(Candidate(*d));
  }
  if (wynik.empty()) return Refusal("LISTADOREK", "Brak dokumentów z tym towarem.");
  return {{"LISTADOREK", true}, {"wynik", wynik}};
}

// Failures here still set the flag to true and report status 2 with errkom, unlike Refusal;
// success reports status 1.
nlohmann::json OrderServer::FileComplaint(const Call& call) {
  const CustomerAccount& c = *call.customer;
  auto rejected = [](const std::string& why) {
    return nlohmann::json{{"DODAJREKLAMACJE", true}, {"status", 2}, {"errkom", why}};
  };
  std::string towar = Trim(MemberText(call.dane, "towar"));
  auto product = LoadProduct(call.db, towar);
  if (!product) return rejected("Nieznany towar.");
  auto doc = FindDocument(call.db, c.klient, Trim(MemberText(call.dane, "unidok")));
  // Only the customer's invoices and delivery notes can be complained about.
  if (!doc || (doc->rodzaj != kInvoice && doc->rodzaj != kDeliveryNote))
    return rejected("Nie znaleziono dokumentu zakupu.");
  // Sums the quantities of all positions of this product on the document and keeps the prices of
  // the last such position. Example: positions of 2 and 3 give bought 5, so a claim for 6 is
  // refused.
  double bought = 0, netto = 0, brutto = 0;
  for (const auto& p : LoadPositions(call.db, doc->unidok)) {
    if (p.unitow != towar) continue;
    bought += p.ilosc;
    netto = p.netto;
    brutto = p.brutto;
  }
  if (bought <= 0) return rejected("Towar nie występuje na wskazanym dokumencie.");
  auto ilosc = MemberNumber(call.dane, "ilosc");
  if (!ilosc || *ilosc <= 0) return rejected("Podaj ilość reklamowanego towaru.");
  if (*ilosc > bought)
    return rejected("Ilość reklamowana (" + QuantityText(*ilosc) + ") przekracza ilość zakupioną (" +
                    QuantityText(bought) + ").");
  if (Trim(MemberText(call.dane, "opiswady")).empty()) return rejected("Podaj przyczynę reklamacji.");
  // Both dates are optional, but when given they must pass IsDateText.
  for (const char* date : {"licznikmontazdata", "licznikdemontazdata"}) {
    std::string d = Trim(MemberText(call.dane, date));
    if (!d.empty() && !IsDateText(d)) return rejected("Nieprawidłowa data montażu lub demontażu.");
  }

  nlohmann::json form = nlohmann::json::object();
  // Every form member is stored, each cut to 2000 by CutUtf8, as one JSON text in formularz.
  for (const char* m : kFormMembers) form[m] = CutUtf8(MemberText(call.dane, m), 2000);
  std::string today = DateText();
  SqliteTransaction tx(call.db);
  // The number, the inserted row and the ERP note keyed by LastInsertId all commit together.
  std::string numer = NextDocumentNumber(call.db, "RK", today);
  SqliteStatement ins(call.db,
                      "INSERT INTO complaints(klient, numer, mg, data, towar, symbol, nazwa, ilosc, netto, "
                      "brutto, status, typ, unidok, dokument, formularz) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  ins.Bind(1, c.klient).Bind(2, numer).Bind(3, doc->mg).Bind(4, today).Bind(5, towar);
  ins.Bind(6, product->symbol).Bind(7, product->nazwa).Bind(8, QuantityText(*ilosc)).Bind(9, netto);
  ins.Bind(10, brutto).Bind(11, "Zgłoszona").Bind(12, "zgłoszona").Bind(13, doc->unidok);
  ins.Bind(14, doc->numer).Bind(15, form.dump());
  ins.Run();
  NoteForErp(call.db, kOutboxComplaint, std::to_string(call.db.LastInsertId()));
  tx.Commit();
  return {{"DODAJREKLAMACJE", true}, {"status", 1}, {"numer", numer}, {"errkom", ""}};
}

nlohmann::json OrderServer::ListComplaints(const Call& call) {
  std::string asked = Trim(MemberText(call.dane, "typ"));
  const char* typ = nullptr;
  for (const auto& g : kGroups)
    if (asked == g.asked) typ = g.typ;
  if (!typ) return Refusal("LISTAREKLAMACJI", "Nieznana grupa reklamacji.");
  SqliteStatement st(call.db,
                     "SELECT numer, mg, data, towar, symbol, nazwa, ilosc, netto, brutto, status, typ, unidok, "
                     "dokument, formularz FROM complaints WHERE klient = ? AND typ = ? ORDER BY data DESC, id DESC");
  st.Bind(1, call.customer->klient).Bind(2, typ);
  nlohmann::json list = nlohmann::json::array();
  while (st.Step()) {
    nlohmann::json r = {{"numer", st.Text(0)},  {"mg", st.Text(1)},      {"data", st.Text(2)},
                        {"towar", st.Text(3)},  {"symbol", st.Text(4)},  {"nazwa", st.Text(5)},
                        {"ilosc", st.Text(6)},  {"netto", MoneyText(st.Double(7))},
                        {"brutto", MoneyText(st.Double(8))}, {"status", st.Text(9)},
                        {"typ", st.Text(10)},   {"unidok", st.Text(11)}, {"dokument", st.Text(12)}};
    // Parsing does not throw. A formularz that is not a JSON object adds nothing; otherwise its
    // members are copied flat into the entry.
    nlohmann::json form = nlohmann::json::parse(st.Text(13), nullptr, false);
    if (form.is_object())
      for (auto it = form.begin(); it != form.end(); ++it) r[it.key()] = it.value();
    list.push_back(std::move(r));
  }
  return {{"LISTAREKLAMACJI", true}, {"reklamacja", list}};
}

}  // namespace zunar::server
