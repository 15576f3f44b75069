// Password guessing slowed down per customer and per address, with a clock the test moves.
#include <gtest/gtest.h>

#include "server/http/login_throttle.h"

namespace zunar::server {
namespace {

using namespace std::chrono_literals;

class LoginThrottleTest : public ::testing::Test {
 protected:
  LoginThrottle::Clock::time_point now{};
  LoginThrottle throttle{ThrottleLimits{}, [this] { return now; }};

  void Fail(int times, const std::string& klient = "100001", const std::string& address = "192.0.2.1") {
    for (int i = 0; i < times; ++i) throttle.Failed(klient, address);
  }
};

TEST_F(LoginThrottleTest, WaitDoublesAfterTheFreeFailuresUpToTheCap) {
  Fail(4);
  EXPECT_EQ(throttle.WaitSeconds("100001", "192.0.2.1"), 0);
  struct Step {
    int failuresSoFar;
    int wait;
  } steps[] = {{5, 1}, {6, 2}, {7, 4}, {8, 8}, {9, 16}, {10, 30}, {20, 30}};
  int failures = 4;
  for (const Step& s : steps) {
    Fail(s.failuresSoFar - failures);
    failures = s.failuresSoFar;
    SCOPED_TRACE(failures);
    EXPECT_EQ(throttle.WaitSeconds("100001", "198.51.100.7"), s.wait);  // the customer, from anywhere
  }
  now += 30s;
  EXPECT_EQ(throttle.WaitSeconds("100001", "198.51.100.7"), 0);  // the owner is not kept out long
}

TEST_F(LoginThrottleTest, AnAddressTheCustomerLoggedInFromIsNotHeldBackByItsCount) {
  throttle.Succeeded("100001", "192.0.2.1");  // the owner's office
  // Someone elsewhere tries a wrong password now and then, for an hour.
  for (int i = 0; i < 120; ++i) {
    throttle.Failed("100001", "203.0.113.9");
    now += 10s;
    SCOPED_TRACE(i);
    ASSERT_EQ(throttle.WaitSeconds("100001", "192.0.2.1"), 0);  // the owner always gets in
    if (i >= 10) {
      ASSERT_GT(throttle.WaitSeconds("100001", "198.51.100.7"), 0);  // a new address waits
    }
    now += 20s;
  }
  throttle.Failed("100001", "203.0.113.9");
  EXPECT_GT(throttle.WaitSeconds("100001", "203.0.113.9"), 0);  // the guesser waits
  // The owner's logins do not give the guesser its free tries back.
  throttle.Succeeded("100001", "192.0.2.1");
  EXPECT_GT(throttle.WaitSeconds("100001", "203.0.113.9"), 0);
  // Admitted for that customer only: the office guessing another customer waits like anyone.
  Fail(6, "100002", "203.0.113.9");
  EXPECT_GT(throttle.WaitSeconds("100002", "192.0.2.1"), 0);
}

TEST_F(LoginThrottleTest, AnAdmittedAddressStillCountsAsAnAddress) {
  throttle.Succeeded("100001", "192.0.2.1");
  Fail(20, "100002", "192.0.2.1");  // the office guesses across customers
  EXPECT_GT(throttle.WaitSeconds("100001", "192.0.2.1"), 0);
  EXPECT_EQ(throttle.WaitSeconds("100001", "198.51.100.7"), 0);
}

TEST_F(LoginThrottleTest, AnAdmissionLapsesAfterTheTrustPeriod) {
  throttle.Succeeded("100001", "192.0.2.1");
  now += std::chrono::days(91);
  Fail(6, "100001", "203.0.113.9");
  EXPECT_GT(throttle.WaitSeconds("100001", "192.0.2.1"), 0);
}

TEST_F(LoginThrottleTest, FailuresAreForgottenAfterAQuarterOfAnHour) {
  Fail(9);
  now += 15min;
  Fail(1);
  EXPECT_EQ(throttle.WaitSeconds("100001", "192.0.2.1"), 0);
}

TEST_F(LoginThrottleTest, UnknownCustomersCountForTheAddressOnly) {
  Fail(25, "");
  EXPECT_EQ(throttle.WaitSeconds("", "198.51.100.7"), 0);
  EXPECT_GT(throttle.WaitSeconds("", "192.0.2.1"), 0);
}

TEST(LoginThrottle, ZeroFreeFailuresNeverSlowsDown) {
  LoginThrottle off(ThrottleLimits{0, 30, 900});
  for (int i = 0; i < 100; ++i) off.Failed("100001", "192.0.2.1");
  EXPECT_EQ(off.WaitSeconds("100001", "192.0.2.1"), 0);
}

}  // namespace
}  // namespace zunar::server
