#include "platform/worker_pool.h"

#include <algorithm>

namespace zunar::platform {

WorkerPool::WorkerPool(std::size_t threads) {
  threads = std::max<std::size_t>(threads, 1);
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping and nothing left
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    try {
      job();
    } catch (...) {
      // The job is over; the worker stays.
    }
  }
}

WorkerPool& WorkerPool::Shared() {
  // Enough workers for the parallel searches (four at once) plus a download or two.
  // Never destroyed: a worker may still wait for the main thread when the process ends.
  static WorkerPool* pool = new WorkerPool(std::max(8u, std::thread::hardware_concurrency()));
  return *pool;
}

}  // namespace zunar::platform
