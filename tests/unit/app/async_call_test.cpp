#include "platform/async_call.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "support/debug_capture.h"

namespace zunar::platform {
namespace {

using zunar::testing::DebugCapture;

// Installs a QueuedMainThread for the test: the test thread is the main thread, and sections from
// workers run only while it waits in its event loop, as in the client.
class AsyncCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMainThreadSections(&main);
    SetEventPump(&main);
  }
  void TearDown() override {
    SetMainThreadSections(nullptr);
    SetEventPump(nullptr);
  }
  QueuedMainThread main;
};

TEST_F(AsyncCallTest, RunCallReturnsTheResultBetweenMarkers) {
  DebugCapture capture;
  const std::thread::id caller = std::this_thread::get_id();
  std::thread::id worker;
  int status = RunCall<int>("DOS", [&] {
    worker = std::this_thread::get_id();
    return 200;
  });
  EXPECT_EQ(status, 200);
  EXPECT_NE(worker, caller);
  EXPECT_EQ(capture.Messages(),
            (std::vector<std::string>{"AsyncSqlCall_DOS:Start", "AsyncSqlCall_DOS:Stop"}));
}

TEST_F(AsyncCallTest, SectionRunsOnTheMainThreadWhileTheWorkerWaits) {
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::string> order;  // touched by the worker and the section: no lock needed
  std::thread::id sectionThread;
  std::string result = RunCall<std::string>("LDO", [&] {
    order.push_back("request");
    RunInMainThreadSection([&] {
      sectionThread = std::this_thread::get_id();
      order.push_back("apply");
    });
    order.push_back("after");
    return std::string("ok");
  }, "failed", "Finished");
  EXPECT_EQ(result, "ok");
  EXPECT_EQ(sectionThread, mainId);
  EXPECT_EQ(order, (std::vector<std::string>{"request", "apply", "after"}));
}

TEST_F(AsyncCallTest, ExceptionEndsTheCallWithNothingStored) {
  DebugCapture capture;
  int stored = 0;
  int status = RunCall<int>("ATH", [&]() -> int {
    throw std::runtime_error("broken answer");
    stored = 1;
  }, 500);
  EXPECT_EQ(status, 500);
  EXPECT_EQ(stored, 0);
  EXPECT_EQ(capture.Messages().back(), "AsyncSqlCall_ATH:Stop");

  AsyncCall<int> call = StartAsync<int>([]() -> int { throw std::runtime_error("x"); });
  WaitPumpingEvents(call);
  EXPECT_TRUE(call.Finished());
  EXPECT_TRUE(call.Failed());
  EXPECT_EQ(call.Error(), "x");
  EXPECT_FALSE(call.Result().has_value());
}

TEST_F(AsyncCallTest, ExceptionInsideASectionEndsTheCall) {
  bool afterSection = false;
  RunCall<void>("DELPOZ", [&] {
    RunInMainThreadSection([] { throw std::runtime_error("section failed"); });
    afterSection = true;
  });
  EXPECT_FALSE(afterSection);
}

TEST_F(AsyncCallTest, CallStartedInsideASectionStillCompletes) {
  // A section that starts another call (a view reloading the basket) must not dead-lock.
  int inner = 0;
  int outer = RunCall<int>("WSTAWOK", [&] {
    RunInMainThreadSection([&] { inner = RunCall<int>("LDO", [] { return 7; }); });
    return 1;
  });
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 7);
}

TEST_F(AsyncCallTest, ParallelCallsCountTheirCompletions) {
  std::atomic<int> done{0};
  std::vector<AsyncCall<void>> calls;
  for (int i = 0; i < 4; ++i) {
    calls.push_back(StartAsync<void>([&] {
      RunInMainThreadSection([] {});
      ++done;
    }));
  }
  while (done < 4) Events().ProcessEvents(std::chrono::milliseconds(5));
  for (auto& call : calls) {
    EXPECT_TRUE(call.WaitFor(std::chrono::seconds(5)));
    EXPECT_FALSE(call.Failed());
  }
}

TEST(InlineMainThread, SectionsRunOnTheCallerOneAtATime) {
  // Without an installed main thread (programs with no window loop) sections run inline.
  std::atomic<int> inside{0};
  int maxInside = 0;
  std::vector<AsyncCall<void>> calls;
  for (int i = 0; i < 4; ++i) {
    calls.push_back(StartAsync<void>([&] {
      for (int k = 0; k < 50; ++k) {
        RunInMainThreadSection([&] {
          int now = ++inside;
          maxInside = std::max(maxInside, now);
          std::this_thread::yield();
          --inside;
        });
      }
    }));
  }
  for (auto& call : calls) WaitPumpingEvents(call);
  EXPECT_EQ(maxInside, 1);
}

}  // namespace
}  // namespace zunar::platform
