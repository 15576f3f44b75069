// A fixed pool of worker threads that run posted jobs in arrival order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zunar::platform {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t threads);
  // Finishes the jobs already posted, then joins the threads.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a job. An exception escaping the job is swallowed (the job is over).
  void Post(std::function<void()> job);

  std::size_t size() const { return threads_.size(); }

  // The process-wide pool used by the server calls.
  static WorkerPool& Shared();

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace zunar::platform
