#include "core/connection/server_call.h"

#include "core/app/debug_log.h"
#include "core/connection/answer_decoding.h"
#include "core/connection/http_client.h"
#include "core/connection/lenient_json.h"
#include "core/connection/secret_mask.h"

namespace zunar::connection {

bool TAnswer::Succeeded(std::string_view flag) const {
  return !Failed() && !object.empty() && OperationSucceeded(object, flag);
}

TAnswer ReadAnswer(int status, std::string_view body, std::string transportError, AnswerEcho echo) {
  TAnswer answer;
  answer.status = status;
  answer.transportError = std::move(transportError);
  if (answer.Failed()) {
    if (!answer.transportError.empty())
      app::debug("HTTP: " + answer.transportError);
    else
      answer.failureText = DecodeAnswerText(body);
    return answer;
  }
  answer.text = DecodeAnswerText(body);
  answer.object = ParseAnswer(answer.text);
  if (echo == AnswerEcho::DebugWindow) app::debug(MaskSecrets(answer.text));
  return answer;
}

TAnswer PostRequest(const TServerSettings& settings, const TRequest& request, AnswerEcho echo) {
  const Endpoint endpoint = request.endpoint();
  THttpRequest http;
  http.method = HttpMethod::Post;
  http.url = settings.Url(EndpointPath(endpoint));
  http.body = request.Body();
  http.timeoutMs = TimeoutMs(endpoint, settings.dbfd_tout);
  if (Info(endpoint).timeout == TimeoutKind::Tree) http.keepAliveSeconds = kTreeKeepAliveSeconds;
  if (SendsBasicAuth(endpoint)) http.basicAuth = settings.BasicAuth();
  THttpResponse response;
  {
    THttpClient client;  // freed when the exchange ends, whatever happened
    response = client.Perform(http);
  }
  return ReadAnswer(response.status, response.body, std::move(response.transportError), echo);
}

TAnswer GetRequest(const TServerSettings& settings, Endpoint endpoint, std::string_view suffix,
                   AnswerEcho echo) {
  THttpRequest http;
  http.method = HttpMethod::Get;
  http.url = settings.Url(EndpointPath(endpoint, suffix));
  http.timeoutMs = TimeoutMs(endpoint, settings.dbfd_tout);
  if (SendsBasicAuth(endpoint)) http.basicAuth = settings.BasicAuth();
  THttpResponse response;
  {
    THttpClient client;
    response = client.Perform(http);
  }
  return ReadAnswer(response.status, response.body, std::move(response.transportError), echo);
}

}  // namespace zunar::connection
