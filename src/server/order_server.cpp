#include "server/order_server.h"

#include "server/media/basic_auth.h"
#include "server/password_digest.h"
#include "server/wire_values.h"

#include <httplib.h>

#include <ctime>
#include <iostream>

namespace zunar::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";
constexpr int kSessionIdleSeconds = 8 * 3600;

void SendJson(httplib::Response& res, int status, const nlohmann::json& answer) {
  res.status = status;
  res.set_content(answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), kJson);
}

}  // namespace

nlohmann::json Refusal(const std::string& flag, const std::string& komunikat) {
  return {{flag, false}, {"komunikat", komunikat}};
}

OrderServer::OrderServer(std::filesystem::path worldDir, ServiceAddresses addresses)
    : worldDir_(std::move(worldDir)), addresses_(std::move(addresses)) {}

SqliteDb& OrderServer::Db() const { return SqliteDb::ForThread(DatabaseFile()); }

std::optional<CustomerAccount> OrderServer::CheckCustomer(SqliteDb& db, const std::string& klient,
                                                       const std::string* password) const {
  if (klient.empty() || !password) return std::nullopt;
  auto customer = LoadCustomer(db, klient);
  if (!customer) return std::nullopt;
  auto digest = PasswordDigest(*password);
  if (!digest || !DigestsEqual(*digest, customer->passMd5)) return std::nullopt;
  return customer;
}

