/*
 * Builds the demo world's nine trade accounts from one fixed login table. Each account starts from
 * common defaults: warehouse lists taken from the world's warehouse codes, stock display 4,
 * discount 12 and a password digest. It then has its own switches turned off. DemoPassword is the
 * only lookup into the table, so an account's plain password and its stored digest come from the
 * same entry.
 */
#include "server/demo/demo_customers.h"

#include "server/world/password_digest.h"

namespace zunar::server {
namespace {

// One row of the login table: a customer number and its plain password, both string literals.
struct DemoLogin {
  const char* klient;
  const char* password;
};
// "ŁĄKA" shows that the digest is taken over the Windows-1250 bytes of the password.
constexpr DemoLogin kLogins[] = {{"100001", "DEMO"},     {"100002", "ŁĄKA"},     {"100003", "BEZCEN"},
                                 {"100004", "BEZOPON"},  {"100005", "BEZJEZYKA"}, {"100006", "JEDENMAG"},
                                 {"100007", "EURO"},     {"100008", "PODSTAWA"}, {"100009", "BLOKADA"}};

}  // namespace

std::string DemoPassword(const std::string& klient) {
  // Linear scan over the table; a number that is not in it falls through to the empty string.
  for (const auto& l : kLogins)
    if (klient == l.klient) return l.password;
  return {};
}

std::vector<CustomerAccount> DemoCustomers(const std::vector<std::string>& warehouses) {
  // The first three warehouses at most are orderable. With codes A..E that is A, B and C; with
  // only A it is just A.
  std::vector<std::string> orderable(warehouses.begin(),
                                     warehouses.begin() + static_cast<long>(std::min<size_t>(3, warehouses.size())));
  std::vector<std::string> viewOnly;
  // Only a fourth warehouse becomes view-only; a fifth and later ones (E above) are on no account.
  if (warehouses.size() > 3) viewOnly.push_back(warehouses[3]);
  const std::string first = warehouses.front();

  std::vector<CustomerAccount> out;
  // Returns a reference into `out` so the caller can switch features off. It stays valid only
  // until the next add, whose push_back may move the vector's elements, so each caller finishes
  // with it before adding again.
  auto add = [&](const char* klient, const char* nazwa, const char* nazwa2, const char* opis) -> CustomerAccount& {
    CustomerAccount c;
    c.klient = klient;
    c.password = DemoPassword(klient);
    // When PasswordDigest yields nothing, the empty string is hashed in its place.
    c.passHash = HashClientDigest(PasswordDigest(c.password).value_or(""));
    c.nazwa = nazwa;
    c.nazwa2 = nazwa2;
    c.mglist = orderable;
    c.viewOnly = viewOnly;
    c.md = first;
    c.stany = 4;
    c.rabat = 12;
    c.opis = opis;
    out.push_back(c);
    return out.back();
  };

  add("100001", "Auto-Serwis Kowalski s.c.", "ul. Warsztatowa 7, 05-800 Pruszków",
      "every feature on: TecDoc, prices, tyres, language menu, e-invoices, document kind, all warehouses");
  add("100002", "Sklep Motoryzacyjny Łąka", "ul. Polna 3, 96-100 Skierniewice",
      "no TecDoc (empty \"tecdoc\": TecDoc menu and button hidden); password with Polish letters")
      .tecdoc = false;
  {
    auto& c = add("100003", "Hurtownia Detaliczna Nowak", "ul. Kolejowa 21, 26-600 Radom",
                  "hidden prices: no catalogue prices (\"czyceny\" false) and no own prices (\"hideceny\" false)");
    c.czyceny = false;
    c.hideceny = false;
  }
  add("100004", "Mechanika Pojazdowa Wiśniewski", "ul. Słoneczna 2, 09-400 Płock",
      "no tyre catalogue (\"opony\" false)")
      .opony = false;
  add("100005", "Serwis Ogumienia Zając", "ul. Leśna 15, 42-200 Częstochowa",
      "no language menu (\"jezyki\" false)")
      .jezyki = false;
  {
    auto& c = add("100006", "Auto-Części Lewandowski", "ul. Główna 40, 87-100 Toruń",
                  "one warehouse, no all-warehouses view, stock shown as >10 (\"stany\" 7)");
    // Narrows the defaults to the first warehouse alone and drops the view-only one.
    c.mglist = {first};
    c.viewOnly.clear();
    c.allmg = false;
    c.stany = 7;
  }
  {
    auto& c = add("100007", "Autohandel Dvořák s.r.o.", "Nádražní 12, 702 00 Ostrava",
                  "prices and documents in EUR, no e-invoices, no document kind, no product-group tree");
    c.waluta = "EUR";
    c.rabat = 8;
    c.elfvD = false;
    c.zamRodzDok = false;
    c.gtowarowe = 1;
  }
  {
    auto& c = add("100008", "Warsztat Podstawowy", "ul. Krótka 1, 00-001 Warszawa",
                  "everything optional off: no TecDoc, no prices, no tyres, no languages, no e-invoices, "
                  "one warehouse, no extra display settings");
    c.tecdoc = c.elfvD = c.allmg = c.czyceny = c.hideceny = c.jezyki = c.opony = c.zamRodzDok = false;
    c.gtowarowe = 1;
    c.dispGr2 = c.dispGr3 = c.termDispSymbA = 0;
    c.mglist = {first};
    c.viewOnly.clear();
    c.stany = 2;
    c.rabat = 0;
  }
  add("100009", "Klient Zablokowany", "ul. Zamknięta 9, 00-009 Warszawa",
      "blocked account: log-in refused with a message")
      .aktywny = false;
  return out;
}

}  // namespace zunar::server
