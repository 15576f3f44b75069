// The HTML viewer hands a window exactly what its page wrote: form actions with the submitted
// fields, link targets, and asks the window for the images the page names.
#include <QPainter>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWebEngineScript>

#include "gui_test_main.h"
#include "platform/qt/web_engine_html_view.h"

using zunar::views::HtmlFormFields;
using zunar::views::WebEngineHtmlView;

class HtmlViewTest : public QObject {
  Q_OBJECT

  struct Received {
    QStringList actions;
    QList<HtmlFormFields> fields;
    QStringList links;
  };

  static bool Load(WebEngineHtmlView& view, const QString& html) {
    QSignalSpy loaded(&view, &zunar::views::HtmlView::pageLoaded);
    view.setPageText(html);
    return loaded.wait(20000) && loaded.first().first().toBool();
  }

  static QVariant Run(WebEngineHtmlView& view, const QString& script) {
    QVariant result;
    bool done = false;
    view.engineView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    (void)QTest::qWaitFor([&] { return done; }, 10000);
    return result;
  }

 private slots:
  void rawSubmitAndLink() {
    WebEngineHtmlView view;
    view.resize(600, 300);
    view.show();
    Received got;
    connect(&view, &zunar::views::HtmlView::formSubmitted, this,
            [&](const QString& a, const HtmlFormFields& f) { got.actions << a; got.fields << f; });
    connect(&view, &zunar::views::HtmlView::linkClicked, this,
            [&](const QString& h) { got.links << h; });
    QVERIFY(Load(view, QStringLiteral(
        "<HTML><BODY><FORM action='ACT:DO_DEL//42'><INPUT class='butnwk' type='submit' name='' "
        "value='Usuń' /></FORM><A HREF='ACT:GETDOSALL//'>Wszystkie</A>"
        "<FORM action='BUTTONS'><INPUT type='hidden' name='uninum' value='7' />"
        "<INPUT type='submit' name='DO_z' value='Z' id='z'/><INPUT type='submit' name='DO_i' value='I'/></FORM>"
        "</BODY></HTML>")));
    Run(view, QStringLiteral("document.querySelector('input.butnwk').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 1, 10000);
    QCOMPARE(got.actions.at(0), QStringLiteral("ACT:DO_DEL//42"));
    Run(view, QStringLiteral("document.querySelector('a').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.links.size(), 1, 10000);
    QCOMPARE(got.links.at(0), QStringLiteral("ACT:GETDOSALL//"));
    Run(view, QStringLiteral("document.getElementById('z').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 2, 10000);
    QCOMPARE(got.actions.at(1), QStringLiteral("BUTTONS"));
    const HtmlFormFields expected{{QStringLiteral("uninum"), QStringLiteral("7")},
                                  {QStringLiteral("DO_z"), QStringLiteral("Z")}};
    QCOMPARE(got.fields.at(1), expected);
    zunar::guitest::SaveScreenshot(&view, QStringLiteral("html_view_raw"));
  }
};

ZUNAR_GUI_TEST_MAIN(HtmlViewTest)
#include "html_view_test.moc"
