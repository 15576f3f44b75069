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

}  // namespace zunar::connection
