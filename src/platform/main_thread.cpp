#include "platform/main_thread.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <future>

namespace zunar::platform {
namespace {
InlineMainThread& BuiltIn() {
  static InlineMainThread instance;
  return instance;
}
std::atomic<MainThreadSections*> g_sections{nullptr};
std::atomic<EventPump*> g_pump{nullptr};
}  // namespace

void SetMainThreadSections(MainThreadSections* sections) { g_sections = sections; }
void SetEventPump(EventPump* pump) { g_pump = pump; }

MainThreadSections& MainThread() {
  MainThreadSections* s = g_sections.load();
  return s ? *s : BuiltIn();
}

EventPump& Events() {
  EventPump* p = g_pump.load();
  return p ? *p : BuiltIn();
}

void RunInMainThreadSection(const std::function<void()>& section) {
  MainThread().RunOnMainThread(section);
}

void InlineMainThread::RunOnMainThread(const std::function<void()>& section) {
  std::lock_guard lock(sectionLock_);
  section();
}

void InlineMainThread::ProcessEvents(std::chrono::milliseconds maxWait) {
  std::this_thread::sleep_for(std::min(maxWait, std::chrono::milliseconds(1)));
}

QueuedMainThread::QueuedMainThread() : mainThreadId_(std::this_thread::get_id()) {}

bool QueuedMainThread::IsMainThread() const {
  return std::this_thread::get_id() == mainThreadId_;
}

void QueuedMainThread::RunOnMainThread(const std::function<void()>& section) {
  if (IsMainThread()) {
    section();
    return;
  }
  std::packaged_task<void()> task(section);
  std::future<void> done = task.get_future();
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back([&task] { task(); });
  }
  queued_.notify_all();
  done.get();  // waits, and rethrows what the section threw
}

void QueuedMainThread::ProcessEvents(std::chrono::milliseconds maxWait) {
  if (!IsMainThread()) {
    std::this_thread::sleep_for(maxWait);
    return;
  }
  std::deque<std::function<void()>> batch;
  {
    std::unique_lock lock(mutex_);
    queued_.wait_for(lock, maxWait, [&] { return woken_ || !queue_.empty(); });
    woken_ = false;
    batch.swap(queue_);
  }
  // Run outside the lock: a section may itself start a call and pump events again.
  for (auto& section : batch) section();
}

void QueuedMainThread::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  queued_.notify_all();
}

}  // namespace zunar::platform
