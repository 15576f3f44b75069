/*
 * Fills the document tables with a seeded, repeatable history for each active demo customer that
 * has at least one orderable warehouse. DemoHistory reads the product numbers and the EUR rate
 * once. ForCustomer then writes invoices, delivery notes, reservations and the open basket through
 * Add, which numbers each document, inserts it and draws its positions. Settlements and complaints
 * are then derived from the invoices just written. Every random choice comes from one generator
 * seeded from the world's seed, so the same seed and offer give the same documents as long as the
 * calls keep this order.
 */
#include "server/demo/demo_documents.h"

#include "server/world/document_numbers.h"
#include "server/world/document_store.h"
#include "server/world/product_record.h"
#include "server/endpoints/wire_values.h"

#include <nlohmann/json.hpp>

#include <random>

namespace zunar::server {
namespace {

class DemoHistory {
 public:
  // The generator's seed is the world's seed xor a fixed constant. Product numbers are read in
  // sorted order so that an index drawn by Pick names the same product on every run.
  DemoHistory(SqliteDb& db, uint64_t seed) : db_(db), rng_(seed ^ 0x5A554E4152ULL), rate_(EurRate(db)) {
    SqliteStatement st(db, "SELECT numer FROM products ORDER BY numer");
    while (st.Step()) numbers_.push_back(st.Text(0));
  }

  void ForCustomer(const CustomerAccount& c) {
    // With no products there is nothing to put on a document, so the customer gets no history at
    // all.
    if (numbers_.empty()) return;
    bool rich = c.klient == "100001";
    // Invoices over the last fourteen months, two or three a month.
    std::vector<DocumentRow> invoices;
    // Forty-two invoices, oldest first. daysAgo is i*10 plus 0..8, so i = 41 gives 410 to 418 days
    // back and i = 0 gives 0 to 8 days back.
    for (int i = 41; i >= 0; --i) {
      int daysAgo = i * 10 + static_cast<int>(Pick(9));
      // Only invoices under a year old can carry an electronic form, and about nine in ten of
      // those do.
      bool elfv = daysAgo < 365 && Pick(10) != 0;
      invoices.push_back(Add(c, kInvoice, "FV", DateText(-daysAgo), Warehouse(c), 1 + Pick(6), elfv, "1"));
    }
    for (int i = 0; i < 6; ++i)
      Add(c, kDeliveryNote, "WZ", DateText(-(i * 30 + static_cast<int>(Pick(20)))), Warehouse(c), 1 + Pick(4), false,
          "1");
    for (int i = 0; i < 4; ++i)
      Add(c, kReservation, "RZ", DateText(-(i * 60 + static_cast<int>(Pick(40)))), Warehouse(c), 1 + Pick(3), false,
          "1");
    // A reservation still waiting for the wholesaler's confirmation: the client does not list it.
    Add(c, kReservation, "RZ", DateText(-2), Warehouse(c), 2, false, "0");

    // The open basket: an order per warehouse and, for the full demo, a new reservation.
    Add(c, kBasketOrder, "ZAM", DateText(), c.mglist.front(), rich ? 3 : 1, false, "0");
    // A second basket order goes to the second orderable warehouse, so the full demo's basket
    // spans two warehouses.
    if (rich && c.mglist.size() > 1) Add(c, kBasketOrder, "ZAM", DateText(), c.mglist[1], 1, false, "0");
    if (rich) {
      auto d = Add(c, kBasketReservation, "RZN", DateText(), c.mglist.front(), 2, false, "0");
      // Add takes no description or comment, so the basket reservation gets them by an update
      // after it is written.
      SqliteStatement upd(db_, "UPDATE documents SET opis = ?, komentarz = ? WHERE unidok = ?");
      upd.Bind(1, "Rezerwacja na przegląd floty").Bind(2, "Odbiór osobisty").Bind(3, d.unidok);
      upd.Run();
    }

    if (rich) Oddities(c);

    Settlements(c, invoices, rich);
    if (rich || c.klient == "100007") Complaints(c, invoices);
  }

 private:
  // Returns 0..n-1 by modulo. For n = 0 it returns 0 without drawing, so later draws are not
  // shifted.
  uint64_t Pick(uint64_t n) { return n ? rng_() % n : 0; }

  // Needs a non-empty mglist; WriteDemoDocuments calls ForCustomer only for such customers.
  std::string Warehouse(const CustomerAccount& c) { return c.mglist[Pick(c.mglist.size())]; }

