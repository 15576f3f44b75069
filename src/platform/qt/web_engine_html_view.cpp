#include "platform/qt/web_engine_html_view.h"

#include "ui/app/input_hold.h"
#include "ui/common/resources_init.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace zunar::views {
namespace {

constexpr char kScheme[] = "zunar";

QHash<int, QPointer<WebEngineHtmlView>>& Views() {
  static QHash<int, QPointer<WebEngineHtmlView>> views;
  return views;
}

int NextViewId() {
  static int next = 0;
  return ++next;
}

// Hands each request of the scheme to the viewer whose host it names.
class SchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    const QString host = job->requestUrl().host();
    bool ok = false;
    const int id = host.startsWith(QLatin1Char('v')) ? host.mid(1).toInt(&ok) : 0;
    QPointer<WebEngineHtmlView> view = ok ? Views().value(id) : nullptr;
    if (!view) {
      job->fail(QWebEngineUrlRequestJob::UrlNotFound);
      return;
    }
    view->serve(job);
  }
};

// Blocks every request of a generated page that does not go to the viewer's own scheme.
class OwnSchemeOnly : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme();
    if (scheme != QLatin1String(kScheme) && scheme != QLatin1String("data")) info.block(true);
  }
};

// A page that stays on its document: navigation away (a submit or click that the script did not
// catch, or a script of the page) is refused, and no new windows open.
class GeneratedPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
    Q_UNUSED(isMainFrame);
    return url.scheme() == QLatin1String(kScheme) && type == NavigationTypeTyped;
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                const QString&) override {}
};

// Generated pages get a profile of their own (off the record), so the scheme that serves them is
// not reachable from the embedded browsers, which show remote pages.
QWebEngineProfile* Profile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) {
    profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->installUrlSchemeHandler(kScheme, new SchemeHandler(profile));
  }
  return profile;
}

QString ResourceText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

