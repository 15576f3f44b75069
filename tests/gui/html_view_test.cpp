// The HTML viewer hands a window exactly what its page wrote: form actions with the submitted
// fields (the pressed button included), link targets, apostrophes intact; it asks the window for
// the images the page names, never leaves the page, and gives the selected text for copying.
#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "core/views/color_roles.h"
#include "core/views/html_page.h"
#include "core/views/style_sheets.h"
#include "core/views/view_action.h"
#include "gui_test_main.h"
#include "platform/qt/web_engine_html_view.h"
#include "ui/common/theme.h"
#include "ui/views/html_page_loading.h"

using zunar::views::HtmlFormFields;
using zunar::views::HtmlView;
using zunar::views::THTmlPage;
using zunar::views::WebEngineHtmlView;

namespace {

// What a window connected to the view received, in order.
struct Received {
  QStringList actions;
  QList<HtmlFormFields> fields;
  QStringList links;

  void listen(HtmlView& view, QObject* context) {
    QObject::connect(&view, &HtmlView::formSubmitted, context,
                     [this](const QString& a, const HtmlFormFields& f) { actions << a; fields << f; });
    QObject::connect(&view, &HtmlView::linkClicked, context,
                     [this](const QString& h) { links << h; });
  }
};

// A basket page as the basket view builds it: a document header with its buttons, the position
// table with a "Usuń pozycje" button per row, and a link.
void BuildBasketPage(THTmlPage& page) {
  using namespace zunar::views;
  AppendStyleSheet(page, ListStyleSheet(CurrentColorRoles()));
  page.TableBegin("table.doc");
  page.TR("tr.head");
  page.TD("td.numer");
  page.Text("ZAM/42/2024");
  page.TDEnd();
  page.TD("td.kom");
  page.Text("Komentarz: it's <pilne> & szybko");
  page.TDEnd();
  page.TD("td.akcja_wk");
  struct Button { const char* action; const char* caption; };
  for (const Button& b : {Button{"ACT:DO_DEL//42", "Usuń"},
                          Button{"ACT:DO_OPIS//42//it's//dostawa rano//", "Opis "},
                          Button{"ACT:DO_NFO//42", "Dostępność"},
                          Button{"ACT:DO_WSTAWOK//42", "Realizuj"}}) {
    page.HTMLDIV("div.button");
    page.FormBegin("", b.action);
    page.Input("butnwk", "", "submit", b.caption);
    page.FormEnd();
    page.HTMLDIVEnd();
  }
  page.TDEnd();
  page.TREnd();
  page.TableEnd();

  page.TableBegin("table.poz");
  page.TR("tr.colname");
  for (const char* h : {"th.symbol_n", "th.nazwa_n", "th.ilosc_n", "th.cena_n", "th.akcja_n"}) {
    page.TH(h);
    page.Text(std::string(h).substr(3, std::string(h).size() - 5));
    page.THEnd();
  }
  page.TREnd();
  struct Row { const char* symbol; const char* name; const char* qty; const char* price; };
  const Row rows[] = {{"0 986 452 041", "Filtr oleju", "2", "31.20"},
                      {"13.0460-2781.2", "Klocki hamulcowe przód", "1", "154.90"},
                      {"VKBA 3637", "Łożysko koła", "4", "212.00"}};
  int index = 0;
  for (const Row& r : rows) {
    page.TR(PositionRowClass(index));
    page.TD("td.symbol_w");
    page.Text(r.symbol);
    page.TDEnd();
    page.TD("td.nazwa_w");
    page.Text(r.name);
    page.TDEnd();
    page.TD("td.ilosc_w");
    page.Text(r.qty);
    page.TDEnd();
    page.TD("td.cena_w");
    page.Text(r.price);
    page.TDEnd();
    page.TD("td.akcja_w");
    page.FormBegin("", MakeAction("POZ_DEL", {"42", std::to_string(100 + index), r.qty, "Z"}, true));
    page.Input("butn", "", "submit", "Usuń pozycje");
    page.FormEnd();
    page.TDEnd();
    page.TREnd();
    ++index;
  }
  page.TableEnd();
  page.P("", "");
  page.HREF("Wszystkie magazyny &nbsp", "ACT:GETDOSALL//");
}

bool Load(WebEngineHtmlView& view, const QString& html) {
  QSignalSpy loaded(&view, &HtmlView::pageLoaded);
  view.setPageText(html);
  return loaded.wait(30000) && loaded.first().first().toBool();
}

bool LoadPage(WebEngineHtmlView& view, THTmlPage& page) {
  QSignalSpy loaded(&view, &HtmlView::pageLoaded);
  zunar::views::LoadHtmlPage(view, page);
  return loaded.wait(30000) && loaded.first().first().toBool();
}

QVariant Run(WebEngineHtmlView& view, const QString& script) {
  QVariant result;
  bool done = false;
  view.engineView()->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                                           [&](const QVariant& v) {
                                             result = v;
                                             done = true;
                                           });
  (void)QTest::qWaitFor([&] { return done; }, 10000);
  return result;
}

