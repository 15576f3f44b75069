#include "core/connection/credential_store.h"

#include "core/connection/lenient_json.h"
#include "core/connection/server_settings.h"

namespace zunar::connection {

std::optional<std::string> ConfigFileCredentialStore::ReadPassword(const std::string&) {
  if (!config_.Has(app::kCfgPassword)) return std::nullopt;
  return JsonText(config_.Params(), app::kCfgPassword);
}

bool ConfigFileCredentialStore::WritePassword(const std::string&, const std::string& password) {
  config_.PutString(app::kCfgPassword, password);
  return config_.WriteConfig();
}

bool ConfigFileCredentialStore::RemovePassword(const std::string&) {
  if (!config_.Has(app::kCfgPassword)) return true;
  config_.Delete(app::kCfgPassword);
  return config_.WriteConfig();
}

std::string LoadPassword(CredentialStore& store, app::TConfig& config,
                         const std::string& installationFolder) {
  if (store.KeepsPasswordInConfig()) return store.ReadPassword(installationFolder).value_or("");
  if (config.Has(app::kCfgPassword)) {
    // A password the installation put into the file: move it into the store.
    const std::string inFile = JsonText(config.Params(), app::kCfgPassword);
    if (!store.WritePassword(installationFolder, inFile)) return inFile;
    config.Delete(app::kCfgPassword);
    config.WriteConfig();
    return inFile;
  }
  return store.ReadPassword(installationFolder).value_or("");
}

bool StoreClientData(CredentialStore& store, app::TConfig& config,
                     const std::string& installationFolder, const std::string& klient,
                     const std::string& password) {
  config.PutString(app::kCfgClient, klient);
  if (store.KeepsPasswordInConfig() || !store.WritePassword(installationFolder, password)) {
    config.PutString(app::kCfgPassword, password);
  } else {
    config.Delete(app::kCfgPassword);
  }
  return config.WriteConfig();
}

bool ForgetClientData(CredentialStore& store, app::TConfig& config,
                      const std::string& installationFolder) {
  config.PutString(app::kCfgClient, kNoClient);
  config.Delete(app::kCfgPassword);
  const bool saved = config.WriteConfig();
  const bool removed = store.KeepsPasswordInConfig() || store.RemovePassword(installationFolder);
  return saved && removed;
}

}  // namespace zunar::connection
