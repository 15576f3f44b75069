/*
 * Wires the customer endpoints into an httplib server and handles each POST the same way. It
 * parses the JSON body, requires an object member "dane", identifies the customer by the route's
 * credential kind, then passes a Call to the handler and sends its JSON. Password checks go
 * through a throttle that can demand a wait before any hash is computed, and unknown numbers go
 * through a verification of their own rather than being refused before any hash. Each thread
 * reaches the world database through its own connection, and the schema is upgraded when the
 * server is built. When minimal_ is set, answers are cut down after the handler runs.
 */
#include "server/endpoints/order_server.h"

#include "server/http/minimal_answers.h"
#include "server/media/basic_auth.h"
#include "server/world/password_digest.h"
#include "server/world/read_snapshot.h"
#include "server/endpoints/wire_values.h"
#include "server/world/world_schema.h"

#include <httplib.h>

#include <ctime>
#include <iostream>

namespace zunar::server {
namespace {

constexpr const char* kJson = "application/json; charset=utf-8";

// Compact dump with invalid UTF-8 replaced rather than thrown, so a bad byte in stored text cannot
// turn an answer into a 500.
std::string JsonText(const nlohmann::json& answer) {
  return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SendJson(httplib::Response& res, int status, const nlohmann::json& answer) {
  res.status = status;
  res.set_content(JsonText(answer), kJson);
}

}  // namespace

// The common failure shape: the endpoint's flag set to false, plus a message.
nlohmann::json Refusal(const std::string& flag, const std::string& komunikat) {
  return {{flag, false}, {"komunikat", komunikat}};
}

// The schema upgrade and file restriction run once, at construction, before Register installs any
// route.
OrderServer::OrderServer(std::filesystem::path worldDir, ServiceAddresses addresses, ThrottleLimits throttle,
                         bool minimal)
    : worldDir_(std::move(worldDir)), addresses_(std::move(addresses)), throttle_(throttle), minimal_(minimal) {
  UpgradeWorldSchema(Db());
  RestrictWorldFiles(DatabaseFile());
}

// Each calling thread gets its own connection from SqliteDb::ForThread, so requests on different
// threads do not share one.
SqliteDb& OrderServer::Db() const { return SqliteDb::ForThread(DatabaseFile()); }

OrderServer::PasswordCheck OrderServer::CheckPassword(const std::optional<CustomerAccount>& customer,
                                                     const std::string& klient,
                                                     const std::optional<std::string>& digest,
                                                     const std::string& address) {
  // Guessing is slowed down before the password is even looked at.
  const std::string counted = customer ? klient : std::string();
  PasswordCheck check;
  check.waitSeconds = throttle_.WaitSeconds(counted, address);
  if (check.waitSeconds > 0) return check;
  // An unknown number costs the same slow hash as a wrong password.
  check.ok = customer && digest ? digests_.Verify(customer->klient, *digest, customer->passHash)
                                : digests_.VerifyNobody(digest.value_or(std::string()));
  if (check.ok)
    throttle_.Succeeded(klient, address);
  else
    throttle_.Failed(counted, address);
  return check;
}

std::string OrderServer::Setting(SqliteDb& db, const std::string& key) const {
  // Uses a cached statement; a missing key gives an empty string.
  SqliteStatement st = db.Cached("SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

std::string OrderServer::PhotoUser() const { return Setting(Db(), "photo_user"); }
std::string OrderServer::PhotoPassword() const { return Setting(Db(), "photo_pass"); }

void OrderServer::PostJson(httplib::Server& server, const std::string& path, const std::string& flag,
                           Credentials credentials, Handler handler) {
  PostJsonText(server, path, flag, credentials,
               [handler = std::move(handler)](const Call& call) { return JsonText(handler(call)); });
}

void OrderServer::PostJsonText(httplib::Server& server, const std::string& path, const std::string& flag,
                               Credentials credentials, TextHandler handler, bool readsOnly) {
  // The minimal rewrite runs after Answer, so it also applies to the 400, 403 and 500 bodies.
  server.Post(path, [this, path, flag, credentials, readsOnly, handler = std::move(handler)](
                        const httplib::Request& req, httplib::Response& res) {
    Answer(req, res, flag, credentials, readsOnly, handler);
    if (minimal_) res.body = MinimalAnswerText(path, res.body);
  });
}

void OrderServer::Answer(const httplib::Request& req, httplib::Response& res, const std::string& flag,
                         Credentials credentials, bool readsOnly, const TextHandler& handler) {
  try {
    // Parsing does not throw. A body that is not an object, or whose "dane" member is missing or
    // not an object, gets a 400.
    nlohmann::json body = nlohmann::json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() || !body.contains("dane") || !body["dane"].is_object()) {
      SendJson(res, 400, Refusal(flag, "Nieprawidłowe zapytanie."));
      return;
    }
    const nlohmann::json& dane = body["dane"];
    SqliteDb& db = Db();
    std::optional<ReadSnapshot> snapshot;
    // For read-only routes, the snapshot is taken before identification and is held until the
    // handler returns.
    if (readsOnly) snapshot.emplace(db);
    // Every endpoint answers only a customer.
    std::optional<CustomerAccount> customer = Identify(dane, credentials, db, flag, req, res);
    // Identify has already written the refusal.
    if (!customer) return;
    Call call{dane, db, &*customer};
    res.status = 200;
    // The status is set to 200 before the handler runs. If the handler throws, the catch replaces
    // it with a 500.
    res.body = handler(call);
    res.set_header("Content-Type", kJson);
  } catch (const std::exception& e) {
    std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
    SendJson(res, 500, Refusal(flag, "Błąd serwera, spróbuj ponownie później."));
  }
}

// Answers 401 with WWW-Authenticate for a missing or bad header or a wrong password, 429 with
// Retry-After while throttled, and 403 for an inactive account. An empty flag produces a body with
// only komunikat, as /elfv/ and Gate use.
std::optional<CustomerAccount> OrderServer::BasicCustomer(const httplib::Request& req, httplib::Response& res,
                                                         const std::string& flag) {
  auto refuse = [&](int status, const std::string& komunikat) -> std::optional<CustomerAccount> {
    nlohmann::json answer = flag.empty() ? nlohmann::json{{"komunikat", komunikat}} : Refusal(flag, komunikat);
    if (status == 401) res.set_header("WWW-Authenticate", "Basic realm=\"zunar\", charset=\"UTF-8\"");
    SendJson(res, status, answer);
    return std::nullopt;
  };
  auto basic = ParseBasicAuth(req.get_header_value("Authorization"));
  if (!basic) return refuse(401, "Nieprawidłowy numer klienta lub hasło.");
  const std::string klient = Trim(basic->user);
  SqliteDb& db = Db();
  std::optional<CustomerAccount> customer = klient.empty() ? std::nullopt : LoadCustomer(db, klient);
  PasswordCheck check = CheckPassword(customer, klient, PasswordDigest(basic->password), req.remote_addr);
  if (check.waitSeconds > 0) {
    res.set_header("Retry-After", std::to_string(check.waitSeconds));
    return refuse(429, "Zbyt wiele nieudanych prób logowania. Spróbuj ponownie za " +
                           std::to_string(check.waitSeconds) + " s.");
  }
  if (!check.ok) return refuse(401, "Nieprawidłowy numer klienta lub hasło.");
  if (!customer->aktywny) return refuse(403, "Konto klienta jest zablokowane. Prosimy o kontakt z działem handlowym.");
  return customer;
}

CustomerGate OrderServer::Gate() {
  // The gate passes a request only when BasicCustomer accepts it. An exception becomes a 500 and
  // the request is refused.
  return [this](const httplib::Request& req, httplib::Response& res) {
    try {
      return BasicCustomer(req, res, "").has_value();
    } catch (const std::exception& e) {
      std::cerr << "error in " << req.path << ": " << e.what() << std::endl;
      SendJson(res, 500, nlohmann::json{{"komunikat", "Błąd serwera."}});
      return false;
    }
  };
}

// kBasicOnly uses only the Authorization header. kBasicAuth takes klient from the body and needs
// the header to name the same customer with a right password. kPassword hashes the body's pass
// with PasswordDigest, while kDigest takes pass as a ready digest.
std::optional<CustomerAccount> OrderServer::Identify(const nlohmann::json& dane, Credentials credentials,
                                                    SqliteDb& db, const std::string& flag,
                                                    const httplib::Request& req, httplib::Response& res) {
  if (credentials == Credentials::kBasicOnly) return BasicCustomer(req, res, flag);
  std::string klient = Trim(MemberText(dane, "klient"));
  std::optional<CustomerAccount> customer = klient.empty() ? std::nullopt : LoadCustomer(db, klient);
  if (credentials == Credentials::kBasicAuth) {
    // The body names the customer; the header must name the same one with its password.
    auto basic = ParseBasicAuth(req.get_header_value("Authorization"));
    // A header that is missing, names another customer, or carries a wrong password gets a 401
    // here, with no Retry-After branch.
    if (!basic || Trim(basic->user) != klient ||
        !CheckPassword(customer, klient, PasswordDigest(basic->password), req.remote_addr).ok) {
      res.set_header("WWW-Authenticate", "Basic realm=\"zunar\", charset=\"UTF-8\"");
      SendJson(res, 401, Refusal(flag, "Nieprawidłowy numer klienta lub hasło."));
      return std::nullopt;
    }
  } else if (credentials == Credentials::kPassword || credentials == Credentials::kDigest) {
    std::optional<std::string> digest;
    auto it = dane.find("pass");
    // A missing or non-string pass leaves digest empty, which sends the check to VerifyNobody.
    if (it != dane.end() && it->is_string())
      digest = credentials == Credentials::kDigest ? std::optional<std::string>(it->get<std::string>())
                                                   : PasswordDigest(it->get<std::string>());
    PasswordCheck check = CheckPassword(customer, klient, digest, req.remote_addr);
    if (check.waitSeconds > 0) {
      res.set_header("Retry-After", std::to_string(check.waitSeconds));
      SendJson(res, 429, Refusal(flag, "Zbyt wiele nieudanych prób logowania. Spróbuj ponownie za " +
                                           std::to_string(check.waitSeconds) + " s."));
      return std::nullopt;
    }
    // A wrong password falls through to the same 403 and message as an unknown number.
    if (!check.ok) customer.reset();
  }
  if (!customer) {
    SendJson(res, 403, Refusal(flag, "Nieprawidłowy numer klienta lub hasło."));
    return std::nullopt;
  }
  if (!customer->aktywny) {
    SendJson(res, 403, Refusal(flag, "Konto klienta jest zablokowane. Prosimy o kontakt z działem handlowym."));
    return std::nullopt;
  }
  return customer;
}

std::string OrderServer::OrderSession(const std::string& klient, const std::string& sent) {
  // The current time in seconds goes to sessions_.Use. The id it returns is echoed by ZAM2,
  // WSTAWOK2 and NFO, refusals included.
  return sessions_.Use(klient, sent, static_cast<long long>(std::time(nullptr)));
}

void OrderServer::Register(httplib::Server& server) {
  using C = Credentials;
  // Wraps a member handler in a callable that keeps this, so routes can share PostJson.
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
  // The only route registered as read-only, with a handler that returns text instead of JSON.
  PostJsonText(server, "/DOS2/", "DOS2", C::kPassword,
               [this](const Call& call) { return ProductInfo(call); }, true);
  PostJson(server, "/DOS/", "DOS", C::kPassword, bind(&OrderServer::StockEverywhere));
  PostJson(server, "/DOZ/", "DOZ", C::kPassword, bind(&OrderServer::Replacements));
  PostJson(server, "/TREE/", "TREE", C::kBasicOnly, bind(&OrderServer::Tree));
  PostJson(server, "/TREEPARTS/", "TREEPARTS", C::kBasicOnly, bind(&OrderServer::TreeParts));

  // No credentials are checked here. In minimal mode the JSON is cut by MakeMinimal before
  // sending, unlike POST routes, whose text is rewritten afterwards.
  server.Get("/version.json", [this](const httplib::Request&, httplib::Response& res) {
    try {
      nlohmann::json answer = VersionFile();
      if (minimal_) MakeMinimal("/version.json", answer);
      SendJson(res, 200, answer);
    } catch (const std::exception& e) {
      std::cerr << "error in /version.json: " << e.what() << std::endl;
      SendJson(res, 500, nlohmann::json::object());
    }
  });
  // The pattern accepts any path under /elfv/; ElectronicInvoice checks its exact shape.
  server.Get(R"(/elfv/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    ElectronicInvoice(req, res);
  });
  RegisterFiles(server);
}

}  // namespace zunar::server
