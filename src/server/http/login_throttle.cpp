/*
 * Keeps failure records per customer number and per address, and the last successful login of each
 * customer/address pair, all behind one mutex. The clock is injected so time can be moved in
 * tests. A table is pruned only when a write finds it above the threshold.
 */
#include "server/http/login_throttle.h"

#include <algorithm>

namespace zunar::server {
namespace {

// Past this many remembered records the forgotten ones are dropped, so a flood of invented
// customer numbers or addresses cannot grow the tables without end.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

LoginThrottle::LoginThrottle(ThrottleLimits limits, std::function<Clock::time_point()> now)
    : limits_(limits), now_(std::move(now)) {}

int LoginThrottle::Wait(const std::unordered_map<std::string, Record>& map, const std::string& key, int free,
                        Clock::time_point now) const {
  auto it = map.find(key);
  if (it == map.end() || it->second.failures < free) return 0;
  // With 5 free failures, the 5th failure gives a 1 s wait and the 8th gives 8 s. The 10th gives
  // 32 s, which maxDelaySeconds 30 cuts to 30. The cap of 30 keeps the shift small however high
  // the count grows.
  const int over = std::min(it->second.failures - free, 30);
  const long long delay = std::min<long long>(1LL << over, limits_.maxDelaySeconds);
  const auto until = it->second.last + std::chrono::seconds(delay);
  if (until <= now) return 0;
  // Rounded up, so 0.2 s left reports 1, not 0.
  return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(until - now).count());
}

std::string LoginThrottle::Pair(const std::string& klient, const std::string& address) {
  return klient + '\n' + address;
}

int LoginThrottle::WaitSeconds(const std::string& klient, const std::string& address) {
  if (limits_.freeFailures <= 0) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto now = now_();
  const int addressWait = Wait(addresses_, address, 4 * limits_.freeFailures, now);
  auto admitted = klient.empty() ? admitted_.end() : admitted_.find(Pair(klient, address));
  // The customer count is skipped only for a success from this very address within trustDays; the
  // address count applies always. An empty customer number is never counted by Failed, so only the
  // address wait remains.
  if (admitted != admitted_.end() && admitted->second + std::chrono::days(limits_.trustDays) > now) return addressWait;
  return std::max(Wait(customers_, klient, limits_.freeFailures, now), addressWait);
}

void LoginThrottle::Count(std::unordered_map<std::string, Record>& map, const std::string& key,
                          Clock::time_point now) {
  const auto forget = std::chrono::seconds(limits_.forgetSeconds);
  if (map.size() > kPruneAbove) {
    std::erase_if(map, [&](const auto& entry) { return entry.second.last + forget <= now; });
    if (map.size() > 10 * kPruneAbove) map.clear();  // memory first: a flood of addresses
  }
  Record& r = map[key];
  // With forgetSeconds 900, a failure twenty minutes after the last one counts as the first again.
  if (r.failures > 0 && r.last + forget <= now) r.failures = 0;
  ++r.failures;
  r.last = now;
}

void LoginThrottle::Failed(const std::string& klient, const std::string& address) {
  if (limits_.freeFailures <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto now = now_();
  if (!klient.empty()) Count(customers_, klient, now);
  Count(addresses_, address, now);
}

void LoginThrottle::Succeeded(const std::string& klient, const std::string& address) {
  if (limits_.freeFailures <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto now = now_();
  // Only logins with the right password get here, yet many customers from many addresses add up.
  if (admitted_.size() > kPruneAbove) {
    const auto trust = std::chrono::days(limits_.trustDays);
    std::erase_if(admitted_, [&](const auto& entry) { return entry.second + trust <= now; });
    if (admitted_.size() > 10 * kPruneAbove) admitted_.clear();
  }
  // Each login restarts the trust period. The customer's failure count is left as it is.
  admitted_[Pair(klient, address)] = now;
}

}  // namespace zunar::server