  // Writes one document and up to `positions` positions, each a randomly drawn product priced by
  // the customer's pricing at the world's EUR rate. It returns the row as inserted, so callers can
  // update it by unidok or read its positions back.
  DocumentRow Add(const CustomerAccount& c, const char* rodzaj, const char* prefix, const std::string& date,
                  const std::string& mg, uint64_t positions, bool elfv, const char* ok) {
    CustomerPricing pricing(c, rate_);
    DocumentRow d;
    d.unidok = NextUnidok(db_);
    d.klient = c.klient;
    d.rodzaj = rodzaj;
    d.mg = mg;
    d.numer = NextDocumentNumber(db_, prefix, date);
    d.data = date;
    d.waluta = pricing.Currency();
    d.ok = ok;
    d.elfv = elfv;
    // Only stored reservations get a delivery comment, and only for about half of them.
    if (d.rodzaj == std::string(kReservation)) d.komentarz = Pick(2) ? "Dostawa kurierem" : "";
    InsertDocument(db_, d);
    bool basket = d.InBasket();
    for (uint64_t i = 0; i < positions; ++i) {
      auto p = LoadProduct(db_, numbers_[Pick(numbers_.size())]);
      // A product number that does not load is skipped, so a document can end up with fewer
      // positions than asked for.
      if (!p) continue;
      PositionRow pos;
      pos.unidok = d.unidok;
      pos.unitow = p->numer;
      pos.symbol = p->symbol;
      pos.nazwa = p->nazwa;
      // The quantity is 1 to 4 times the product's multiple. A multiple of 4 with Pick = 2 gives
      // 12, and a multiple below 1 counts as 1.
      pos.ilosc = static_cast<double>((1 + Pick(4)) * static_cast<uint64_t>(std::max(1, p->krotnosc)));
      // Basket positions book at most what the warehouse holds: ordering 12 with 5 in stock books
      // 5. Documents outside the basket book the full quantity.
      pos.iloscbl = basket ? std::min(pos.ilosc, StockIn(db_, p->numer, mg)) : pos.ilosc;
      pos.netto = pricing.CustomerNet(*p);
      pos.brutto = Gross(pos.netto, p->vat);
      pos.vat = p->vat;
      // Basket and reservation positions carry a document kind: 0 to 2 at random when the account
      // uses document kinds, otherwise 0. All other documents leave it empty.
      pos.typdok = basket || d.rodzaj == std::string(kReservation) ? (c.zamRodzDok ? std::to_string(Pick(3)) : "0")
                                                                   : "";
      InsertPosition(db_, pos);
    }
    return d;
  }

  // Documents older data brings along: a delivery note without a currency (the client shows the
  // account's own) and a reservation of a product the catalogue no longer has (the client shows
  // the server's name for it).
  void Oddities(const CustomerAccount& c) {
    DocumentRow dd = Add(c, kDeliveryNote, "WZ", DateText(-3), c.mglist.front(), 2, false, "1");
    SqliteStatement blank(db_, "UPDATE documents SET waluta = '' WHERE unidok = ?");
    blank.Bind(1, dd.unidok);
    blank.Run();
    DocumentRow rez = Add(c, kReservation, "RZ", DateText(-4), c.mglist.front(), 1, false, "1");
    PositionRow gone;
    gone.unidok = rez.unidok;
    // Written directly rather than through Add, because Add only takes positions from products it
    // can load.
    gone.unitow = "999999";
    gone.symbol = "WYC-001";
    gone.nazwa = "Towar wycofany z oferty";
    gone.ilosc = gone.iloscbl = 1;
    gone.netto = 10.00;
    gone.brutto = 12.30;
    gone.vat = 23;
    gone.typdok = "0";
    InsertPosition(db_, gone);
  }

  void Settlement(const CustomerAccount& c, const std::string& symbol, const std::string& issued, int termDays,
                  double kwota, double dozap, const std::string& waluta) {
    (void)c;
    SqliteStatement ins(db_,
                        "INSERT INTO settlements(klient, doksymbol, data_wystawienia, data_zaplaty, kwota, dozap, "
                        "waluta) VALUES(?,?,?,?,?,?,?)");
    ins.Bind(1, c.klient).Bind(2, symbol).Bind(3, issued).Bind(4, DueDate(issued, termDays));
    ins.Bind(5, RoundMoney(kwota)).Bind(6, RoundMoney(dozap)).Bind(7, waluta);
    ins.Run();
  }

