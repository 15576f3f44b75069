#include "core/connection/server_settings.h"

#include "core/connection/lenient_json.h"

namespace zunar::connection {

bool BuildServerSettings(const app::TConfig& config, const std::string& password,
                         TServerSettings& settings) {
  if (config.Empty()) return false;
  const Json& params = config.Params();
  settings.dbfd_prot = "https://";
  settings.dbfd_cl = JsonText(params, app::kCfgClient);
  if (settings.dbfd_cl.empty()) settings.dbfd_cl = kNoClient;
  settings.dbfd_pp = password;
  settings.dbfd_addr =
      JsonText(params, app::kCfgServerAddress) + ":" + JsonText(params, app::kCfgServerPort);
  settings.dbfd_tout = kServerTimeoutMs;
  return true;
}

}  // namespace zunar::connection

namespace zunar::connection {

THttpBasicAuth TServerSettings::BasicAuth() const { return {Trim(dbfd_cl), dbfd_pp}; }

std::optional<THttpBasicAuth> TServerSettings::BasicAuthFor(std::string_view url) const {
  // The authority ends at the "/" that follows it, so "host:port.other" or "host:port@other" never
  // pass for "host:port"; host names compare without regard to case.
  const std::string own = Url("/");
  if (dbfd_addr.empty() || url.size() < own.size()) return std::nullopt;
  for (std::size_t i = 0; i < own.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(url[i]) != lower(own[i])) return std::nullopt;
  }
  return BasicAuth();
}

}  // namespace zunar::connection
