// The order server: every JSON endpoint the client posts to, the document downloads and the
// update files, on one httplib server.
//
// Each POST handler receives the "dane" object of the request envelope after the envelope has been
// parsed and, where the endpoint carries them, the client number and password have been checked.
// A malformed body gets status 400, wrong credentials 403, an unknown path 404 and an internal
// failure 500, each with a JSON object whose flag is false and whose "komunikat" says why.
#pragma once

#include "server/world/customer_account.h"
#include "server/http/login_throttle.h"
#include "server/http/order_sessions.h"
#include "server/world/password_digest.h"
#include "server/world/sqlite_db.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zunar::server {

// Where the world's services are reached from a client, known once the server listens.
struct ServiceAddresses {
  std::string base;       // "https://127.0.0.1:8443": order server, start and home pages
  std::string tecdoc;     // TecDoc text service base ("https://127.0.0.1:8443/tecdoc/")
  std::string photoWww;   // photo service authority and path, without protocol
};

// How an endpoint identifies the customer.
enum class Credentials {
  kPassword,    // "klient" and "pass" (the password as typed)
  kDigest,      // "klient" and "pass" as the MD5 of the password (authorisation)
  kBasicAuth,   // "klient" in the body, the same number and the password as HTTP Basic
                // authentication (availability check, complaint candidates)
  kBasicOnly,   // nothing in the body, the number and password as HTTP Basic authentication
                // (trees)
};

// Lets a request through when its HTTP Basic authentication names an active customer with its
// password; otherwise fills the response with the refusal (401, or 403 for a locked account) and
// returns false.
using CustomerGate = std::function<bool(const httplib::Request&, httplib::Response&)>;

class OrderServer {
 public:
  // `minimal`: every JSON answer keeps only the members the protocol requires (minimal_answers.h).
  OrderServer(std::filesystem::path worldDir, ServiceAddresses addresses, ThrottleLimits throttle = {},
              bool minimal = false);

  // Registers every route of the order server.
  void Register(httplib::Server& server);

  const std::filesystem::path& WorldDir() const { return worldDir_; }
  std::filesystem::path DatabaseFile() const { return worldDir_ / "world.db3"; }

  // The check of the routes that answer only customers but carry no envelope: the update
  // manifest and files here, the TecDoc text service beside.
  CustomerGate Gate();

  // The photo service's credentials, which the account answer hands to the client.
  std::string PhotoUser() const;
  std::string PhotoPassword() const;

 private:
  struct Call {
    const nlohmann::json& dane;
    SqliteDb& db;
    const CustomerAccount* customer;  // null for endpoints without a client number
  };
  using Handler = std::function<nlohmann::json(const Call&)>;
  // A handler that writes its answer's text itself (JsonWriter): the endpoints asked most often.
  using TextHandler = std::function<std::string(const Call&)>;

  void PostJson(httplib::Server& server, const std::string& path, const std::string& flag,
                Credentials credentials, Handler handler);
  // `readsOnly`: the handler never writes, so the check of the credentials and the handler's reads
  // share one snapshot of the database.
  void PostJsonText(httplib::Server& server, const std::string& path, const std::string& flag,
                    Credentials credentials, TextHandler handler, bool readsOnly = false);
  // One POST of PostJsonText, before its answer is made minimal.
  void Answer(const httplib::Request& req, httplib::Response& res, const std::string& flag,
              Credentials credentials, bool readsOnly, const TextHandler& handler);
  SqliteDb& Db() const;
  // One password check: refused while the throttle makes the customer or address wait.
  struct PasswordCheck {
    bool ok = false;
    int waitSeconds = 0;
  };
  PasswordCheck CheckPassword(const std::optional<CustomerAccount>& customer, const std::string& klient,
                              const std::optional<std::string>& digest, const std::string& address);
  std::string Setting(SqliteDb& db, const std::string& key) const;

  // Account and version (account_endpoints.cpp).
  nlohmann::json Authorise(const Call& call);
  nlohmann::json VersionFile();

  // Basket (basket_endpoints.cpp).
  nlohmann::json Basket(const Call& call);
  nlohmann::json Order(const Call& call);
  nlohmann::json DeletePosition(const Call& call);
  nlohmann::json DeleteDocument(const Call& call);
  nlohmann::json DescribeDocument(const Call& call);
  nlohmann::json ConfirmDocument(const Call& call);
  nlohmann::json Availability(const Call& call);

  // Documents, settlements and e-invoices (document_endpoints.cpp).
  nlohmann::json DocumentList(const Call& call);
  nlohmann::json DocumentPositions(const Call& call);
  nlohmann::json Settlements(const Call& call);
  void ElectronicInvoice(const httplib::Request& req, httplib::Response& res);

  // Complaints (complaint_endpoints.cpp).
  nlohmann::json FileComplaint(const Call& call);
  nlohmann::json ListComplaints(const Call& call);
  nlohmann::json ComplaintCandidates(const Call& call);

  // Products (product_endpoints.cpp).
  std::string ProductInfo(const Call& call);
  nlohmann::json StockEverywhere(const Call& call);
  nlohmann::json Replacements(const Call& call);
  nlohmann::json IsOrNot(const Call& call);

  // Trees (tree_endpoints.cpp).
  nlohmann::json Tree(const Call& call);
  nlohmann::json TreeParts(const Call& call);

  // Update files and pages (update_endpoints.cpp).
  void RegisterFiles(httplib::Server& server);

  // The order session: the id the customer sent when it is still valid, otherwise a new one
  // (order_sessions.h).
  std::string OrderSession(const std::string& klient, const std::string& sent);

  // The customer that the request's HTTP Basic authentication names; nullopt and `res` filled with
  // a refusal (its JSON answer with `flag` false when one is given) otherwise.
  std::optional<CustomerAccount> BasicCustomer(const httplib::Request& req, httplib::Response& res,
                                               const std::string& flag);

  // Checks the credentials of a request for `credentials`; nullopt and `res` filled when refused.
  std::optional<CustomerAccount> Identify(const nlohmann::json& dane, Credentials credentials, SqliteDb& db,
                                          const std::string& flag, const httplib::Request& req,
                                          httplib::Response& res);

  std::filesystem::path worldDir_;
  ServiceAddresses addresses_;
  OrderSessions sessions_;
  LoginThrottle throttle_;
  VerifiedDigests digests_;
  bool minimal_ = false;
};

// The flag-false answer with a message.
nlohmann::json Refusal(const std::string& flag, const std::string& komunikat);

}  // namespace zunar::server
