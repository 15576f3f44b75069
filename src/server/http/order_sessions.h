// The order sessions handed to customers: an id stays valid while it is used at least every eight
// hours, and a customer keeps at most `kSessionsPerCustomer` of them (a new one replaces the least
// recently used: every request without an id makes one). Kept in memory and thread-safe: a session
// only ties one client's calls together, so asking for one never writes to the database, and after
// a restart a client simply goes on with the new id it is given.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zunar::server {

inline constexpr int kSessionsPerCustomer = 16;
inline constexpr int kSessionIdleSeconds = 8 * 3600;

class OrderSessions {
 public:
  // `sent` when it is a valid session of `klient` (now marked as used), otherwise a new one.
  std::string Use(const std::string& klient, const std::string& sent, long long now);

 private:
  struct Session {
    std::string klient;
    long long used = 0;
  };
  void SweepExpired(long long now);

  std::mutex mutex_;
  std::unordered_map<std::string, Session> sessions_;
  std::unordered_map<std::string, std::deque<std::string>> byCustomer_;  // least recently used first
  long long nextSweep_ = 0;
};

}  // namespace zunar::server
