/*
 * Runs the check for each number on at most `threads` workers, but always at least one. Each
 * worker claims the next index from the shared atomic counter, runs the check and stores the flag
 * under the mutex. A check that throws counts as false.
 */
#include "core/tyres/tyre_availability.h"

#include <algorithm>

namespace zunar::tyres {

TTyreAvailability::TTyreAvailability(std::vector<std::string> numbers, Check check, std::size_t threads)
    : numbers_(std::move(numbers)), check_(std::move(check)), results_(numbers_.size(), false) {
  // With 10 numbers and 4 threads, 4 workers start; with 2 numbers only 2 start; with no numbers
  // one starts and ends at once.
  const std::size_t n = std::min(std::max<std::size_t>(threads, 1), std::max<std::size_t>(numbers_.size(), 1));
  running_ = n;
  for (std::size_t i = 0; i < n; ++i) threads_.emplace_back([this] { Work(); });
}

TTyreAvailability::~TTyreAvailability() {
  cancelled_ = true;
  for (std::thread& t : threads_) t.join();
}

void TTyreAvailability::Work() {
  for (std::size_t i = next_++; i < numbers_.size() && !cancelled_; i = next_++) {
    bool ok = false;
    try {
      ok = check_(numbers_[i]);
    } catch (...) {
      ok = false;
    }
    std::lock_guard lock(mutex_);
    results_[i] = ok;
  }
  --running_;
}

std::vector<bool> TTyreAvailability::Results() const {
  std::lock_guard lock(mutex_);
  return results_;
}

}  // namespace zunar::tyres
