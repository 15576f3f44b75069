// THttpClient: one HTTP(S) exchange over libcurl. Each server call makes its own client and frees
// it at its end; connections are not shared between calls.
//
// The socket timeout bounds connecting (TCP and the TLS handshake) and every silence while the
// request is sent and the answer read; a long download that keeps moving is not cut off.
// Certificates are verified (see tls_trust.h). Redirects are not followed: a 302 is an answer.
// Every transport failure (refused, not resolved, timeout, TLS failure, output not writable) is
// reported as status 500 with a description.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/connection/endpoints.h"

namespace zunar::connection {

// HTTP Basic authentication: the client number and password on the endpoints that carry no
// password in their body (see SendsBasicAuth in endpoints.h).
struct THttpBasicAuth {
  std::string user;
  std::string password;  // UTF-8, as typed
};

struct THttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::string body;                              // POST only
  std::string contentType = "application/json";  // POST only
  int timeoutMs = kServerTimeoutMs;
  long keepAliveSeconds = 0;                     // > 0: announced in a "Keep-Alive" header
  std::optional<THttpBasicAuth> basicAuth;       // sent with the first request, not after a 401
  bool pathAsIs = false;                         // "." and ".." segments sent as written
};

struct THttpResponse {
  int status = 0;
  std::string body;            // the answer's bytes (empty when written to a file)
  std::string transportError;  // set when the exchange failed (status is then 500)
  int fileError = 0;           // PerformToFile: errno of the write to the file that ended it
};

class THttpClient {
 public:
  THttpClient();
  ~THttpClient();
  THttpClient(const THttpClient&) = delete;
  THttpClient& operator=(const THttpClient&) = delete;

  // Performs the exchange and reads the whole answer into memory.
  THttpResponse Perform(const THttpRequest& request);

  // Performs the exchange and writes the answer's body to `out` (whatever the status).
  THttpResponse PerformToFile(const THttpRequest& request, std::FILE* out);

 private:
  THttpResponse Run(const THttpRequest& request, void* sink, bool toFile);
  void* handle_;  // CURL*
};

}  // namespace zunar::connection