QWebEngineScript BridgeScript() {
  ui::InitResources();
  QWebEngineScript script;
  script.setName(QStringLiteral("zunar-html-view-bridge"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(ResourceText(QStringLiteral(":/qtwebchannel/qwebchannel.js")) +
                       QStringLiteral("\n") +
                       ResourceText(QStringLiteral(":/html_view/bridge.js")));
  return script;
}

// Default look of buttons in pages, from the palette, so pages match the windows around them.
// Wrapped in :where() (no specificity) so every rule of the page's own sheet wins over it.
QWebEngineScript ControlStyleScript() {
  const QPalette pal = QApplication::palette();
  const QString css = QStringLiteral(
      ":where(input[type=submit], input[type=button], button) {"
      " background: %1; color: %2; border: 1px solid %3; border-radius: 3px;"
      " padding: 1px 6px; font-family: inherit; cursor: pointer; }"
      ":where(input[type=submit], input[type=button], button):hover {"
      " border-color: %4; background: %5; }"
      ":where(input[type=submit], input[type=button], button):active { background: %6; }")
      .arg(pal.color(QPalette::Button).name(), pal.color(QPalette::ButtonText).name(),
           pal.color(QPalette::Mid).name(), pal.color(QPalette::Link).name(),
           pal.color(QPalette::Button).darker(106).name(),
           pal.color(QPalette::Button).darker(115).name());
  QWebEngineScript script;
  script.setName(QStringLiteral("zunar-html-view-controls"));
  script.setInjectionPoint(QWebEngineScript::DocumentReady);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(QStringLiteral(
      "(function(){var s=document.createElement('style');s.textContent=%1;"
      "(document.head||document.documentElement).insertBefore(s,"
      "(document.head||document.documentElement).firstChild);})();")
      .arg(QString::fromUtf8(QJsonDocument(QJsonArray{css}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)));
  return script;
}

}  // namespace

HtmlView* CreateHtmlView(QWidget* parent) { return new WebEngineHtmlView(parent); }

void RegisterHtmlViewScheme() {
  if (QWebEngineUrlScheme::schemeByName(kScheme).name() == kScheme) return;
  QWebEngineUrlScheme scheme(kScheme);
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

HtmlViewBridge::HtmlViewBridge(WebEngineHtmlView* view) : QObject(view), view_(view) {}

// The window hears of a submit or click from the top of the event loop, not from inside the web
// channel's delivery: its handler may ask a question, wait for a server call or load a new page.
// One that reaches the program while a wait runs, or while a modal window stands over this view's
// window (a second click of a double click), is dropped, as the mouse click itself would be.
bool HtmlViewBridge::viewTakesActions() const {
  if (!view_ || app::InputHeld() || !view_->isVisible() || !view_->isEnabled()) return false;
  QWidget* modal = QApplication::activeModalWidget();
  return !modal || modal == view_->window();
}

void HtmlViewBridge::submit(const QString& action, const QString& fieldsJson) {
  if (!viewTakesActions()) return;
  HtmlFormFields fields;
  const QJsonArray list = QJsonDocument::fromJson(fieldsJson.toUtf8()).array();
  for (const QJsonValue& entry : list) {
    const QJsonArray pair = entry.toArray();
    fields.append({pair.at(0).toString(), pair.at(1).toString()});
  }
  QPointer<HtmlViewBridge> bridge(this);
  QMetaObject::invokeMethod(view_, [bridge, action, fields] {
    if (bridge && bridge->viewTakesActions()) emit bridge->view_->formSubmitted(action, fields);
  }, Qt::QueuedConnection);
}

void HtmlViewBridge::link(const QString& href) {
  if (!viewTakesActions()) return;
  QPointer<HtmlViewBridge> bridge(this);
  QMetaObject::invokeMethod(view_, [bridge, href] {
    if (bridge && bridge->viewTakesActions()) emit bridge->view_->linkClicked(href);
  }, Qt::QueuedConnection);
}

WebEngineHtmlView::WebEngineHtmlView(QWidget* parent)
    : HtmlView(parent), id_(NextViewId()), view_(new QWebEngineView(this)),
      channel_(new QWebChannel(this)), bridge_(new HtmlViewBridge(this)) {
  Views().insert(id_, this);
  auto* page = new GeneratedPage(Profile(), view_);
  page->setUrlRequestInterceptor(new OwnSchemeOnly(page));
  page->scripts().insert(BridgeScript());
  page->scripts().insert(ControlStyleScript());
  channel_->registerObject(QStringLiteral("zunarHtmlView"), bridge_);
  page->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);
  page->setBackgroundColor(Qt::white);
  QWebEngineSettings* s = page->settings();
  s->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  // Pages are documents, not programs: scripts of the page do not run (ours run in their own world).
  s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  s->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
  view_->setPage(page);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view_, &QWidget::customContextMenuRequested, this, &WebEngineHtmlView::contextMenu);
  connect(page, &QWebEnginePage::loadFinished, this, &HtmlView::pageLoaded);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
  setDefaultFont(font().family(), 12);
}

WebEngineHtmlView::~WebEngineHtmlView() { Views().remove(id_); }

void WebEngineHtmlView::setPageText(const QString& html) {
  pageText_ = html;
  pageBytes_ = html.toUtf8();
  ++generation_;
  view_->page()->load(QUrl(QStringLiteral("%1://v%2/page%3.html")
                               .arg(QLatin1String(kScheme))
                               .arg(id_)
                               .arg(generation_)));
}

void WebEngineHtmlView::clear() { setPageText(QStringLiteral("<HTML><BODY></BODY></HTML>")); }

QString WebEngineHtmlView::selectedText() const { return view_->page()->selectedText(); }

void WebEngineHtmlView::copySelection() {
  const QString text = selectedText();
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

void WebEngineHtmlView::setDefaultFont(const QString& family, int pixelSize) {
  QWebEngineSettings* s = view_->page()->settings();
  s->setFontFamily(QWebEngineSettings::StandardFont, family);
  s->setFontFamily(QWebEngineSettings::SansSerifFont, family);
  s->setFontSize(QWebEngineSettings::DefaultFontSize, pixelSize);
}

void WebEngineHtmlView::serve(QWebEngineUrlRequestJob* job) {
  const QString path = job->requestUrl().path();
  QByteArray body;
  QByteArray type;
  if (path == QStringLiteral("/page%1.html").arg(generation_)) {
    body = pageBytes_;
    type = "text/html;charset=utf-8";
  } else if (imageProvider_) {
    const QImage image = imageProvider_(path.mid(1));
    if (!image.isNull()) {
      QBuffer buffer(&body);
      buffer.open(QIODevice::WriteOnly);
      image.save(&buffer, "PNG");
      type = "image/png";
    }
  }
  if (type.isEmpty()) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* device = new QBuffer(job);
  device->setData(body);
  job->reply(type, device);
}

void WebEngineHtmlView::contextMenu(const QPoint& pos) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("Kopiuj"), this, &WebEngineHtmlView::copySelection);
  copy->setEnabled(!selectedText().isEmpty());
  menu.addAction(tr("Zaznacz wszystko"), this,
                 [this] { view_->page()->triggerAction(QWebEnginePage::SelectAll); });
  menu.exec(view_->mapToGlobal(pos));
}

}  // namespace zunar::views
