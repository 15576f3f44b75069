// The availability checks of a tyre list, run after the list shows: a few threads of their own ask
// the check (the server's "/ISORNOT/") for each number, so the list never waits for them and the
// shared worker pool stays free for the information panel. Destroying the object cancels the
// checks not yet started and waits for those running.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zunar::tyres {

class TTyreAvailability {
 public:
  using Check = std::function<bool(const std::string& numer)>;

  TTyreAvailability(std::vector<std::string> numbers, Check check, std::size_t threads = 4);
  ~TTyreAvailability();
  TTyreAvailability(const TTyreAvailability&) = delete;
  TTyreAvailability& operator=(const TTyreAvailability&) = delete;

  bool Finished() const { return running_.load() == 0; }
  // One flag per number, in the given order (false for a check not made); complete once Finished().
  std::vector<bool> Results() const;
  void Cancel() { cancelled_ = true; }

 private:
  void Work();

  std::vector<std::string> numbers_;
  Check check_;
  mutable std::mutex mutex_;
  std::vector<bool> results_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> running_{0};
  std::atomic<bool> cancelled_{false};
  std::vector<std::thread> threads_;
};

}  // namespace zunar::tyres