  // Adds termDays to a YYYYMMDD date by letting mktime normalise an overflowing day: 20240120 plus
  // 30 is January 50, printed as 20240219. Setting noon keeps a daylight-saving shift from moving
  // the date.
  static std::string DueDate(const std::string& issued, int termDays) {
    std::tm tm{};
    tm.tm_year = std::stoi(issued.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(issued.substr(4, 2)) - 1;
    tm.tm_mday = std::stoi(issued.substr(6, 2)) + termDays;
    tm.tm_hour = 12;
    std::mktime(&tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
  }

  void Settlements(const CustomerAccount& c, const std::vector<DocumentRow>& invoices, bool rich) {
    // Invoices of the last four months: some paid, some in part, some not at all.
    for (const auto& inv : invoices) {
      // Dates are fixed-width digit strings, so comparing them as text orders them by date. Only
      // invoices from the last 120 days become settlements.
      if (inv.data < DateText(-120)) continue;
      double kwota = Totals(LoadPositions(db_, inv.unidok)).brutto;
      uint64_t state = Pick(3);
      // Pick(3) makes an invoice paid, unpaid or half paid. An invoice of 200.00 leaves 0, 200.00
      // or 100.00 to pay.
      double dozap = state == 0 ? 0 : state == 1 ? kwota : RoundMoney(kwota / 2);
      Settlement(c, inv.numer, inv.data, Pick(2) ? 14 : 30, kwota, dozap, inv.waluta);
    }
    // The second currency is whichever of PLN and EUR the account does not use.
    std::string other = c.waluta == "EUR" ? "PLN" : "EUR";
    // A credit note the customer may set off, and documents in the second currency.
    Settlement(c, "KOR/" + std::to_string(3 + Pick(20)) + "/" + DateText().substr(0, 4), DateText(-20), 14,
               -120.00, -120.00, c.waluta);
    if (rich || c.waluta == "EUR") {
      Settlement(c, "FE/" + std::to_string(10 + Pick(50)) + "/" + DateText().substr(0, 4), DateText(-45), 30,
                 842.37, 842.37, other);
      Settlement(c, "FE/" + std::to_string(61 + Pick(50)) + "/" + DateText().substr(0, 4), DateText(-5), 30,
                 129.90, 64.95, other);
    }
  }

  void Complaints(const CustomerAccount& c, const std::vector<DocumentRow>& invoices) {
    struct State {
      const char* typ;
      const char* status;
    };
    const State states[] = {{"zgłoszona", "Zgłoszona"},
                            {"zgłoszona", "Zgłoszona"},
                            {"niezakończona", "W trakcie rozpatrywania"},
                            {"niezakończona", "Przekazana do producenta"},
                            {"zakończona", "Uznana - towar wymieniony"},
                            {"zakończona", "Odrzucona - ślady niewłaściwego montażu"}};
    const char* models[] = {"Volkswagen Golf IV 1.9 TDI", "Skoda Octavia II 2.0 TDI", "Opel Astra H 1.6",
                            "Ford Focus II 1.8 TDCi", "Toyota Corolla 1.4 VVT-i", "Renault Megane II 1.5 dCi"};
    int i = 0;
    for (const auto& st : states) {
      // One complaint per state, each on the first position of invoice (i*3+1) modulo the invoice
      // count. With 42 invoices these are indices 1, 4, 7, 10, 13 and 16. An invoice without
      // positions leaves i unchanged, so the later states fall on that same invoice.
      const DocumentRow& inv = invoices[static_cast<size_t>(i * 3 + 1) % invoices.size()];
      auto positions = LoadPositions(db_, inv.unidok);
      if (positions.empty()) continue;
      const PositionRow& p = positions.front();
      std::string date = DateText(-(i * 12 + 3));
      nlohmann::json form = {{"nrrejestracyjny", "WPR " + std::to_string(10000 + Pick(89999))},
                             {"markamodel", models[i % 6]},
                             {"nrsilnika", "AXR" + std::to_string(100000 + Pick(899999))},
                             {"vin", "WVWZZZ1JZ" + std::to_string(10000000 + Pick(89999999))},
                             {"rok", std::to_string(2004 + Pick(15))},
                             {"pojemnosc", "1896"},
                             {"licznikmontaz", std::to_string(150000 + Pick(50000))},
                             {"licznikmontazdata", DateText(-(i * 12 + 60))},
                             {"licznikdemontaz", std::to_string(201000 + Pick(9000))},
                             {"licznikdemontazdata", DateText(-(i * 12 + 5))},
                             {"nrseryjny", i % 3 == 2 ? "" : "SN" + std::to_string(100000 + Pick(899999))},
                             {"opiswady", "Nieprawidłowa praca po montażu, stuki przy hamowaniu."},
                             {"formazwrotu", i % 2 ? "notakredytowa" : "wymiana"},
                             {"formareklamacji", i % 2 ? "zezlomowanie" : "odeslanie"}};
      SqliteStatement ins(db_,
                          "INSERT INTO complaints(klient, numer, mg, data, towar, symbol, nazwa, ilosc, netto, brutto, "
                          "status, typ, unidok, dokument, formularz) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
      ins.Bind(1, c.klient).Bind(2, NextDocumentNumber(db_, "RK", date)).Bind(3, inv.mg).Bind(4, date);
      ins.Bind(5, p.unitow).Bind(6, p.symbol).Bind(7, p.nazwa).Bind(8, "1").Bind(9, p.netto).Bind(10, p.brutto);
      ins.Bind(11, st.status).Bind(12, st.typ).Bind(13, inv.unidok).Bind(14, inv.numer).Bind(15, form.dump());
      ins.Run();
      ++i;
    }
  }

  SqliteDb& db_;
  std::mt19937_64 rng_;
  double rate_;
  std::vector<std::string> numbers_;
};

}  // namespace

void WriteDemoDocuments(SqliteDb& db, const std::vector<CustomerAccount>& customers, uint64_t seed) {
  DemoHistory history(db, seed);
  for (const auto& c : customers) {
    // Blocked accounts and accounts without an orderable warehouse get no documents.
    if (c.aktywny && !c.mglist.empty()) history.ForCustomer(c);
  }
}

}  // namespace zunar::server
