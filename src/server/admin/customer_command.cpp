#include "server/admin/customer_command.h"

#include "server/admin/command_line.h"
#include "server/endpoints/wire_values.h"
#include "server/world/customer_account.h"
#include "server/world/password_digest.h"
#include "server/world/world_secrets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace zunar::server {
namespace {

namespace fs = std::filesystem;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int Usage() {
  std::cerr
      << "usage:\n"
         "  zunar-server customer add DIR NUMBER --nazwa NAME --mglist WH[,WH...] [SWITCHES] [--generate-password]\n"
         "  zunar-server customer set DIR NUMBER SWITCHES\n"
         "  zunar-server customer passwd DIR NUMBER [--generate-password]\n"
         "  zunar-server customer block|unblock|show DIR NUMBER\n"
         "  zunar-server customer list DIR\n"
         "SWITCHES (as the account answer names them):\n"
         "  --nazwa TEXT --nazwa2 TEXT --mglist WH[,WH...] --viewonly WH[,WH...] --md WH --stany N\n"
         "  --tecdoc B --gtowarowe N --elfvD B --allmg B --czyceny B --hideceny B --jezyki B --opony B\n"
         "  --waluta CUR --zam_rodz_dok B --DispGr2 N --DispGr3 N --TermDispSymbA N --rabat PERCENT --opis TEXT\n"
         "  (B is true or false)\n"
         "The password is read from standard input unless --generate-password prints a new one.\n";
  return 2;
}

bool Flag(const std::string& name, const std::string& text) {
  if (text == "true" || text == "1" || text == "yes") return true;
  if (text == "false" || text == "0" || text == "no") return false;
  throw UsageError("--" + name + " takes true or false, not " + text);
}

int Whole(const std::string& name, const std::string& text, int low, int high) {
  auto n = Number<int>(text);
  if (!n || *n < low || *n > high)
    throw UsageError("--" + name + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  return *n;
}

std::vector<std::string> Warehouses(const std::string& name, const std::string& text) {
  std::vector<std::string> list = SplitWarehouseList(text);
  for (const auto& w : list) {
    if (w.empty() || w.size() > 10 || !std::all_of(w.begin(), w.end(), [](unsigned char c) { return std::isalnum(c); }))
      throw UsageError("--" + name + " takes warehouse codes separated by commas, not " + text);
  }
  return list;
}

struct Switch {
  const char* name;
  std::function<void(CustomerAccount&, const std::string&)> apply;
  std::function<std::string(const CustomerAccount&)> show;
};

std::string Join(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : ",") + s;
  return out;
}

std::string Bool(bool b) { return b ? "true" : "false"; }

const std::vector<Switch>& Switches() {
  using C = CustomerAccount;
  static const std::vector<Switch> kSwitches = {
      {"nazwa", [](C& c, const std::string& v) { c.nazwa = v; }, [](const C& c) { return c.nazwa; }},
      {"nazwa2", [](C& c, const std::string& v) { c.nazwa2 = v; }, [](const C& c) { return c.nazwa2; }},
      {"mglist",
       [](C& c, const std::string& v) {
         c.mglist = Warehouses("mglist", v);
         if (c.mglist.empty()) throw UsageError("--mglist names at least one warehouse");
       },
       [](const C& c) { return Join(c.mglist); }},
      {"viewonly", [](C& c, const std::string& v) { c.viewOnly = Warehouses("viewonly", v); },
       [](const C& c) { return Join(c.viewOnly); }},
      {"md", [](C& c, const std::string& v) { c.md = v; }, [](const C& c) { return c.md; }},
      {"stany", [](C& c, const std::string& v) { c.stany = Whole("stany", v, 0, 99); },
       [](const C& c) { return std::to_string(c.stany); }},
      {"tecdoc", [](C& c, const std::string& v) { c.tecdoc = Flag("tecdoc", v); }, [](const C& c) { return Bool(c.tecdoc); }},
      {"gtowarowe", [](C& c, const std::string& v) { c.gtowarowe = Whole("gtowarowe", v, 0, 99); },
       [](const C& c) { return std::to_string(c.gtowarowe); }},
      {"elfvD", [](C& c, const std::string& v) { c.elfvD = Flag("elfvD", v); }, [](const C& c) { return Bool(c.elfvD); }},
      {"allmg", [](C& c, const std::string& v) { c.allmg = Flag("allmg", v); }, [](const C& c) { return Bool(c.allmg); }},
      {"czyceny", [](C& c, const std::string& v) { c.czyceny = Flag("czyceny", v); },
       [](const C& c) { return Bool(c.czyceny); }},
      {"hideceny", [](C& c, const std::string& v) { c.hideceny = Flag("hideceny", v); },
       [](const C& c) { return Bool(c.hideceny); }},
      {"jezyki", [](C& c, const std::string& v) { c.jezyki = Flag("jezyki", v); }, [](const C& c) { return Bool(c.jezyki); }},
      {"opony", [](C& c, const std::string& v) { c.opony = Flag("opony", v); }, [](const C& c) { return Bool(c.opony); }},
      {"waluta",
       [](C& c, const std::string& v) {
         if (v.size() != 3 || !std::all_of(v.begin(), v.end(), [](unsigned char ch) { return std::isupper(ch); }))
           throw UsageError("--waluta takes a currency code such as PLN or EUR, not " + v);
         c.waluta = v;
       },
       [](const C& c) { return c.waluta; }},
      {"zam_rodz_dok", [](C& c, const std::string& v) { c.zamRodzDok = Flag("zam_rodz_dok", v); },
       [](const C& c) { return Bool(c.zamRodzDok); }},
      {"DispGr2", [](C& c, const std::string& v) { c.dispGr2 = Whole("DispGr2", v, 0, 99); },
       [](const C& c) { return std::to_string(c.dispGr2); }},
      {"DispGr3", [](C& c, const std::string& v) { c.dispGr3 = Whole("DispGr3", v, 0, 99); },
       [](const C& c) { return std::to_string(c.dispGr3); }},
      {"TermDispSymbA", [](C& c, const std::string& v) { c.termDispSymbA = Whole("TermDispSymbA", v, 0, 99); },
       [](const C& c) { return std::to_string(c.termDispSymbA); }},
      {"rabat",
       [](C& c, const std::string& v) {
         auto r = Number<double>(v);
         if (!r || *r < 0 || *r > 100) throw UsageError("--rabat takes a percentage from 0 to 100, not " + v);
         c.rabat = *r;
       },
       [](const C& c) {
         std::ostringstream out;
         out << c.rabat;
         return out.str();
       }},
      {"opis", [](C& c, const std::string& v) { c.opis = v; }, [](const C& c) { return c.opis; }},
  };
  return kSwitches;
}

std::vector<std::string> SwitchNames() {
  std::vector<std::string> names;
  for (const auto& s : Switches()) names.push_back(s.name);
  return names;
}

// Applies the switches given; true when any was.
bool ApplySwitches(CustomerAccount& c, const Arguments& a) {
  bool any = false;
  // "md" after "mglist", so that it is checked against the new list.
  for (const auto& s : Switches()) {
    if (!a.Has(s.name)) continue;
    s.apply(c, a.Option(s.name));
    any = true;
  }
  if (c.md.empty() || !c.OrdersFrom(c.md)) {
    if (a.Has("md")) throw UsageError("--md must be one of the warehouses of --mglist (" + Join(c.mglist) + ")");
    c.md = c.mglist.empty() ? std::string() : c.mglist.front();
  }
  return any;
}

void CheckNumber(const std::string& klient) {
  if (klient.empty() || klient.size() > 20 ||
      !std::all_of(klient.begin(), klient.end(), [](unsigned char ch) { return std::isdigit(ch); }))
    throw UsageError("a customer number is digits only (the login window takes digits), not \"" + klient + "\"");
}

// The login window upper-cases what the customer types and sends the Windows-1250 bytes.
void CheckPassword(const std::string& password) {
  if (password.empty()) throw UsageError("the password is empty");
  if (password.size() > 64) throw UsageError("the password is longer than 64 characters");
  if (!PasswordDigest(password)) throw UsageError("the password has characters the client cannot send (Windows-1250)");
  for (unsigned char ch : password)
    if (std::islower(ch))
      throw UsageError("the password has lower-case letters, which the login window cannot type (it types upper case)");
}

// The new password: generated and printed once, or read from standard input.
std::string NewPassword(const Arguments& a, const std::string& klient) {
  if (a.Has("generate-password")) {
    const std::string password = RandomText(12, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
    std::cout << "password of customer " << klient << ": " << password << "\n"
              << "(shown this once; the world keeps only its hash)\n";
    return password;
  }
  auto line = ReadSecretLine("password of customer " + klient + ": ");
  if (!line || line->empty())
    throw UsageError("no password on standard input (give one line, or use --generate-password)");
  CheckPassword(*line);
  return *line;
}

void SetPassword(CustomerAccount& c, const std::string& password) {
  c.passHash = HashClientDigest(*PasswordDigest(password));
}

// Warehouse codes the offer does not know yet are allowed (customers may come before the offer),
// but said.
void WarnUnknownWarehouses(SqliteDb& db, const CustomerAccount& c) {
  std::set<std::string> known;
  SqliteStatement st(db, "SELECT sym FROM warehouses");
  while (st.Step()) known.insert(st.Text(0));
  if (known.empty()) return;
  for (const auto& list : {c.mglist, c.viewOnly})
    for (const auto& w : list)
      if (!known.count(w)) std::cerr << "customer: warning: the offer has no warehouse " << w << "\n";
}

fs::path WorldFile(const std::string& dir) {
  fs::path db = fs::path(dir) / "world.db3";
  if (!fs::is_regular_file(db)) throw std::runtime_error(dir + " holds no world (run `zunar-server init`)");
  return db;
}

CustomerAccount Existing(SqliteDb& db, const std::string& klient) {
  auto c = LoadCustomer(db, klient);
  if (!c) throw std::runtime_error("no customer " + klient);
  return *c;
}

void Show(const CustomerAccount& c) {
  std::cout << "klient " << c.klient << "\n" << "status " << (c.aktywny ? "active" : "blocked") << "\n";
  for (const auto& s : Switches()) std::cout << s.name << " " << s.show(c) << "\n";
}

int Run(const std::string& verb, const Arguments& a) {
  const bool listing = verb == "list";
  if (a.positional.size() != (listing ? 1u : 2u)) return Usage();
  SqliteDb db(WorldFile(a.positional[0]), SqliteDb::Mode::kShared);
  if (listing) {
    for (const auto& c : LoadCustomers(db))
      std::cout << c.klient << "\t" << (c.aktywny ? "active" : "blocked") << "\t" << c.MglistText() << "\t" << c.nazwa
                << "\n";
    return 0;
  }
  const std::string klient = a.positional[1];
  CheckNumber(klient);
  if (verb == "show") {
    Show(Existing(db, klient));
    return 0;
  }
  CustomerAccount c;
  if (verb == "add") {
    if (LoadCustomer(db, klient)) throw std::runtime_error("customer " + klient + " exists (change it with `customer set`)");
    if (!a.Has("nazwa") || !a.Has("mglist")) throw UsageError("a new customer needs --nazwa and --mglist");
    c.klient = klient;
    ApplySwitches(c, a);
    SetPassword(c, NewPassword(a, klient));
  } else {
    c = Existing(db, klient);
    if (verb == "set") {
      if (!ApplySwitches(c, a)) throw UsageError("nothing to set: give the switches to change");
    } else if (verb == "passwd") {
      SetPassword(c, NewPassword(a, klient));
    } else if (verb == "block" || verb == "unblock") {
      c.aktywny = verb == "unblock";
    } else {
      return Usage();
    }
  }
  WarnUnknownWarehouses(db, c);
  SqliteTransaction tx(db);
  SaveCustomer(db, c);
  tx.Commit();
  std::cerr << "customer " << klient << ": " << (verb == "add" ? "added" : verb == "passwd" ? "password changed"
                                                  : verb == "block" ? "blocked" : verb == "unblock" ? "unblocked"
                                                                    : "changed")
            << "\n";
  return 0;
}

}  // namespace

int CustomerCommand(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string verb = argv[2];
  static const std::set<std::string> kVerbs = {"add", "set", "passwd", "block", "unblock", "list", "show"};
  if (!kVerbs.count(verb)) return Usage();
  std::vector<std::string> valued;
  if (verb == "add" || verb == "set") valued = SwitchNames();
  std::vector<std::string> flags;
  if (verb == "add" || verb == "passwd") flags = {"generate-password"};
  const Arguments a = ParseArguments(argc, argv, 3, valued, flags);
  if (!a.ok) return Usage();
  try {
    return Run(verb, a);
  } catch (const UsageError& e) {
    std::cerr << "zunar-server customer " << verb << ": " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "zunar-server customer " << verb << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace zunar::server
