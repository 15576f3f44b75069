// The embedded web browser of the main window's start page (and of its header). It shows no error
// page of its own: a start page that cannot be reached leaves the view empty. A certificate the
// engine refuses is accepted only when the installation's CA file vouches for it (see
// installation_trust.h). Only web addresses (http, https) are opened.
#pragma once

#include <QUrl>
#include <QWebEngineView>

namespace zunar::app {

class TStartPageBrowser : public QWebEngineView {
  Q_OBJECT
 public:
  explicit TStartPageBrowser(QWidget* parent = nullptr);

  // Navigates to `address`; false (and nothing happens) when it is not a web address.
  bool Navigate(const QString& address);

  // Stops loading and leaves the page empty (the browsing session ends).
  void EndSession();

  static bool IsWebAddress(const QUrl& url);
};

}  // namespace zunar::app
