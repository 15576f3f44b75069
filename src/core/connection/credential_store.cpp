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

bool PasswordStoreFailedBefore(const app::TConfig& config) {
  return config.GetString(kCfgPasswordStore) == "file";
}

namespace {

void RememberStoreFailure(app::TConfig& config) {
  config.PutString(kCfgPasswordStore, "file");
}

// A password that an installation wrote into the file goes into the store, and out of the file
// once the store holds it. The store is read first, which answers quickly: a store that does not
// answer must not hold up the start for a write's longer wait.
void MovePasswordIntoStore(CredentialStore& store, app::TConfig& config, const std::string& installationFolder,
                           const std::string& password) {
  store.ReadPassword(installationFolder);
  if (!store.LastCallFailed() && store.WritePassword(installationFolder, password)) {
    config.Delete(app::kCfgPassword);
  } else {
    RememberStoreFailure(config);
  }
  config.WriteConfig();
}

}  // namespace

std::string LoadPassword(CredentialStore& store, app::TConfig& config,
                         const std::string& installationFolder) {
  const bool inFile = store.KeepsPasswordInConfig() || PasswordStoreFailedBefore(config);
  // Without a client number there is no password to look for (and an empty configuration must
  // stay empty: it asks for the client data).
  const std::string klient = config.GetString(app::kCfgClient);
  const bool client = !klient.empty() && klient != kNoClient;
  if (config.Has(app::kCfgPassword)) {
    const std::string password = JsonText(config.Params(), app::kCfgPassword);
    if (!inFile && client) MovePasswordIntoStore(store, config, installationFolder, password);
    return password;
  }
  if (inFile || !client) return {};
  if (auto stored = store.ReadPassword(installationFolder)) return *stored;
  if (store.LastCallFailed()) {
    RememberStoreFailure(config);
    config.WriteConfig();
  }
  return {};
}

bool StoreClientData(CredentialStore& store, app::TConfig& config,
                     const std::string& installationFolder, const std::string& klient,
                     const std::string& password) {
  config.PutString(app::kCfgClient, klient);
  const bool inFile = store.KeepsPasswordInConfig() || PasswordStoreFailedBefore(config);
  if (!inFile && store.WritePassword(installationFolder, password)) {
    config.Delete(app::kCfgPassword);
  } else {
    if (!inFile) RememberStoreFailure(config);
    config.PutString(app::kCfgPassword, password);
  }
  return config.WriteConfig();
}

bool ForgetClientData(CredentialStore& store, app::TConfig& config,
                      const std::string& installationFolder) {
  const bool storeFailedBefore = PasswordStoreFailedBefore(config);
  config.PutString(app::kCfgClient, kNoClient);
  config.Delete(app::kCfgPassword);
  config.Delete(kCfgPasswordStore);
  const bool saved = config.WriteConfig();
  // A store that failed before holds nothing of ours written since; it is not asked here.
  const bool removed =
      store.KeepsPasswordInConfig() || storeFailedBefore || store.RemovePassword(installationFolder);
  return saved && removed;
}

}  // namespace zunar::connection
