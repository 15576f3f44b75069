/*
 * Maps CustomerAccount to one customers row and back. Read, SaveCustomer and both loaders share
 * kColumns, so the column order there fixes every result index and every bind position. Warehouse
 * lists are stored as comma-joined text, and flags are stored as 0 or 1.
 */
#include "server/world/customer_account.h"

#include "server/endpoints/wire_values.h"

#include <algorithm>

namespace zunar::server {
namespace {

// Joins with a bare comma: {"01","02"} gives "01,02", and an empty list gives "".
std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) {
    if (!out.empty()) out += ",";
    out += s;
  }
  return out;
}

constexpr const char* kColumns =
    "klient, pass_hash, nazwa, nazwa2, mglist, viewonly, md, stany, tecdoc, gtowarowe, elfvd, allmg, "
    "czyceny, hideceny, jezyki, opony, waluta, zam_rodz_dok, dispgr2, dispgr3, termdispsymba, rabat, "
    "aktywny, opis";

// Indexes follow kColumns, so a new column must be added there, here, and in SaveCustomer's binds
// and placeholders together.
CustomerAccount Read(const SqliteStatement& st) {
  CustomerAccount c;
  c.klient = st.Text(0);
  c.passHash = st.Text(1);
  c.nazwa = st.Text(2);
  c.nazwa2 = st.Text(3);
  c.mglist = SplitWarehouseList(st.Text(4));
  c.viewOnly = SplitWarehouseList(st.Text(5));
  c.md = st.Text(6);
  c.stany = static_cast<int>(st.Int(7));
  c.tecdoc = st.Int(8) != 0;
  c.gtowarowe = static_cast<int>(st.Int(9));
  c.elfvD = st.Int(10) != 0;
  c.allmg = st.Int(11) != 0;
  c.czyceny = st.Int(12) != 0;
  c.hideceny = st.Int(13) != 0;
  c.jezyki = st.Int(14) != 0;
  c.opony = st.Int(15) != 0;
  c.waluta = st.Text(16);
  c.zamRodzDok = st.Int(17) != 0;
  c.dispGr2 = static_cast<int>(st.Int(18));
  c.dispGr3 = static_cast<int>(st.Int(19));
  c.termDispSymbA = static_cast<int>(st.Int(20));
  c.rabat = st.Double(21);
  c.aktywny = st.Int(22) != 0;
  c.opis = st.Text(23);
  return c;
}

}  // namespace

// Exact string match, so "1" does not match "01".
bool CustomerAccount::OrdersFrom(const std::string& mg) const {
  return std::find(mglist.begin(), mglist.end(), mg) != mglist.end();
}

std::string CustomerAccount::MglistText() const { return Join(mglist); }

std::optional<CustomerAccount> LoadCustomer(SqliteDb& db, const std::string& klient) {
  // Built once, on the first call.
  static const std::string kSelect = std::string("SELECT ") + kColumns + " FROM customers WHERE klient = ?";
  SqliteStatement st = db.Cached(kSelect);
  st.Bind(1, klient);
  if (!st.Step()) return std::nullopt;
  return Read(st);
}

std::vector<CustomerAccount> LoadCustomers(SqliteDb& db) {
  SqliteStatement st(db, std::string("SELECT ") + kColumns + " FROM customers ORDER BY klient");
  std::vector<CustomerAccount> out;
  while (st.Step()) out.push_back(Read(st));
  return out;
}

void SaveCustomer(SqliteDb& db, const CustomerAccount& c) {
  // Twenty-four placeholders for the twenty-four columns; the password field has no column and is
  // never written.
  SqliteStatement st(db, std::string("INSERT OR REPLACE INTO customers(") + kColumns +
                             ") VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  int i = 0;
  // i is pre-incremented, so the first value binds to parameter 1 and each later call takes the
  // next position in kColumns order.
  auto bind = [&](const auto& value) { st.Bind(++i, value); };
  auto flag = [&](bool value) { st.Bind(++i, value ? 1 : 0); };
  bind(c.klient), bind(c.passHash), bind(c.nazwa), bind(c.nazwa2);
  bind(Join(c.mglist)), bind(Join(c.viewOnly)), bind(c.md), bind(c.stany);
  flag(c.tecdoc), bind(c.gtowarowe), flag(c.elfvD), flag(c.allmg), flag(c.czyceny), flag(c.hideceny);
  flag(c.jezyki), flag(c.opony), bind(c.waluta), flag(c.zamRodzDok), bind(c.dispGr2), bind(c.dispGr3);
  bind(c.termDispSymbA), bind(c.rabat), flag(c.aktywny), bind(c.opis);
  st.Run();
}

}  // namespace zunar::server
