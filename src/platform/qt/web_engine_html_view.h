// The HTML viewer on Qt WebEngine.
//
// A page is served to the engine from the viewer's own URL scheme ("zunar://v<id>/page<n>.html"),
// so names like "T.png" resolve against the same host and come back to this viewer's image
// provider. A script injected into the application world reports submits and clicks through
// QWebChannel and cancels them; anything that still tries to navigate is refused, and requests
// for any other scheme are blocked, so a generated page cannot reach out.
#pragma once

#include "ui/views/html_view.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QWebChannel;
class QWebEngineView;
class QWebEngineUrlRequestJob;

namespace zunar::views {

class WebEngineHtmlView;

// The object the page script talks to through the web channel.
class HtmlViewBridge : public QObject {
  Q_OBJECT
 public:
  explicit HtmlViewBridge(WebEngineHtmlView* view);
 public slots:
  void submit(const QString& action, const QString& fieldsJson);
  void link(const QString& href);
 private:
  // Whether an action of the page may start now (see submit).
  bool viewTakesActions() const;
  WebEngineHtmlView* view_;
};

class WebEngineHtmlView : public HtmlView {
  Q_OBJECT
 public:
  explicit WebEngineHtmlView(QWidget* parent = nullptr);
  ~WebEngineHtmlView() override;

  void setPageText(const QString& html) override;
  void clear() override;
  QString pageText() const override { return pageText_; }
  void setImageProvider(ImageProvider provider) override { imageProvider_ = std::move(provider); }
  QString selectedText() const override;
  void copySelection() override;
  void setDefaultFont(const QString& family, int pixelSize) override;

  // The engine's view, for tests that click into the page or run a script in it.
  QWebEngineView* engineView() const { return view_; }

  // Serves one request of the viewer's scheme (the page or an image the page names).
  void serve(QWebEngineUrlRequestJob* job);

 private:
  friend class HtmlViewBridge;
  void contextMenu(const QPoint& pos);

  int id_;
  int generation_ = 0;
  QString pageText_;
  QByteArray pageBytes_;
  ImageProvider imageProvider_;
  QWebEngineView* view_;
  QWebChannel* channel_;
  HtmlViewBridge* bridge_;
};

}  // namespace zunar::views