std::string OrderServer::Setting(SqliteDb& db, const std::string& key) const {
  SqliteStatement st(db, "SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

std::string OrderServer::PhotoUser() const { return Setting(Db(), "photo_user"); }
std::string OrderServer::PhotoPassword() const { return Setting(Db(), "photo_pass"); }

void OrderServer::PostJson(httplib::Server& server, const std::string& path, const std::string& flag,
                           Credentials credentials, Handler handler) {
  server.Post(path, [this, flag, credentials, handler](const httplib::Request& req,
                                                        httplib::Response& res) {
    try {
      nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
      if (body.is_discarded() || !body.is_object() || !body.contains("dane") ||
          !body["dane"].is_object()) {
        SendJson(res, 400, Refusal(flag, "Nieprawidłowe zapytanie."));
        return;
      }
      const nlohmann::json& dane = body["dane"];
      SqliteDb& db = Db();
      std::optional<CustomerAccount> customer;
      if (credentials != Credentials::kNone) {
        std::string klient = Trim(MemberText(dane, "klient"));
        if (credentials == Credentials::kPassword) {
          auto it = dane.find("pass");
          const std::string* pass = it != dane.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
          customer = CheckCustomer(db, klient, pass);
        } else if (credentials == Credentials::kBasicAuth) {
          // The body names the customer; the header must name the same one with its password.
          auto basic = ParseBasicAuth(req.get_header_value("Authorization"));
          if (basic && Trim(basic->user) == klient) customer = CheckCustomer(db, klient, &basic->password);
          if (!customer) {
            res.set_header("WWW-Authenticate", "Basic realm=\"zunar\", charset=\"UTF-8\"");
            SendJson(res, 401, Refusal(flag, "Nieprawidłowy numer klienta lub hasło."));
            return;
          }
        } else {
          customer = klient.empty() ? std::nullopt : LoadCustomer(db, klient);
          if (customer && !DigestsEqual(MemberText(dane, "pass"), customer->passMd5)) customer.reset();
        }
        if (!customer) {
          SendJson(res, 403, Refusal(flag, "Nieprawidłowy numer klienta lub hasło."));
          return;
        }
        if (!customer->aktywny) {
          SendJson(res, 403, Refusal(flag, "Konto klienta jest zablokowane. Prosimy o kontakt z "
                                           "działem handlowym."));
          return;
        }
      }
      Call call{dane, db, customer ? &*customer : nullptr};
      nlohmann::json answer = handler(call);
      SendJson(res, 200, answer);
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
      SendJson(res, 500, Refusal(flag, "Błąd serwera, spróbuj ponownie później."));
    }
  });
}

std::string OrderServer::OrderSession(SqliteDb& db, const std::string& klient, const std::string& sent) {
  long long now = static_cast<long long>(std::time(nullptr));
  if (!sent.empty()) {
    SqliteStatement upd(db, "UPDATE sessions SET used = ? WHERE id = ? AND klient = ? AND used >= ?");
    upd.Bind(1, static_cast<int64_t>(now)).Bind(2, sent).Bind(3, klient);
    upd.Bind(4, static_cast<int64_t>(now - kSessionIdleSeconds));
    upd.Run();
    if (db.Changes() > 0) return sent;
  }
  // Expired sessions go when new ones are made, so the table stays the size of the active ones.
  SqliteStatement expire(db, "DELETE FROM sessions WHERE used < ?");
  expire.Bind(1, static_cast<int64_t>(now - kSessionIdleSeconds));
  expire.Run();
  std::string id = RandomHex(16);
  SqliteStatement ins(db, "INSERT INTO sessions(id, klient, used) VALUES(?, ?, ?)");
  ins.Bind(1, id).Bind(2, klient).Bind(3, static_cast<int64_t>(now));
  ins.Run();
  return id;
}

void OrderServer::Register(httplib::Server& server) {
  using C = Credentials;
  auto bind = [this](nlohmann::json (OrderServer::*fn)(const Call&)) {
    return [this, fn](const Call& call) { return (this->*fn)(call); };
  };
  PostJson(server, "/ATH/", "ATH", C::kDigest, bind(&OrderServer::Authorise));
  PostJson(server, "/LDO/", "LDO", C::kPassword, bind(&OrderServer::DocumentList));
  PostJson(server, "/LISTPOZ/", "LISTPOZ", C::kPassword, bind(&OrderServer::DocumentPositions));
  PostJson(server, "/ROZ/", "ROZ", C::kPassword, bind(&OrderServer::Settlements));
  PostJson(server, "/DODAJREKLAMACJE/", "DODAJREKLAMACJE", C::kPassword,
           bind(&OrderServer::FileComplaint));
  PostJson(server, "/LISTAREKLAMACJI/", "LISTAREKLAMACJI", C::kPassword,
           bind(&OrderServer::ListComplaints));
  PostJson(server, "/LISTADOREK/", "LISTADOREK", C::kBasicAuth,
           bind(&OrderServer::ComplaintCandidates));
  PostJson(server, "/DELPOZ/", "DELPOZ", C::kPassword, bind(&OrderServer::DeletePosition));
  PostJson(server, "/DELREZ/", "DELREZ", C::kPassword, bind(&OrderServer::DeleteDocument));
  PostJson(server, "/WSTAWOK2/", "WSTAWOK2", C::kPassword, bind(&OrderServer::ConfirmDocument));
  PostJson(server, "/WSTAWOPIS/", "WSTAWOPIS", C::kPassword, bind(&OrderServer::DescribeDocument));
  PostJson(server, "/NFO/", "NFO", C::kPassword, bind(&OrderServer::Availability));
  PostJson(server, "/ZAM2/", "ZAM2", C::kPassword, bind(&OrderServer::Order));
  PostJson(server, "/ISORNOT/", "ISORNOT", C::kBasicAuth, bind(&OrderServer::IsOrNot));
  PostJson(server, "/DOS2/", "DOS2", C::kPassword, bind(&OrderServer::ProductInfo));
  PostJson(server, "/DOS/", "DOS", C::kPassword, bind(&OrderServer::StockEverywhere));
  PostJson(server, "/DOZ/", "DOZ", C::kPassword, bind(&OrderServer::Replacements));
  PostJson(server, "/TREE/", "TREE", C::kNone, bind(&OrderServer::Tree));
  PostJson(server, "/TREEPARTS/", "TREEPARTS", C::kNone, bind(&OrderServer::TreeParts));

  server.Get("/version.json", [this](const httplib::Request&, httplib::Response& res) {
    try {
      SendJson(res, 200, VersionFile());
    } catch (const std::exception& e) {
      std::cerr << "error in /version.json: " << e.what() << std::endl;
      SendJson(res, 500, nlohmann::json::object());
    }
  });
  server.Get(R"(/elfv/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    ElectronicInvoice(req, res);
  });
  RegisterFiles(server);
}

}  // namespace zunar::server
