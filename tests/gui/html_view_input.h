// The user's mouse in the client's HTML views: the page is asked where an element lies, and the
// mouse clicks its middle as a user does (the page's own handlers see a real click).
#pragma once

#include <optional>

#include <QPoint>
#include <QWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVariant>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "platform/qt/web_engine_html_view.h"

namespace zunar::guitest {

// Runs `script` in the page and returns its value (invalid when the view is no web view).
inline QVariant RunScript(views::HtmlView* view, const QString& script) {
  auto* web = dynamic_cast<views::WebEngineHtmlView*>(view);
  if (!web) return {};
  QVariant result;
  bool done = false;
  web->engineView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, 10000);
  return result;
}

// Whether the view shows, fully loaded, the document it was last given.
inline bool PageIsCurrent(views::HtmlView* view) {
  auto* web = dynamic_cast<views::WebEngineHtmlView*>(view);
  if (!web) return false;
  const QString wanted = web->engineView()->url().toString();
  const QStringList shown =
      RunScript(view, QStringLiteral("[location.href, document.readyState]")).toStringList();
  return shown.size() == 2 && shown[0] == wanted && shown[1] == QLatin1String("complete");
}

// The middle of the element that the script expression `element` yields, in the view's
// coordinates, once the page shows it: scrolled into view, and a frame drawn since (the view finds
// a clicked element in the frame last drawn).
inline std::optional<QPoint> ElementCentre(views::HtmlView* view, const QString& element, int timeoutMs = 20000) {
  // The page the view was last given, not the one it is replacing: a click on the old document
  // would be lost with it.
  if (!QTest::qWaitFor([&] { return PageIsCurrent(view); }, timeoutMs)) return std::nullopt;
  const QString scrolled =
      QStringLiteral("(function(){var e=(%1);if(!e)return false;e.scrollIntoView();window.zunarDrawn=false;"
                     "requestAnimationFrame(function(){requestAnimationFrame(function(){window.zunarDrawn=true;});});"
                     "return true;})()")
          .arg(element);
  if (!QTest::qWaitFor([&] { return RunScript(view, scrolled).toBool(); }, timeoutMs)) return std::nullopt;
  if (!QTest::qWaitFor([&] { return RunScript(view, QStringLiteral("window.zunarDrawn===true")).toBool(); }, 10000))
    return std::nullopt;
  const QString script = QStringLiteral("(function(){var e=(%1);if(!e)return [];"
                                        "var r=e.getBoundingClientRect();return [r.left+r.width/2, r.top+r.height/2];})()")
                             .arg(element);
  QVariantList box;
  if (!QTest::qWaitFor([&] { return (box = RunScript(view, script).toList()).size() == 2; }, timeoutMs))
    return std::nullopt;
  return QPoint(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
}

// The widget of the view that takes the mouse.
inline QWidget* MouseTarget(views::HtmlView* view) {
  auto* web = dynamic_cast<views::WebEngineHtmlView*>(view);
  return web ? web->engineView()->focusProxy() : nullptr;
}

// Clicks the middle of the element that the script expression `element` yields, once the page
// shows it; `clicks` times in a row, as fast as a double click for two (nothing the first click
// starts runs before the last one has reached the page).
inline bool ClickElement(views::HtmlView* view, const QString& element, int timeoutMs = 20000, int clicks = 1) {
  const std::optional<QPoint> at = ElementCentre(view, element, timeoutMs);
  QWidget* target = MouseTarget(view);
  if (!at || !target) return false;
  QTest::mouseMove(target, *at);
  for (int i = 0; i < clicks; ++i) QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, *at);
  return true;
}

// The captions of the page's buttons (input elements) that do not fit their buttons: each value
// measured in the button's own font against its width inside the padding.
inline QStringList ClippedCaptions(views::HtmlView* view) {
  return RunScript(view, QStringLiteral(R"((function(){
      var c = document.createElement('canvas').getContext('2d'), cut = [];
      document.querySelectorAll('input').forEach(function(b) {
        if (b.type === 'hidden') return;
        var s = getComputedStyle(b);
        c.font = s.font;
        var room = b.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
        if (c.measureText(b.value).width > room + 0.5) cut.push(b.value);
      });
      return cut; })())"))
      .toStringList();
}

// Clicks the first element that the CSS `selector` finds.
inline bool Click(views::HtmlView* view, const QString& selector) {
  return ClickElement(view, QStringLiteral("document.querySelector(\"%1\")").arg(selector));
}

// `text` as a script's string literal.
inline QString ScriptString(QString text) {
  text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
  return QLatin1Char('"') + text + QLatin1Char('"');
}

// Clicks the button of the first form whose action is "ACT:<command>//..." and holds `with`.
inline bool ClickAction(views::HtmlView* view, const QString& command, const QString& with = {}) {
  return ClickElement(view, QStringLiteral("(function(){var f=Array.from(document.forms).find(function(f){"
                                           "var a=f.getAttribute('action')||'';return a.indexOf(%1)===0&&a.indexOf(%2)>=0;});"
                                           "return f?f.querySelector('input[type=submit]'):null;})()")
                                .arg(ScriptString(QStringLiteral("ACT:") + command + QStringLiteral("//")), ScriptString(with)));
}

// Clicks the first link whose address starts with `href`.
inline bool ClickLink(views::HtmlView* view, const QString& href) {
  return ClickElement(view, QStringLiteral("Array.from(document.links).find(function(a){return (a.getAttribute('href')||'')"
                                           ".indexOf(%1)===0;})").arg(ScriptString(href)));
}

}  // namespace zunar::guitest
