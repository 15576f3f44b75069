#include "ui/app/start_page_browser.h"

#include <QSslCertificate>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineSettings>

#include <string>
#include <vector>

#include "core/connection/tls_trust.h"
#include "ui/app/installation_trust.h"

namespace zunar::app {
namespace {

bool TrustedByInstallation(const QWebEngineCertificateError& error) {
  if (error.type() != QWebEngineCertificateError::CertificateAuthorityInvalid) return false;
  std::vector<std::string> chain;
  for (const QSslCertificate& cert : error.certificateChain()) chain.push_back(cert.toPem().toStdString());
  return ChainTrustedByCaFile(chain, error.url().host().toStdString(), connection::ExtraCaFile());
}

}  // namespace

TStartPageBrowser::TStartPageBrowser(QWidget* parent) : QWebEngineView(parent) {
  settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  connect(page(), &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
    QWebEngineCertificateError answer = error;
    if (TrustedByInstallation(error)) {
      answer.acceptCertificate();
    } else {
      answer.rejectCertificate();
    }
  });
}

bool TStartPageBrowser::IsWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() &&
         (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool TStartPageBrowser::Navigate(const QString& address) {
  const QUrl url(address.trimmed());
  if (!IsWebAddress(url)) return false;
  load(url);
  return true;
}

void TStartPageBrowser::EndSession() {
  stop();
  setHtml(QString());
}

}  // namespace zunar::app
