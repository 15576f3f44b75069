#include "core/connection/http_client.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <mutex>

#include "core/connection/http_cancel.h"
#include "core/connection/status_rules.h"
#include "core/connection/tls_trust.h"

namespace zunar::connection {
namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t WriteToString(char* data, std::size_t size, std::size_t count, void* sink) {
  static_cast<std::string*>(sink)->append(data, size * count);
  return size * count;
}

// The file an answer goes to, and why writing it failed (curl's own error only says that it did).
struct FileSink {
  std::FILE* file = nullptr;
  int error = 0;
};

std::size_t WriteToFile(char* data, std::size_t size, std::size_t count, void* sink) {
  auto* s = static_cast<FileSink*>(sink);
  errno = 0;
  const std::size_t written = std::fwrite(data, 1, size * count, s->file);
  if (written != size * count) s->error = errno ? errno : EIO;
  return written;
}

// Adds the installation's CA file to the store curl has already filled from the system's.
CURLcode AddExtraCa(CURL*, void* sslctx, void* caFile) {
  X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslctx));
  if (!store || X509_STORE_load_file(store, static_cast<const char*>(caFile)) != 1)
    return CURLE_SSL_CACERT_BADFILE;
  return CURLE_OK;
}

// The socket timeout once connected: the exchange ends when no byte has moved either way for
// `timeoutMs`. (libcurl's own low-speed limit averages over several seconds, which would stretch a
// short timeout.)
struct Silence {
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastActivity = Clock::now();
  curl_off_t lastDown = 0, lastUp = 0;
  long timeoutMs = 0;
  bool exceeded = false;
  const std::atomic<bool>* cancel = nullptr;  // the user stopped the action
  bool cancelled = false;
};

int WatchSilence(void* data, curl_off_t, curl_off_t downNow, curl_off_t, curl_off_t upNow) {
  auto* s = static_cast<Silence*>(data);
  if (s->cancel && s->cancel->load()) {
    s->cancelled = true;
    return 1;
  }
  const auto now = Silence::Clock::now();
  if (downNow != s->lastDown || upNow != s->lastUp) {
    s->lastDown = downNow;
    s->lastUp = upNow;
    s->lastActivity = now;
    return 0;
  }
  if (now - s->lastActivity >= std::chrono::milliseconds(s->timeoutMs)) {
    s->exceeded = true;
    return 1;  // aborts the transfer
  }
  return 0;
}

struct HeaderList {
  curl_slist* list = nullptr;
  void Add(const std::string& line) {
    if (curl_slist* grown = curl_slist_append(list, line.c_str())) list = grown;
  }
  ~HeaderList() { curl_slist_free_all(list); }
};

}  // namespace

THttpClient::THttpClient() {
  GlobalInit();
  handle_ = curl_easy_init();
}

THttpClient::~THttpClient() {
  if (handle_) curl_easy_cleanup(static_cast<CURL*>(handle_));
}

THttpResponse THttpClient::Perform(const THttpRequest& request) {
  std::string body;
  THttpResponse response = Run(request, &body, false);
  if (response.transportError.empty()) response.body = std::move(body);
  return response;
}

THttpResponse THttpClient::PerformToFile(const THttpRequest& request, std::FILE* out) {
  FileSink sink{out};
  THttpResponse response = Run(request, &sink, true);
  response.fileError = sink.error;
  return response;
}

THttpResponse THttpClient::Run(const THttpRequest& request, void* sink, bool toFile) {
  THttpResponse response;
  CURL* curl = static_cast<CURL*>(handle_);
  if (!curl) {
    response.status = kTransportFailureStatus;
    response.transportError = "the HTTP client could not be created";
    return response;
  }
  curl_easy_reset(curl);

  char errorBuffer[CURL_ERROR_SIZE] = {};
  const long timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kServerTimeoutMs;
  const std::string caFile = ExtraCaFile();

  HeaderList headers;
  headers.Add("Connection: keep-alive");
  if (request.keepAliveSeconds > 0)
    headers.Add("Keep-Alive: timeout=" + std::to_string(request.keepAliveSeconds));
  headers.Add("Expect:");  // send the body at once, do not wait for "100 Continue"

  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, request.pathAsIs ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,http");
  curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) {
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &AddExtraCa);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, const_cast<char*>(caFile.c_str()));
  }
  // The socket timeout: for connecting, and as the longest silence once connected.
  Silence silence;
  silence.timeoutMs = timeoutMs;
  const CancelFlag cancel = CurrentCancelFlag();
  silence.cancel = cancel.get();
  if (cancel && cancel->load()) {
    response.status = kTransportFailureStatus;
    response.transportError = "cancelled";
    return response;
  }
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &WatchSilence);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &silence);
  curl_easy_setopt(curl, CURLOPT_TCP_KEEPALIVE, 1L);
  if (request.method == HttpMethod::Post) {
    headers.Add("Content-Type: " + request.contentType);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  } else {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  }
  if (request.basicAuth) {
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, request.basicAuth->user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, request.basicAuth->password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.list);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, toFile ? &WriteToFile : &WriteToString);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, sink);

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);  // the list dies with `headers`
  if (rc != CURLE_OK || status == 0) {
    response.status = kTransportFailureStatus;
    response.transportError =
        silence.cancelled ? std::string("cancelled")
        : silence.exceeded ? "timed out: no data for " + std::to_string(timeoutMs) + " ms"
                         : (errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
    return response;
  }
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace zunar::connection
