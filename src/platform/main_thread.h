// Main-thread sections and the event pump of wait loops.
//
// The main thread owns the windows and the shared objects. A worker that must touch them runs that
// code as a main-thread section: the callable runs on the main thread while the worker waits for it.
// The main thread gets to the section from its wait loop, which calls the event pump until the call
// it waits for has finished.
//
// The Qt client installs implementations built on QMetaObject::invokeMethod with
// Qt::BlockingQueuedConnection and QCoreApplication::processEvents. Without them the core uses
// InlineMainThread, which suits programs without a window loop. Tests can install QueuedMainThread,
// which behaves like the Qt pair without Qt.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zunar::platform {

class MainThreadSections {
 public:
  virtual ~MainThreadSections() = default;
  // Runs `section` on the main thread and returns when it has run. On the main thread itself it runs
  // at once. An exception thrown by `section` reaches the caller.
  virtual void RunOnMainThread(const std::function<void()>& section) = 0;
  // True on the thread that owns the windows.
  virtual bool IsMainThread() const = 0;
};

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Processes pending window events (and queued main-thread sections) once, waiting at most
  // `maxWait` for something to arrive (returning earlier on Wake). Called only from the main
  // thread's wait loops.
  virtual void ProcessEvents(std::chrono::milliseconds maxWait) = 0;
  // Ends a ProcessEvents wait early (a call has finished). Any thread may call it.
  virtual void Wake() {}
};

// Installs the process-wide implementations; nullptr restores the built-in InlineMainThread.
// Not owned; each must outlive its use.
void SetMainThreadSections(MainThreadSections* sections);
void SetEventPump(EventPump* pump);
MainThreadSections& MainThread();
EventPump& Events();

// Shorthand: MainThread().RunOnMainThread(section).
void RunInMainThreadSection(const std::function<void()>& section);

// No window loop: a section runs on the calling thread, serialised with every other section by one
// lock (what running on a single main thread would give). ProcessEvents just waits.
class InlineMainThread : public MainThreadSections, public EventPump {
 public:
  void RunOnMainThread(const std::function<void()>& section) override;
  bool IsMainThread() const override { return true; }
  void ProcessEvents(std::chrono::milliseconds maxWait) override;

 private:
  std::recursive_mutex sectionLock_;
};

// A main thread of our own: the thread that creates the object is the main thread; sections from
// other threads queue up and run when that thread calls ProcessEvents.
class QueuedMainThread : public MainThreadSections, public EventPump {
 public:
  QueuedMainThread();
  void RunOnMainThread(const std::function<void()>& section) override;
  bool IsMainThread() const override;
  void ProcessEvents(std::chrono::milliseconds maxWait) override;
  void Wake() override;

 private:
  std::thread::id mainThreadId_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::function<void()>> queue_;
  bool woken_ = false;
};

}  // namespace zunar::platform
