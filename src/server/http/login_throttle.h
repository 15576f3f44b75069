// Slows password guessing down. Failed logins are counted per customer number and per client
// address; after `freeFailures` failures in a row the next attempt is refused, without looking at
// the password, until a waiting time has passed that doubles with every further failure up to
// `maxDelaySeconds`. The address gets four times as many free failures (one office, many
// customers). Counts are forgotten `forgetSeconds` after their last failure.
//
// An address from which a customer has logged in before is not held back by that customer's
// count: someone elsewhere trying a wrong password now and then cannot keep the owner out. A
// success does not clear the customer's count either (the guesser would get its free tries back
// every time the owner logs in); it only admits that address. Thread-safe.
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
  int trustDays = 90;         // how long a successful address stays admitted after its last login
};

class LoginThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  explicit LoginThrottle(ThrottleLimits limits, std::function<Clock::time_point()> now = Clock::now);

  // Seconds to wait before the attempt may be made; 0 when it may be made now.
  int WaitSeconds(const std::string& klient, const std::string& address);
  void Failed(const std::string& klient, const std::string& address);
  void Succeeded(const std::string& klient, const std::string& address);

 private:
  struct Record {
    int failures = 0;
    Clock::time_point last;
  };
  int Wait(const std::unordered_map<std::string, Record>& map, const std::string& key, int free,
           Clock::time_point now) const;
  void Count(std::unordered_map<std::string, Record>& map, const std::string& key, Clock::time_point now);

  static std::string Pair(const std::string& klient, const std::string& address);

  ThrottleLimits limits_;
  std::function<Clock::time_point()> now_;
  std::mutex mutex_;
  std::unordered_map<std::string, Record> customers_, addresses_;
  std::unordered_map<std::string, Clock::time_point> admitted_;  // customer and address: last success
};

}  // namespace zunar::server
