// The client's password in the system's credential store (Secret Service on Linux, Credential
// Manager on Windows) through QtKeychain, one entry per installation folder under the service
// "zunar2". Where the store does not answer (no Secret Service, no session bus) the password stays
// in the configuration file instead; MakeCredentialStore makes that choice once per run.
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
  explicit KeychainCredentialStore(QString service = QStringLiteral("zunar2"));

  std::optional<std::string> ReadPassword(const std::string& installationFolder) override;
  bool WritePassword(const std::string& installationFolder, const std::string& password) override;
  bool RemovePassword(const std::string& installationFolder) override;

  // Whether the store answers: a look-up that finds nothing counts as an answer.
  bool Available(const std::string& installationFolder);

  // What went wrong with the last operation ("" after a success). Never holds a secret.
  const QString& LastError() const { return lastError_; }

 private:
  QString service_;
  QString lastError_;
};

// Environment variable that makes the client keep the password in "zunar2.cfg" even where a
// credential store exists (set it to "file"; tests and machines without a desktop session use it).
inline constexpr const char* kCredentialStoreVariable = "ZUNAR_CREDENTIAL_STORE";

// The store for this run: the system's credential store when it answers, otherwise the
// configuration file. `config` must outlive the store.
std::unique_ptr<connection::CredentialStore> MakeCredentialStore(app::TConfig& config,
                                                                  const std::string& installationFolder);

}  // namespace zunar::platform
