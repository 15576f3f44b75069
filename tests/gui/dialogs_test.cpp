// The small windows every part of the client uses: the wait window, the modal helper, the splash,
// the debug window, the borderless frame and the fixed-layout dialogs.
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <thread>

#include "core/app/debug_log.h"
#include "gui_test_main.h"
#include "platform/async_call.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/about_window.h"
#include "ui/app/availability_window.h"
#include "ui/app/debug_window.h"
#include "ui/app/stock_window.h"
#include "ui/app/language_window.h"
#include "ui/app/main_form.h"
#include "ui/app/reservation_comment_window.h"
#include "ui/app/splash_window.h"
#include "ui/app/wait_window.h"
#include "ui/common/borderless_dialog.h"
#include "ui/common/main_window.h"
#include "ui/common/modal.h"
#include "ui/common/theme.h"

using namespace zunar;

namespace {

// A plain top-level window standing in for one of the client's secondary windows.
std::unique_ptr<QWidget> ShownWindow(const QString& title) {
  auto w = std::make_unique<QWidget>();
  w->setWindowTitle(title);
  w->resize(300, 200);
  w->show();
  return w;
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<app::TMainForm> main_;

 private slots:
  void initTestCase() {
    ui::ApplyTheme(*qApp, QString(), false);
    platform::QtMainThread::Install();
    main_ = std::make_unique<app::TMainForm>();
    main_->resize(1000, 600);
    main_->move(50, 40);
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_.get()));
  }

  void cleanupTestCase() { main_.reset(); }

  void waitWindowDisablesTheWindowItStandsOver() {
    auto secondary = ShownWindow(QStringLiteral("secondary"));
    app::TForm20 wait;
    wait.fParentForm = secondary.get();
    wait.show();
    QVERIFY(!secondary->isEnabled());
    QVERIFY(main_->isEnabled());
    wait.hide();
    QVERIFY(secondary->isEnabled());
    QVERIFY(wait.fParentForm.isNull());

    // Without a named window the main window is the one disabled.
    wait.show();
    QVERIFY(!main_->isEnabled());
    QVERIFY(secondary->isEnabled());
    wait.hide();
    QVERIFY(main_->isEnabled());
  }

  void waitWindowFollowsTheCallItWasGiven() {
    auto secondary = ShownWindow(QStringLiteral("secondary"));
    std::atomic<bool> release{false};
    auto call = platform::StartAsync<int>([&] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return 7;
    });
    app::TForm20 wait;
    wait.doWait(secondary.get(), call);
    QVERIFY(wait.isVisible());
    QVERIFY(!secondary->isEnabled());
    QTest::qWait(100);
    QVERIFY(wait.isVisible());  // still running
    release = true;
    QTRY_VERIFY_WITH_TIMEOUT(!wait.isVisible(), 5000);
    QVERIFY(secondary->isEnabled());
    QVERIFY(main_->isEnabled());
    QCOMPARE(*call.Result(), 7);
  }

  void spinnerAdvancesOneSpokeAndWraps() {
    app::TForm20 wait;
    wait.show();
    QCOMPARE(wait.activ, 0);
    for (int i = 1; i <= 15; ++i) {
      wait.tick();
      QCOMPARE(wait.activ, i);
    }
    wait.tick();
    QCOMPARE(wait.activ, 0);
    wait.hide();
  }

  void escapeCancelsAndStopsARegisteredWorker() {
    app::TForm20 wait;
    wait.show();
    QTest::keyClick(&wait, Qt::Key_Escape);
    QVERIFY(wait.cancel);
    QVERIFY(wait.isVisible());
    QVERIFY(!main_->isEnabled());  // without a worker only the flag changes

    int stops = 0;
    wait.Thread = [&] { ++stops; };
    QTest::keyClick(&wait, Qt::Key_Escape);
    QCOMPARE(stops, 1);
    QVERIFY(!wait.Thread);
    QVERIFY(main_->isEnabled());
    wait.hide();
    wait.show();
    QVERIFY(!wait.cancel);  // showing starts afresh
    wait.hide();
  }

  void waitWindowScreenshot() {
    app::TOPIS_KOM_FORM host;
    host.Komentarz->setText(QStringLiteral("Dostawa rano"));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    app::TForm20 wait;
    wait.show();
    for (int i = 0; i < 5; ++i) wait.tick();
    QImage picture = host.grab().toImage();
    {
      QPainter p(&picture);
      const QPoint at = wait.geometry().topLeft() - host.geometry().topLeft();
      p.drawImage(at, wait.grab().toImage());
    }
    zunar::guitest::SaveScreenshot(picture, QStringLiteral("wait_window"));
    QImage zoomed(200, 200, QImage::Format_ARGB32);
    zoomed.fill(Qt::white);
    {
      QPainter p(&zoomed);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRect(0, 0, 200, 200), wait.grab().toImage());
    }
    zunar::guitest::SaveScreenshot(zoomed, QStringLiteral("wait_window_spinner_x4"));
    wait.hide();
  }

  void formShowModalRestoresExactlyWhatItDisabled() {
    auto enabled = ShownWindow(QStringLiteral("enabled"));
    auto alreadyDisabled = ShownWindow(QStringLiteral("disabled"));
    alreadyDisabled->setEnabled(false);
    QWidget hidden;
    ui::BorderlessDialog dialog;
    dialog.setTitleCaption(QStringLiteral(" Test "));
    bool sawDisabled = false;
    QTimer::singleShot(0, &dialog, [&] {
      sawDisabled = !enabled->isEnabled() && !main_->isEnabled() && dialog.isEnabled();
      dialog.done(ui::mrOk);
    });
    QCOMPARE(ui::FormShowModal(&dialog), int(ui::mrOk));
    QVERIFY(sawDisabled);
    QVERIFY(enabled->isEnabled());
    QVERIFY(main_->isEnabled());
    QVERIFY(!alreadyDisabled->isEnabled());
    QVERIFY(hidden.isEnabled());
  }

  void disableProcessWindowsSkipsTheActiveOne() {
    auto a = ShownWindow(QStringLiteral("a"));
    auto b = ShownWindow(QStringLiteral("b"));
    const auto disabled = ui::DisableProcessWindows(a.get());
    QVERIFY(a->isEnabled());
    QVERIFY(!b->isEnabled());
    QVERIFY(disabled.contains(b.get()));
    QVERIFY(disabled.contains(main_.get()));
    QVERIFY(!disabled.contains(a.get()));
    ui::EnableWindows(disabled);
    QVERIFY(b->isEnabled());
    QVERIFY(main_->isEnabled());
  }

  void dialogsCentreOnTheMainWindowAndDragByTheirTab() {
    ui::BorderlessDialog dialog;
    dialog.setTitleCaption(QStringLiteral(" Test "));
    dialog.resize(300, 160);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(qAbs(dialog.frameGeometry().center().x() - main_->frameGeometry().center().x()) <= 1);
    QVERIFY(qAbs(dialog.frameGeometry().center().y() - main_->frameGeometry().center().y()) <= 1);

    const QPoint before = dialog.pos();
    QWidget* tab = dialog.titleBar()->tabBar();
    const QPoint grip = tab->rect().center();
    QTest::mousePress(tab, Qt::LeftButton, Qt::NoModifier, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(40, 25)),
                     QPointF(tab->mapToGlobal(grip + QPoint(40, 25))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tab, &move);
    QTest::mouseRelease(tab, Qt::LeftButton, Qt::NoModifier, grip + QPoint(40, 25));
    QCOMPARE(dialog.pos(), before + QPoint(40, 25));
    QCOMPARE(dialog.titleCaption(), QStringLiteral(" Test "));  // the tab never changes

    // The right edge of the frame resizes.
    const int width = dialog.width();
    const QPoint edge(dialog.width() - 2, dialog.height() / 2);
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, edge);
    QMouseEvent drag(QEvent::MouseMove, QPointF(edge + QPoint(60, 0)),
                     QPointF(dialog.mapToGlobal(edge + QPoint(60, 0))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &drag);
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, edge + QPoint(60, 0));
    QCOMPARE(dialog.width(), width + 60);
  }

  void splashFadesInFiftyOneTicksAndHolds() {
    QTemporaryDir dir;
    QImage picture(120, 60, QImage::Format_RGB32);
    picture.fill(QColor(0x24, 0x54, 0x8a));
    const QString path = dir.filePath(QStringLiteral("splash.png"));
    QVERIFY(picture.save(path));

    app::TForm8 splash(path);
    int ticks = 0;
    while (splash.alpha > 0 && ticks < 100) {
      splash.tick();
      ++ticks;
      QVERIFY(splash.isVisible());
    }
    QCOMPARE(ticks, 51);
    QCOMPARE(splash.size(), picture.size());
    QVERIFY(!splash.done());
    QTest::qWait(app::TForm8::kHoldMs - 100);
    QVERIFY(!splash.done());
    QTRY_VERIFY_WITH_TIMEOUT(splash.done(), 2000);
    QVERIFY(!splash.isVisible());

    // The band covers the picture in white at first and is gone at the end.
    QCOMPARE(QColor(app::SplashFrame(picture, 255).pixel(60, 30)), QColor(Qt::white));
    QCOMPARE(QColor(app::SplashFrame(picture, 0).pixel(60, 30)), QColor(0x24, 0x54, 0x8a));
  }

  void splashWithoutPictureIsDoneAtOnce() {
    app::TForm8 splash(QStringLiteral("/nonexistent/img/splash.png"));
    splash.start();
    QTRY_VERIFY_WITH_TIMEOUT(splash.done(), 2000);
    QVERIFY(!splash.isVisible());
  }

  void debugWindowNewestFirstWholeLinesFromAnyThread() {
    app::TFormDebug window;
    window.listen();
    app::debug("first");
    app::debug("AsyncSqlCall_LDO:Start");
    QCOMPARE(window.lines(), (QStringList{QStringLiteral("AsyncSqlCall_LDO:Start"),
                                          QStringLiteral("first")}));
    app::debug("{\"LDO\":true,\r\n\"dok\":[]}");  // a raw answer with a line break stays one block
    QCOMPARE(window.lines().mid(0, 2),
             (QStringList{QStringLiteral("{\"LDO\":true,"), QStringLiteral("\"dok\":[]}")}));

    window.List->clear();
    constexpr int kThreads = 4;
    constexpr int kEach = 150;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([t] {
        for (int i = 0; i < kEach; ++i) {
          app::debug("thread " + std::to_string(t) + " message " + std::to_string(i) +
                     " with some length to it");
        }
      });
    }
    for (auto& th : threads) th.join();
    QTRY_COMPARE_WITH_TIMEOUT(window.lines().size(), kThreads * kEach, 10000);
    // Every line whole, and each thread's messages newest first.
    std::vector<int> last(kThreads, kEach);
    for (const QString& line : window.lines()) {
      const QStringList parts = line.split(QLatin1Char(' '));
      QCOMPARE(parts.size(), 9);
      const int t = parts[1].toInt();
      const int i = parts[3].toInt();
      QVERIFY(i < last[t]);
      last[t] = i;
    }
  }

  void commentFieldsKeepTheirLimits() {
    app::TOPIS_KOM_FORM form;
    form.show();
    form.Komentarz->setFocus();
    QTest::keyClicks(form.Komentarz, QString(50, QLatin1Char('k')));
    QCOMPARE(form.Komentarz->text().size(), 40);
    form.Opis->setPlainText(QString(400, QLatin1Char('o')));
    QCOMPARE(form.Opis->toPlainText().size(), 340);
    form.Opis->setPlainText(QString(340, QLatin1Char('p')));
    QCOMPARE(form.Opis->toPlainText().size(), 340);
    zunar::guitest::SaveScreenshot(&form, QStringLiteral("reservation_comment_window"));
    form.hide();
  }

  void fixedLayoutWindowsScreenshots() {
    app::TForm23 stock;
    QSignalSpy loaded(stock.HtmlViewer, &views::HtmlView::pageLoaded);
    stock.HtmlViewer->setPageText(QStringLiteral(
        "<HTML><BODY><TABLE style='width:100%;border-collapse:collapse'>"
        "<TR><TD>Magazyn centralny</TD><TD align=right><B>12</B></TD></TR>"
        "<TR><TD>Oddział Kraków</TD><TD align=right><B>3</B></TD></TR></TABLE></BODY></HTML>"));
    stock.show();
    QVERIFY(loaded.wait(30000));
    QTest::qWait(100);
    zunar::guitest::SaveScreenshot(&stock, QStringLiteral("stock_window"));
    QCOMPARE(stock.titleCaption(), QStringLiteral(" Stany w magazynach "));
    QVERIFY(stock.titleBar()->closeButton()->isVisible());
    stock.titleBar()->closeButton()->click();
    QVERIFY(!stock.isVisible());

    app::TForm26 availability;
    availability.show();
    QTest::keyClick(&availability, Qt::Key_Escape);
    QVERIFY(availability.isVisible());  // Esc does not close this one
    zunar::guitest::SaveScreenshot(&availability, QStringLiteral("availability_window"));
    availability.CarryOutButton->click();
    QCOMPARE(availability.result(), int(ui::mrOk));

    app::TForm22 language;
    language.show();
    zunar::guitest::SaveScreenshot(&language, QStringLiteral("language_window"));
    language.hide();
  }

  void styleFileBesideTheProgramReplacesTheBuiltInTheme() {
    QTemporaryDir dir;
    QVERIFY(!ui::ApplyTheme(*qApp, dir.path()));
    QCOMPARE(qApp->styleSheet(), ui::BuiltInStyleSheet());
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("#TitleStrip")));
    const QByteArray own = "QPushButton { background: #ff8800; }";
    QFile file(dir.filePath(QStringLiteral("Style.qss")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(own);
    file.close();
    QVERIFY(ui::ApplyTheme(*qApp, dir.path()));
    QCOMPARE(qApp->styleSheet(), QString::fromLatin1(own));
    QVERIFY(!ui::ApplyTheme(*qApp, dir.path(), false));  // the updater copy ignores the file
    QCOMPARE(qApp->styleSheet(), ui::BuiltInStyleSheet());
  }

  void languageWindowListsEveryCulture() {
    app::TForm22 form;
    QCOMPARE(form.CultureList->count(), int(app::Cultures().size()));
    QTimer::singleShot(0, &form, [&] {
      for (int i = 0; i < form.CultureList->count(); ++i) {
        if (form.CultureList->item(i)->text() == QStringLiteral("English")) form.CultureList->setCurrentRow(i);
      }
      form.Button1->click();
    });
    form.exec();
    QVERIFY(form.selectedCulture());
    QCOMPARE(form.selectedCulture()->lcid, 1033);
    QTimer::singleShot(0, &form, [&] { form.reject(); });
    form.exec();
    QVERIFY(!form.selectedCulture());
  }
};

ZUNAR_GUI_TEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
