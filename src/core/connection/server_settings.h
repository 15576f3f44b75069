// The server settings: where the order server is and who the client is. Built once from the
// configuration before any call starts and read-only while calls run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app/config.h"
#include "core/connection/endpoints.h"
#include "core/connection/http_client.h"

namespace zunar::connection {

// The client number sent when none is configured.
inline constexpr const char* kNoClient = "XXXXXX";

struct TServerSettings {
  std::string dbfd_prot = "https://";  // protocol prefix
  std::string dbfd_addr;               // host + ":" + port
  std::string dbfd_cl;                 // client number as configured or typed
  std::string dbfd_pp;                 // password as stored or typed
  int dbfd_tout = kServerTimeoutMs;    // socket timeout in milliseconds
  std::string tecdoc_url;              // the TecDoc service's base address (from the account)

  // The Basic authentication of the endpoints that send it: the trimmed client number and the
  // password.
  THttpBasicAuth BasicAuth() const;

  // BasicAuth() when `url` is on the order server's own address (the same scheme, host and port
  // as Url("/") begins with); nothing for any other host, which must never see the password.
  std::optional<THttpBasicAuth> BasicAuthFor(std::string_view url) const;

  // dbfd_prot + dbfd_addr + path.
  std::string Url(const std::string& path) const { return dbfd_prot + dbfd_addr + path; }
};

// Fills `settings` from the configuration: "dbfd_adr" + ":" + "dbfd_port", "dbfd_cl" (kNoClient when
// absent or empty) and `password` (the stored password, see credential_store.h). The protocol is
// always "https://" and the timeout kServerTimeoutMs. Returns false, leaving `settings` alone, when
// the configuration has no members at all: the client data must then be asked for.
bool BuildServerSettings(const app::TConfig& config, const std::string& password,
                         TServerSettings& settings);

}  // namespace zunar::connection