// Clicks the middle of the first element that `selector` finds, with the mouse.
bool MouseClick(WebEngineHtmlView& view, const QString& selector) {
  const QVariantList box =
      Run(view, QStringLiteral("(function(){var r=document.querySelector(\"%1\").getBoundingClientRect();"
                               "return [r.left+r.width/2, r.top+r.height/2];})()")
                    .arg(selector))
          .toList();
  if (box.size() != 2) return false;
  QWidget* target = view.engineView()->focusProxy();
  if (!target) return false;
  const QPoint at(qRound(box[0].toDouble()), qRound(box[1].toDouble()));
  QTest::mouseMove(target, at);
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
  return true;
}

}  // namespace

class HtmlViewTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    zunar::ui::ApplyTheme(*qApp, QString(), false);
    zunar::ui::InstallPageColorRoles();
  }

  void basketPageButtonAndLinkArriveExactly() {
    WebEngineHtmlView view;
    view.resize(900, 330);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    Received got;
    got.listen(view, this);
    THTmlPage page;
    BuildBasketPage(page);
    QVERIFY(LoadPage(view, page));
    QTest::qWait(200);  // first paint, so the page can take mouse input
    zunar::guitest::SaveScreenshot(&view, QStringLiteral("html_view_basket"));

    // "Usuń" of the document header, pressed with the mouse.
    QVERIFY(MouseClick(view, QStringLiteral("input[value='Usuń']")));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 1, 10000);
    QCOMPARE(got.actions.at(0), QStringLiteral("ACT:DO_DEL//42"));
    QVERIFY(got.fields.at(0).isEmpty());  // the button has an empty name

    QVERIFY(MouseClick(view, QStringLiteral("a")));
    QTRY_COMPARE_WITH_TIMEOUT(got.links.size(), 1, 10000);
    QCOMPARE(got.links, QStringList{QStringLiteral("ACT:GETDOSALL//")});

    // The second position's "Usuń pozycje".
    Run(view, QStringLiteral("document.querySelectorAll('input.butn')[1].click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 2, 10000);
    QCOMPARE(got.actions.at(1), QStringLiteral("ACT:POZ_DEL//42//101//1//Z//"));

    // The page stayed where it was.
    QVERIFY(view.engineView()->url().path().endsWith(QStringLiteral(".html")));
    QCOMPARE(Run(view, QStringLiteral("document.querySelectorAll('table.poz tr').length")).toInt(), 4);
  }

  void apostropheRoundTrip() {
    WebEngineHtmlView view;
    view.resize(400, 200);
    view.show();
    Received got;
    got.listen(view, this);
    THTmlPage page;
    page.FormBegin("", "ACT:DO_OPIS//42//it's//Mike's \"van\"//");
    page.Input("", "kom", "hidden", "it's");
    page.Input("butnwk", "", "submit", "Opis ");
    page.FormEnd();
    page.HREF("x", "ACT:GO//it's//");
    QVERIFY(LoadPage(view, page));
    Run(view, QStringLiteral("document.querySelector('input.butnwk').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 1, 10000);
    QCOMPARE(got.actions.at(0), QStringLiteral("ACT:DO_OPIS//42//it's//Mike's \"van\"//"));
    QCOMPARE(zunar::views::FieldValue(got.fields.at(0), QStringLiteral("kom")), QStringLiteral("it's"));
    const auto action = zunar::views::ParseAction(got.actions.at(0).toStdString());
    QVERIFY(action.has_value());
    QCOMPARE(action->Param(1), std::string("it's"));
    Run(view, QStringLiteral("document.querySelector('a').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.links.size(), 1, 10000);
    QCOMPARE(got.links.at(0), QStringLiteral("ACT:GO//it's//"));
  }

  void namedFieldFormReportsPressedButton() {
    WebEngineHtmlView view;
    view.resize(400, 200);
    view.show();
    Received got;
    got.listen(view, this);
    QVERIFY(Load(view, QStringLiteral(
        "<HTML><BODY><FORM action='BUTTONS'><INPUT type='hidden' name='uninum' value='7' />"
        "<INPUT type='text' name='nazwa' value='Łożysko' />"
        "<INPUT type='submit' name='DO_z' value='Zamów' id='z'/>"
        "<INPUT type='submit' name='DO_i' value='Info' id='i'/></FORM></BODY></HTML>")));
    Run(view, QStringLiteral("document.getElementById('i').click()"));
    QTRY_COMPARE_WITH_TIMEOUT(got.actions.size(), 1, 10000);
    QCOMPARE(got.actions.at(0), QStringLiteral("BUTTONS"));
    const HtmlFormFields expected{{QStringLiteral("uninum"), QStringLiteral("7")},
                                  {QStringLiteral("nazwa"), QStringLiteral("Łożysko")},
                                  {QStringLiteral("DO_i"), QStringLiteral("Info")}};
    QCOMPARE(got.fields.at(0), expected);
    QVERIFY(!zunar::views::HasField(got.fields.at(0), QStringLiteral("DO_z")));
  }

  void imagesComeFromTheWindowOnly() {
    WebEngineHtmlView view;
    view.resize(300, 120);
    view.show();
    QStringList asked;
    view.setImageProvider([&](const QString& name) {
      asked << name;
      if (name != QLatin1String("T.png")) return QImage();
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      QPainter p(&image);
      p.setPen(QPen(Qt::black, 1));
      p.drawLine(8, 0, 8, 16);
      p.drawLine(8, 8, 16, 8);
      return image;
    });
    QVERIFY(Load(view, QStringLiteral(
        "<HTML><BODY><IMG id='t' src='T.png'><IMG id='l' src='L.png'>"
        "<IMG id='far' src='http://127.0.0.1:9/x.png'></BODY></HTML>")));
    QTRY_VERIFY_WITH_TIMEOUT(Run(view, QStringLiteral("document.getElementById('t').complete && "
                                                      "document.getElementById('l').complete && "
                                                      "document.getElementById('far').complete")).toBool(), 10000);
    QCOMPARE(Run(view, QStringLiteral("document.getElementById('t').naturalWidth")).toInt(), 16);
    QCOMPARE(Run(view, QStringLiteral("document.getElementById('l').naturalWidth")).toInt(), 0);
    QCOMPARE(Run(view, QStringLiteral("document.getElementById('far').naturalWidth")).toInt(), 0);
    asked.sort();
    QCOMPARE(asked, (QStringList{QStringLiteral("L.png"), QStringLiteral("T.png")}));
  }

  void scriptsOfThePageDoNotRun() {
    WebEngineHtmlView view;
    view.resize(300, 120);
    view.show();
    Received got;
    got.listen(view, this);
    QVERIFY(Load(view, QStringLiteral(
        "<HTML><BODY><FORM id='f' action='ACT:FORGED//1'><INPUT type='submit' value='x'/></FORM>"
        "<SCRIPT>document.title='ran';document.getElementById('f').requestSubmit();</SCRIPT>"
        "<IMG src='nothing.png' onerror=\"document.title='ran'\"></BODY></HTML>")));
    QTest::qWait(300);
    QVERIFY(Run(view, QStringLiteral("document.title")).toString() != QStringLiteral("ran"));
    QVERIFY(got.actions.isEmpty());
  }

  void selectedTextCanBeCopied() {
    WebEngineHtmlView view;
    view.resize(300, 120);
    view.show();
    QVERIFY(Load(view, QStringLiteral("<HTML><BODY><P id='p'>Filtr oleju 0 986 452 041</P></BODY></HTML>")));
    Run(view, QStringLiteral("(function(){var r=document.createRange();r.selectNodeContents("
                             "document.getElementById('p'));var s=window.getSelection();"
                             "s.removeAllRanges();s.addRange(r);})()"));
    QTRY_COMPARE_WITH_TIMEOUT(view.selectedText(), QStringLiteral("Filtr oleju 0 986 452 041"), 10000);
    view.copySelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Filtr oleju 0 986 452 041"));
  }
};

ZUNAR_GUI_TEST_MAIN(HtmlViewTest)
#include "html_view_test.moc"
