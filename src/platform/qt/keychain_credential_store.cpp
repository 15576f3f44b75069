#include "platform/qt/keychain_credential_store.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include "core/app/debug_log.h"

#include <memory>

#ifdef ZUNAR_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace zunar::platform {
namespace {

QString Key(const std::string& installationFolder) { return QString::fromStdString(installationFolder); }

#ifdef ZUNAR_HAVE_KEYCHAIN
struct JobOutcome {
  bool finished = false;
  QKeychain::Error error = QKeychain::OtherError;
  QString errorText;
  QString text;  // what a read found
};

// Runs a keychain job to its end, processing events meanwhile (the jobs report asynchronously).
// The job lives on the heap and deletes itself when it reports, so a wait cut short (time-out, the
// program ending) never leaves the store's answer to a destroyed job.
JobOutcome RunJob(QKeychain::Job* job, int timeoutMs) {
  auto outcome = std::make_shared<JobOutcome>();
  QEventLoop loop;
  QPointer<QEventLoop> waiting(&loop);
  job->setAutoDelete(true);
  job->setInsecureFallback(false);
  QObject::connect(job, &QKeychain::Job::finished, job, [outcome, waiting](QKeychain::Job* done) {
    outcome->finished = true;
    outcome->error = done->error();
    outcome->errorText = done->error() == QKeychain::NoError ? QString() : done->errorString();
    if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done)) outcome->text = read->textData();
    if (waiting) waiting->quit();
  });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  job->start();
  if (!outcome->finished) loop.exec();
  if (!outcome->finished) {
    JobOutcome late;
    late.errorText = QStringLiteral("the credential store did not answer");
    return late;
  }
  return *outcome;
}
#endif

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service, int readTimeoutMs, int writeTimeoutMs)
    : service_(std::move(service)), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {}

#ifdef ZUNAR_HAVE_KEYCHAIN

std::optional<std::string> KeychainCredentialStore::ReadPassword(const std::string& installationFolder) {
  auto* job = new QKeychain::ReadPasswordJob(service_);
  job->setKey(Key(installationFolder));
  const JobOutcome outcome = RunJob(job, readTimeoutMs_);
  lastError_ = outcome.errorText;
  failed_ = outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound;
  if (failed_) app::debug("Credential store failed (" + lastError_.toStdString() + ")");
  if (outcome.error != QKeychain::NoError) return std::nullopt;
  return outcome.text.toStdString();
}

bool KeychainCredentialStore::WritePassword(const std::string& installationFolder,
                                            const std::string& password) {
  auto* job = new QKeychain::WritePasswordJob(service_);
  job->setKey(Key(installationFolder));
  job->setTextData(QString::fromStdString(password));
  const JobOutcome outcome = RunJob(job, writeTimeoutMs_);
  lastError_ = outcome.errorText;
  failed_ = outcome.error != QKeychain::NoError;
  if (failed_) app::debug("Credential store failed (" + lastError_.toStdString() + ")");
  return !failed_;
}

bool KeychainCredentialStore::RemovePassword(const std::string& installationFolder) {
  auto* job = new QKeychain::DeletePasswordJob(service_);
  job->setKey(Key(installationFolder));
  const JobOutcome outcome = RunJob(job, writeTimeoutMs_);
  lastError_ = outcome.errorText;
  failed_ = outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound;
  return !failed_;
}

#else  // built without QtKeychain: there is no credential store to talk to

std::optional<std::string> KeychainCredentialStore::ReadPassword(const std::string&) {
  lastError_ = QStringLiteral("built without a credential store");
  failed_ = true;
  return std::nullopt;
}

bool KeychainCredentialStore::WritePassword(const std::string&, const std::string&) {
  lastError_ = QStringLiteral("built without a credential store");
  failed_ = true;
  return false;
}

bool KeychainCredentialStore::RemovePassword(const std::string&) { return true; }

#endif

std::unique_ptr<connection::CredentialStore> MakeCredentialStore(app::TConfig& config,
                                                                 const std::string& /*installationFolder*/) {
  if (qEnvironmentVariable(kCredentialStoreVariable) == QLatin1String("file") ||
      connection::PasswordStoreFailedBefore(config)) {
    return std::make_unique<connection::ConfigFileCredentialStore>(config);
  }
  return std::make_unique<KeychainCredentialStore>();
}

}  // namespace zunar::platform
