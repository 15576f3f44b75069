// The client's password in the system's credential store (Secret Service on Linux, Credential
// Manager on Windows) through QtKeychain, one entry per installation folder under the service
// "zunar2". A store that does not answer in time counts as failed: the caller then keeps the password
// in the configuration file and remembers that (see credential_store.h). A read, which happens at
// start, waits briefly so that a silent store never holds up the start; storing and removing, which
// the user starts in the login window or the menu, wait longer (an unlock prompt may need the user).
#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "core/app/config.h"
#include "core/connection/credential_store.h"

namespace zunar::platform {

class KeychainCredentialStore : public connection::CredentialStore {
 public:
  // How long a read, and a write or removal, waits for the store.
  static constexpr int kReadTimeoutMs = 1500;
  static constexpr int kWriteTimeoutMs = 15000;

  explicit KeychainCredentialStore(QString service = QStringLiteral("zunar2"),
                                   int readTimeoutMs = kReadTimeoutMs, int writeTimeoutMs = kWriteTimeoutMs);

  std::optional<std::string> ReadPassword(const std::string& installationFolder) override;
  bool WritePassword(const std::string& installationFolder, const std::string& password) override;
  bool RemovePassword(const std::string& installationFolder) override;
  bool LastCallFailed() const override { return failed_; }

  // What went wrong with the last operation ("" after a success). Never holds a secret.
  const QString& LastError() const { return lastError_; }

 private:
  QString service_;
  int readTimeoutMs_;
  int writeTimeoutMs_;
  QString lastError_;
  bool failed_ = false;
};

// Environment variable that makes the client keep the password in "zunar2.cfg" even where a
// credential store exists (set it to "file"; tests and machines without a desktop session use it).
inline constexpr const char* kCredentialStoreVariable = "ZUNAR_CREDENTIAL_STORE";

// The store for this run: the configuration file when the environment asks for it or the system's
// store failed before (remembered in `config`), otherwise the system's store. Nothing is asked of the
// store here. `config` must outlive the store.
std::unique_ptr<connection::CredentialStore> MakeCredentialStore(app::TConfig& config,
                                                                  const std::string& installationFolder);

}  // namespace zunar::platform
