#include "core/connection/request_envelope.h"

#include "core/connection/lenient_json.h"
#include "core/connection/password_digest.h"
#include "core/connection/secret_mask.h"

namespace zunar::connection {

TRequest::TRequest(const TServerSettings& settings, Endpoint endpoint) : endpoint_(endpoint) {
  app::Json dane = app::Json::object();
  switch (Info(endpoint).credentials) {
    case Credentials::KlientAndPass:
      dane["klient"] = Trim(settings.dbfd_cl);
      dane["pass"] = settings.dbfd_pp;
      break;
    case Credentials::KlientAndDigest:
      dane["klient"] = Trim(settings.dbfd_cl);
      dane["pass"] = AthPasswordDigest(settings.dbfd_pp);
      break;
    case Credentials::KlientOnly:
      dane["klient"] = Trim(settings.dbfd_cl);
      break;
    case Credentials::None:
      break;
  }
  envelope_ = app::Json::object();
  envelope_["dane"] = std::move(dane);
}

std::string TRequest::Body() const { return app::ToWireJson(envelope_) + "\r\n"; }

std::string TRequest::ForDisplay() const { return MaskSecrets(Body()); }

bool TakeSessionId(const app::Json& answer, std::string& session) {
  if (!answer.is_object() || !answer.contains("sessionId")) return false;
  session = JsonText(answer, "sessionId");
  return true;
}

}  // namespace zunar::connection
