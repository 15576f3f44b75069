/*
 * Use looks up or creates sessions under one mutex, keeping each customer's ids in a deque from
 * least to most recently used. SweepExpired runs from Use at most once per 60 seconds of `now`,
 * dropping idle ids and customers left with none.
 */
#include "server/http/order_sessions.h"

#include "server/world/password_digest.h"

#include <algorithm>

namespace zunar::server {

std::string OrderSessions::Use(const std::string& klient, const std::string& sent, long long now) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    SweepExpired(now);
    auto it = sent.empty() ? sessions_.end() : sessions_.find(sent);
    // An id belonging to another customer, or idle longer than eight hours, is not reused. A new
    // id is made, and the old one is left for the sweep or for eviction.
    if (it != sessions_.end() && it->second.klient == klient && it->second.used >= now - kSessionIdleSeconds) {
      it->second.used = now;
      auto& order = byCustomer_[klient];
      auto at = std::find(order.begin(), order.end(), sent);
      if (at != order.end() && at + 1 != order.end()) {
        order.erase(at);
        order.push_back(sent);
      }
      return sent;
    }
  }
  // The random id is made outside the lock, which is taken again to store it.
  std::string id = RandomHex(16);
  std::lock_guard<std::mutex> lock(mutex_);
  sessions_[id] = Session{klient, now};
  auto& order = byCustomer_[klient];
  order.push_back(id);
  while (order.size() > static_cast<std::size_t>(kSessionsPerCustomer)) {
    sessions_.erase(order.front());
    order.pop_front();
  }
  return id;
}

void OrderSessions::SweepExpired(long long now) {
  if (now < nextSweep_) return;
  nextSweep_ = now + 60;
  for (auto c = byCustomer_.begin(); c != byCustomer_.end();) {
    auto& order = c->second;
    for (auto id = order.begin(); id != order.end();) {
      auto s = sessions_.find(*id);
      if (s == sessions_.end() || s->second.used < now - kSessionIdleSeconds) {
        if (s != sessions_.end()) sessions_.erase(s);
        id = order.erase(id);
      } else {
        ++id;
      }
    }
    c = order.empty() ? byCustomer_.erase(c) : std::next(c);
  }
}

}  // namespace zunar::server
