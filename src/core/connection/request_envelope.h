// The request envelope every POST to the order server shares:
//
//     {"dane":{"klient":"<client number, trimmed>","pass":"<password>", <endpoint members>...}}
//
// followed by CR LF, written in the wire form (compact ASCII, "\u" escapes, "\/"). Which of
// "klient" and "pass" an endpoint sends is fixed in the endpoint table: the authorisation sends the
// password's MD5 instead, the availability check and the complaint candidate list send "klient"
// only, and the tree queries send neither. The endpoint's own members follow in the order they are
// put.
#pragma once

#include <string>
#include <string_view>

#include "core/app/wire_json.h"
#include "core/connection/endpoints.h"
#include "core/connection/server_settings.h"

namespace zunar::connection {

class TRequest {
 public:
  TRequest(const TServerSettings& settings, Endpoint endpoint);

  Endpoint endpoint() const { return endpoint_; }

  // The object under "dane"; members put here follow the credentials.
  app::Json& dane() { return envelope_["dane"]; }
  const app::Json& dane() const { return envelope_.at("dane"); }

  // Adds (or replaces) one member of "dane".
  TRequest& Put(const std::string& member, app::Json value) {
    dane()[member] = std::move(value);
    return *this;
  }

  // Adds "sessionId" := `session` (the order-session operations).
  TRequest& PutSessionId(const std::string& session) { return Put("sessionId", session); }

  // The whole envelope object.
  const app::Json& Envelope() const { return envelope_; }

  // The request body: the wire form of the envelope and CR LF.
  std::string Body() const;

  // The body for the debug window, with the value of "pass" masked.
  std::string ForDisplay() const;

 private:
  Endpoint endpoint_;
  app::Json envelope_;
};

// When `answer` carries "sessionId", it replaces `session`. Returns true when it did.
bool TakeSessionId(const app::Json& answer, std::string& session);

}  // namespace zunar::connection
