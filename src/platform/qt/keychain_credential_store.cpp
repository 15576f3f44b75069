#include "platform/qt/keychain_credential_store.h"

#include <QEventLoop>
#include <QTimer>

#include "core/app/debug_log.h"

#ifdef ZUNAR_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace zunar::platform {
namespace {

QString Key(const std::string& installationFolder) {
  return QString::fromStdString(installationFolder);
}

#ifdef ZUNAR_HAVE_KEYCHAIN
// A store that has not answered in this time counts as unavailable.
constexpr int kStoreTimeoutMs = 20000;

// Runs a keychain job to its end, processing events meanwhile (the jobs report asynchronously).
// Returns the job's error, OtherError on a time-out.
QKeychain::Error RunJob(QKeychain::Job& job, QString& errorText) {
  job.setAutoDelete(false);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(kStoreTimeoutMs, &loop, &QEventLoop::quit);
  job.start();
  if (!finished) loop.exec();
  if (!finished) {
    errorText = QStringLiteral("the credential store did not answer");
    return QKeychain::OtherError;
  }
  errorText = job.error() == QKeychain::NoError ? QString() : job.errorString();
  return job.error();
}
#endif

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : service_(std::move(service)) {}

#ifdef ZUNAR_HAVE_KEYCHAIN

std::optional<std::string> KeychainCredentialStore::ReadPassword(const std::string& installationFolder) {
  QKeychain::ReadPasswordJob job(service_);
  job.setInsecureFallback(false);
  job.setKey(Key(installationFolder));
  if (RunJob(job, lastError_) != QKeychain::NoError) return std::nullopt;
  return job.textData().toStdString();
}

bool KeychainCredentialStore::WritePassword(const std::string& installationFolder,
                                            const std::string& password) {
  QKeychain::WritePasswordJob job(service_);
  job.setInsecureFallback(false);
  job.setKey(Key(installationFolder));
  job.setTextData(QString::fromStdString(password));
  return RunJob(job, lastError_) == QKeychain::NoError;
}

bool KeychainCredentialStore::RemovePassword(const std::string& installationFolder) {
  QKeychain::DeletePasswordJob job(service_);
  job.setInsecureFallback(false);
  job.setKey(Key(installationFolder));
  const QKeychain::Error error = RunJob(job, lastError_);
  return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

bool KeychainCredentialStore::Available(const std::string& installationFolder) {
  QKeychain::ReadPasswordJob job(service_);
  job.setInsecureFallback(false);
  job.setKey(Key(installationFolder));
  const QKeychain::Error error = RunJob(job, lastError_);
  return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
}

#else  // built without QtKeychain: there is no credential store to talk to

std::optional<std::string> KeychainCredentialStore::ReadPassword(const std::string&) {
  lastError_ = QStringLiteral("built without a credential store");
  return std::nullopt;
}

bool KeychainCredentialStore::WritePassword(const std::string&, const std::string&) {
  lastError_ = QStringLiteral("built without a credential store");
  return false;
}

bool KeychainCredentialStore::RemovePassword(const std::string&) { return true; }

bool KeychainCredentialStore::Available(const std::string&) {
  lastError_ = QStringLiteral("built without a credential store");
  return false;
}

#endif

std::unique_ptr<connection::CredentialStore> MakeCredentialStore(app::TConfig& config,
                                                                  const std::string& installationFolder) {
  if (qEnvironmentVariable(kCredentialStoreVariable) == QLatin1String("file")) {
    return std::make_unique<connection::ConfigFileCredentialStore>(config);
  }
  auto keychain = std::make_unique<KeychainCredentialStore>();
  if (keychain->Available(installationFolder)) return keychain;
  app::debug("Credential store unavailable (" + keychain->LastError().toStdString() +
             "); the password stays in zunar2.cfg");
  return std::make_unique<connection::ConfigFileCredentialStore>(config);
}

}  // namespace zunar::platform
