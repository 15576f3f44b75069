// An HTTPS client for the integration tests: libcurl with the world's CA file, certificate and
// host name verified, one connection kept alive between calls of one client.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace zunar::testing {

struct HttpAnswer {
  long status = 0;          // 0: no connection or TLS failure
  std::string body;
  std::string contentType;
  nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class ServerClient {
 public:
  ServerClient(std::string baseUrl, std::string caFile);
  ~ServerClient();
  ServerClient(const ServerClient&) = delete;
  ServerClient& operator=(const ServerClient&) = delete;

  // HTTP Basic authentication on every later request; an empty user sends none.
  void SetBasicAuth(const std::string& user, const std::string& password);

  HttpAnswer Get(const std::string& path);
  // Posts `body` as it stands (content type application/json).
  HttpAnswer PostRaw(const std::string& path, const std::string& body);
  // Posts {"dane": dane} the way the client writes it: compact, non-ASCII escaped, CR LF after.
  HttpAnswer Post(const std::string& path, const nlohmann::json& dane);

 private:
  HttpAnswer Perform(const std::string& path, const std::string* body);
  std::string baseUrl_;
  std::string caFile_;
  std::string user_, password_;
  bool authSet_ = false;
  void* curl_;
};

// The MD5 of a password's Windows-1250 bytes as the client sends it at log-in.
std::string ClientPasswordDigest(const std::string& utf8Password);

}  // namespace zunar::testing
