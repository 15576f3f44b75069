// Where the client's password is kept between runs.
//
// The password is a secret: the client keeps it in the system's credential store where one exists
// (the Qt client implements this interface with QtKeychain), keyed by the installation folder so
// that two installations on one machine keep their own. Only where no credential store is
// available, or where it failed or refused once, does it stay in "zunar2.cfg" as "dbfd_pp"; that
// file is written owner-only. A store that failed is remembered in the file ("passwordStore":
// "file") and not asked again at every start, until "Zmień dane klienta". The password is stored
// where the user gives it, in the login window, and at the first start after an installation that
// wrote it into the file.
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
  // True when the last call failed because the store did not answer or refused, rather than
  // finding nothing to read or remove.
  virtual bool LastCallFailed() const { return false; }
};

// Configuration key: "file" when the system's credential store failed or refused, so the password
// stays in "zunar2.cfg".
inline constexpr const char* kCfgPasswordStore = "passwordStore";

// Whether the configuration remembers that the credential store failed ("passwordStore": "file").
bool PasswordStoreFailedBefore(const app::TConfig& config);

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

// The password to use for this run: a "dbfd_pp" in the configuration (an installation writes it
// there, or the store failed before), otherwise the store's. The store is asked only when client
// data is configured and it has not failed before; when it fails now, that is remembered in the
// configuration. A "dbfd_pp" that an installation wrote moves into a working store at this first
// start: it is stored there and removed from the file (a store that fails keeps it in the file,
// and the failure is remembered).
std::string LoadPassword(CredentialStore& store, app::TConfig& config,
                         const std::string& installationFolder);

// After a successful verification in the login window: "dbfd_cl" := `klient` and the password kept
// in the store, both as typed; the configuration is saved. When the store failed before, or cannot
// take the password now, the password goes into the configuration file and the failure is
// remembered. False when the configuration could not be saved.
bool StoreClientData(CredentialStore& store, app::TConfig& config,
                     const std::string& installationFolder, const std::string& klient,
                     const std::string& password);

// "Zmień dane klienta": "dbfd_cl" := "XXXXXX", the password removed from the store and from the
// configuration, a remembered store failure forgotten (the next login asks the store again), the
// configuration saved. False when something could not be saved or removed.
bool ForgetClientData(CredentialStore& store, app::TConfig& config,
                      const std::string& installationFolder);

}  // namespace zunar::connection
