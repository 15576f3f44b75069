// One exchange with the order server, as every server routine makes it: send the request, apply
// the status rules, decode and parse the answer, and write the answer text to the debug window.
//
//     TRequest request(settings, Endpoint::LDO);
//     request.Put("rodzaj", "REZ");
//     TAnswer answer = PostRequest(settings, request);
//     if (answer.Succeeded("LDO")) ...use answer.object...
#pragma once

#include <string>
#include <string_view>

#include "core/app/wire_json.h"
#include "core/connection/endpoints.h"
#include "core/connection/request_envelope.h"
#include "core/connection/server_settings.h"
#include "core/connection/status_rules.h"

namespace zunar::connection {

struct TAnswer {
  int status = 0;
  std::string text;                         // the decoded answer text; "" after a failure status
  app::Json object = app::Json::object();   // the parsed answer; empty after a failure status
  std::string transportError;               // why the exchange failed, when it did
  std::string failureText;                  // the decoded body of a 404 or 500 answer, for a log

  bool Failed() const { return IsFailureStatus(status); }
  // An answer was read, it is a non-empty object and its operation flag `flag` is true.
  bool Succeeded(std::string_view flag) const;
};

// Where the answer text goes.
enum class AnswerEcho {
  DebugWindow,  // the debug window, with passwords masked (the usual case)
  None,         // the caller writes it where its part of the program says
};

// POSTs the request to settings.Url(path) with the endpoint's timeout.
TAnswer PostRequest(const TServerSettings& settings, const TRequest& request,
                    AnswerEcho echo = AnswerEcho::DebugWindow);

// GETs settings.Url(EndpointPath(endpoint, suffix)) and reads the answer as JSON.
TAnswer GetRequest(const TServerSettings& settings, Endpoint endpoint, std::string_view suffix = {},
                   AnswerEcho echo = AnswerEcho::DebugWindow);

// The status rules, decoding and echo applied to a finished exchange (shared by the above).
TAnswer ReadAnswer(int status, std::string_view body, std::string transportError, AnswerEcho echo);

}  // namespace zunar::connection
