// Where the client's password is kept between runs.
//
// The password is a secret: the client keeps it in the system's credential store where one exists
// (the Qt client implements this interface with QtKeychain), keyed by the installation folder so
// that two installations on one machine keep their own. Only where no credential store is
// available does it stay in "zunar2.cfg" as "dbfd_pp" (ConfigFileCredentialStore); that file is
// written owner-only. The connection logic works the same with either.
#pragma once

#include <optional>
#include <string>

#include "core/app/config.h"

namespace zunar::connection {

class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // The stored password of the installation in `installationFolder`; nullopt when none is stored
  // (or the store cannot be read).
  virtual std::optional<std::string> ReadPassword(const std::string& installationFolder) = 0;
  // Stores the password; false when it could not be stored.
  virtual bool WritePassword(const std::string& installationFolder, const std::string& password) = 0;
  // Forgets the password; true when none is stored afterwards.
  virtual bool RemovePassword(const std::string& installationFolder) = 0;
  // True when the password lives in the configuration file itself (the fallback).
  virtual bool KeepsPasswordInConfig() const { return false; }
};

// The fallback: "dbfd_pp" in the configuration file, written through at once.
class ConfigFileCredentialStore : public CredentialStore {
 public:
  // `config` must outlive the store.
  explicit ConfigFileCredentialStore(app::TConfig& config) : config_(config) {}
  std::optional<std::string> ReadPassword(const std::string& installationFolder) override;
  bool WritePassword(const std::string& installationFolder, const std::string& password) override;
  bool RemovePassword(const std::string& installationFolder) override;
  bool KeepsPasswordInConfig() const override { return true; }

 private:
  app::TConfig& config_;
};

// The password to use for this run: the store's when it holds one, otherwise a "dbfd_pp" left in
// the configuration (an installation writes it there). When the store is not the configuration
// file, such a password is moved into the store and removed from the file; if the store refuses it,
// it stays in the file (owner-only) so the client still starts.
std::string LoadPassword(CredentialStore& store, app::TConfig& config,
                         const std::string& installationFolder);

// After a successful verification in the login window: "dbfd_cl" := `klient` and the password kept
// in the store, both as typed; the configuration is saved. When the store cannot take the password
// it falls back to the configuration file. False when the configuration could not be saved.
bool StoreClientData(CredentialStore& store, app::TConfig& config,
                     const std::string& installationFolder, const std::string& klient,
                     const std::string& password);

// "Zmień dane klienta": "dbfd_cl" := "XXXXXX", the password removed from the store and from the
// configuration, the configuration saved. False when something could not be saved or removed.
bool ForgetClientData(CredentialStore& store, app::TConfig& config,
                      const std::string& installationFolder);

}  // namespace zunar::connection
