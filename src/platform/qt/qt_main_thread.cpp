#include "platform/qt/qt_main_thread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>

namespace zunar::platform {

bool QtMainThread::IsMainThread() const {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void QtMainThread::RunOnMainThread(const std::function<void()>& section) {
  if (IsMainThread() || !QCoreApplication::instance()) {
    section();
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [&] {
        try {
          section();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

void QtMainThread::ProcessEvents(std::chrono::milliseconds maxWait) {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  if (maxWait.count() <= 0) return;
  // Sleep in the event loop until something arrives or the time is up.
  QEventLoop loop;
  QTimer timeout;
  timeout.setSingleShot(true);
  timeout.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
  timeout.start(static_cast<int>(maxWait.count()));
  loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void QtMainThread::Wake() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread())) {
    dispatcher->wakeUp();
  }
}

void QtMainThread::Install() {
  static QtMainThread instance;
  SetMainThreadSections(&instance);
  SetEventPump(&instance);
}

}  // namespace zunar::platform
