// The calling pattern on the Qt event loop: the caller waits in a loop that keeps the windows alive
// (timers fire, the wait window turns), the worker's main-thread sections run on the GUI thread, and
// the markers reach the debug window.
#include <QAction>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "gui_test_main.h"
#include "platform/async_call.h"
#include "platform/qt/qt_main_thread.h"
#include "core/connection/http_cancel.h"
#include "ui/app/debug_window.h"
#include "ui/app/input_hold.h"
#include "ui/app/wait_call.h"
#include "ui/app/wait_window.h"

using namespace zunar;

class AsyncCallTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { platform::QtMainThread::Install(); }

  void sectionsRunOnTheGuiThreadWhileTheCallerWaits() {
    app::TFormDebug debug;
    debug.listen();
    int timerTicks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++timerTicks; });
    timer.start(10);

    QThread* sectionThread = nullptr;
    bool workerWasOffTheGuiThread = false;
    const int result = platform::RunCall<int>("TEST", [&] {
      workerWasOffTheGuiThread = QThread::currentThread() != qApp->thread();
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      int value = 0;
      platform::RunInMainThreadSection([&] {
        sectionThread = QThread::currentThread();
        value = 41;
      });
      return value + 1;
    });
    QCOMPARE(result, 42);
    QVERIFY(workerWasOffTheGuiThread);
    QCOMPARE(sectionThread, qApp->thread());
    QVERIFY2(timerTicks >= 5, "the windows' timers did not run during the wait");
    QCOMPARE(debug.lines(), (QStringList{QStringLiteral("AsyncSqlCall_TEST:Stop"),
                                         QStringLiteral("AsyncSqlCall_TEST:Start")}));
  }

  void anExceptionInASectionReachesTheWorker() {
    std::string caught;
    platform::RunCall<void>("THROW", [&] {
      try {
        platform::RunInMainThreadSection([] { throw std::runtime_error("broken answer"); });
      } catch (const std::exception& e) {
        caught = e.what();
      }
    });
    QCOMPARE(caught, std::string("broken answer"));
  }

  void theWaitWindowTurnsDuringACall() {
    app::TForm20 wait;
    std::atomic<bool> release{false};
    auto call = platform::StartAsync<void>([&] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    });
    wait.doWait(nullptr, call);
    int turns = 0;
    QTimer::singleShot(300, this, [&] { release = true; });
    int last = wait.activ;
    while (!call.Finished()) {
      platform::Events().ProcessEvents(std::chrono::milliseconds(20));
      if (wait.activ != last) {
        ++turns;
        last = wait.activ;
      }
    }
    QVERIFY2(turns >= 3, "the spinner did not turn while the call ran");
    QTRY_VERIFY_WITH_TIMEOUT(!wait.isVisible(), 2000);
  }

  // A wait started from the events an outer wait processes shares the spinner: when the inner one
  // ends, the spinner and the disabled window stay while the outer one runs, and Esc on the spinner
  // still stops the outer one.
  void nestedWaitsKeepTheSpinnerUntilTheOuterEnds() {
    app::TForm20 wait;
    app::Form20 = &wait;
    auto noWait = qScopeGuard([] { app::Form20 = nullptr; });
    QWidget below;
    below.show();
    std::atomic<bool> releaseOuter{false};
    auto release = qScopeGuard([&] { releaseOuter = true; });  // the stopped worker ends on its own
    bool innerDone = false, spinnerAfterInner = false, belowDisabledAfterInner = false;
    QTimer::singleShot(0, &below, [&] {
      const auto inner = ui::RunUnderWaitWindow<int>(&below, [] { return 2; });
      innerDone = inner && *inner == 2;
      spinnerAfterInner = wait.isVisible();
      belowDisabledAfterInner = !below.isEnabled();
      QTest::keyClick(&wait, Qt::Key_Escape);
    });
    const auto outer = ui::RunUnderWaitWindow<int>(&below, [&] {
      while (!releaseOuter) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return 1;
    });
    QVERIFY(innerDone);
    QVERIFY(spinnerAfterInner);
    QVERIFY(belowDisabledAfterInner);
    QVERIFY(!outer);  // stopped by Esc
    QVERIFY(!wait.isVisible());
    QVERIFY(below.isEnabled());
    QCOMPARE(ui::RunningWaits(), 0);
  }

  // While a wait runs, another window's button and shortcut do nothing, a timer's action waits
  // for the end, and Esc pressed in that other window ends the wait.
  void aWaitHoldsEveryOtherActionBack() {
    app::TForm20 wait;
    app::Form20 = &wait;
    auto noWait = qScopeGuard([] { app::Form20 = nullptr; });
    QWidget below;
    below.show();
    QWidget other;
    auto* button = new QPushButton(QStringLiteral("Zamów"), &other);
    auto* shortcut = new QAction(&other);
    shortcut->setShortcut(QKeySequence(Qt::Key_F5));
    other.addAction(shortcut);
    other.show();
    int pressed = 0, triggered = 0, deferred = 0;
    connect(button, &QPushButton::clicked, this, [&] { ++pressed; });
    connect(shortcut, &QAction::triggered, this, [&] { ++triggered; });
    std::atomic<bool> releaseWork{false};
    auto release = qScopeGuard([&] { releaseWork = true; });
    bool deferredDuringWait = true;
    QTimer::singleShot(100, &other, [&] {
      QTest::mouseClick(button, Qt::LeftButton);
      QTest::keyClick(button, Qt::Key_F5);
      app::AfterWaits(&other, [&] { ++deferred; });
      deferredDuringWait = deferred > 0;
      QTest::keyClick(button, Qt::Key_Escape);
    });
    const auto result = ui::RunUnderWaitWindow<int>(&below, [&] {
      while (!releaseWork) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return 1;
    });
    QVERIFY(!result);  // Esc in the other window
    QVERIFY(!app::InputHeld());
    QCOMPARE(pressed, 0);
    QCOMPARE(triggered, 0);
    QVERIFY(!deferredDuringWait);
    QTRY_COMPARE(deferred, 1);
    // Afterwards the same input works again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(pressed, 1);
  }

  // A call started while the spinner shows, by a caller that registered nothing to stop, still
  // sees Esc: its HTTP exchanges' stop flag is set.
  void escReachesACallThatRegisteredNoStop() {
    app::TForm20 wait;
    app::Form20 = &wait;
    auto noWait = qScopeGuard([] { app::Form20 = nullptr; });
    QWidget below;
    below.show();
    wait.doWait(&below, nullptr);
    QTimer::singleShot(200, &wait, [&] { QTest::keyClick(&wait, Qt::Key_Escape); });
    const bool stopped = platform::RunCall<bool>("STALL", [] {
      const connection::CancelFlag flag = connection::CurrentCancelFlag();
      for (int i = 0; i < 2500 && !(flag && flag->load()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      return flag && flag->load();
    });
    wait.hide();
    QVERIFY(stopped);
    QVERIFY(below.isEnabled());
  }
};

ZUNAR_GUI_TEST_MAIN(AsyncCallTest)
#include "async_call_test.moc"
