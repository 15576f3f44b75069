// Slows password guessing down. Failed logins are counted per customer number and per client
// address; after `freeFailures` failures in a row the next attempt is refused, without looking at
// the password, until a waiting time has passed that doubles with every further failure up to
// `maxDelaySeconds`. The address gets four times as many free failures (one office, many
// customers). A success clears the customer's count; counts are forgotten `forgetSeconds` after
// their last failure. Thread-safe.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zunar::server {

struct ThrottleLimits {
  int freeFailures = 5;       // 0: never slow down
  int maxDelaySeconds = 30;   // the owner is never kept out longer than this
  int forgetSeconds = 15 * 60;
};

class LoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  explicit LoginThrottle(ThrottleLimits limits, std::function<Clock::time_point()> now = Clock::now);

  // Seconds to wait before the attempt may be made; 0 when it may be made now.
  int WaitSeconds(const std::string& klient, const std::string& address);
  void Failed(const std::string& klient, const std::string& address);
  void Succeeded(const std::string& klient);

 private:
  struct Record {
    int failures = 0;
    Clock::time_point last;
  };
  int Wait(const std::unordered_map<std::string, Record>& map, const std::string& key, int free,
           Clock::time_point now) const;
  void Count(std::unordered_map<std::string, Record>& map, const std::string& key, Clock::time_point now);

  ThrottleLimits limits_;
  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Record> customers_, addresses_;
};

}  // namespace zunar::server
