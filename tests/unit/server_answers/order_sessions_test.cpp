// Order sessions: kept while used, replaced after eight idle hours, at most a few per customer.
#include <gtest/gtest.h>

#include "server/http/order_sessions.h"

namespace zunar::server {
namespace {

TEST(OrderSessionsTest, ASessionLastsWhileItIsUsed) {
  OrderSessions sessions;
  const long long t = 1'000'000;
  const std::string id = sessions.Use("100001", "", t);
  ASSERT_EQ(id.size(), 32u);
  EXPECT_EQ(sessions.Use("100001", id, t + kSessionIdleSeconds), id);          // just in time
  EXPECT_EQ(sessions.Use("100001", id, t + 2 * kSessionIdleSeconds), id);      // counted from its last use
  EXPECT_NE(sessions.Use("100001", id, t + 3 * kSessionIdleSeconds + 1), id);  // idle too long
  EXPECT_NE(sessions.Use("100002", id, t), id);                                // another customer's
  EXPECT_NE(sessions.Use("100001", "unknown", t), "unknown");
}

TEST(OrderSessionsTest, ACustomerKeepsItsMostRecentlyUsedSessions) {
  OrderSessions sessions;
  const long long t = 5'000;
  const std::string kept = sessions.Use("100001", "", t);
  std::vector<std::string> made;
  for (int i = 0; i < kSessionsPerCustomer - 1; ++i) made.push_back(sessions.Use("100001", "", t + i));
  EXPECT_EQ(sessions.Use("100001", kept, t + 100), kept);  // used: now the most recent
  sessions.Use("100001", "", t + 101);                     // one more replaces the least recent
  EXPECT_EQ(sessions.Use("100001", kept, t + 102), kept);
  EXPECT_NE(sessions.Use("100001", made.front(), t + 103), made.front());
  // Other customers' sessions are not counted.
  const std::string other = sessions.Use("100002", "", t);
  for (int i = 0; i < 3 * kSessionsPerCustomer; ++i) sessions.Use("100001", "", t + 200);
  EXPECT_EQ(sessions.Use("100002", other, t + 300), other);
}

}  // namespace
}  // namespace zunar::server
