// The updater's wait for the normal program's end, and the record of the last hand-off.
#include <gtest/gtest.h>

#include <optional>

#include "core/update/program_update.h"
#include "platform/single_instance_lock.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

using testing::TempDir;

TEST(ProgramUpdate, TheUpdaterWaitsWhileTheProgramHoldsItsPidFile) {
  TempDir dir;
  std::optional<platform::SingleInstanceLock> program = platform::SingleInstanceLock::Acquire(dir.File("zunar.pid"));
  ASSERT_TRUE(program);
  int rounds = 0, waiting = 0;
  WaitForProgramEnd(
      dir.File("zunar.pid"), 8000,
      [&](int ms) {
        EXPECT_EQ(ms, 8000);
        if (++rounds == 3) program.reset();  // the program ends; its file stays behind
      },
      [&] { ++waiting; });
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(waiting, 2);
  EXPECT_FALSE(dir.Exists("zunar.pid"));

  // No pid file: no wait at all.
  WaitForProgramEnd(dir.File("zunar.pid"), 8000, [&](int) { ++rounds; }, {});
  EXPECT_EQ(rounds, 3);
}

TEST(ProgramUpdate, TheHandOffIsRememberedForItsVersionAndArchive) {
  TempDir dir;
  EXPECT_FALSE(WasHandedOff(dir.path(), "ABC", "1.2.3.4"));
  RememberHandOff(dir.path(), "0123456789ABCDEF0123456789ABCDEF", "9.9.9.9");
  EXPECT_TRUE(WasHandedOff(dir.path(), "0123456789abcdef0123456789abcdef", "9.9.9.9"));
  // Another archive or another announced version is a new update.
  EXPECT_FALSE(WasHandedOff(dir.path(), "FFFF456789ABCDEF0123456789ABCDEF", "9.9.9.9"));
  EXPECT_FALSE(WasHandedOff(dir.path(), "0123456789ABCDEF0123456789ABCDEF", "9.9.9.10"));
  EXPECT_FALSE(WasHandedOff(dir.path(), "", "9.9.9.9"));
  // Only the last hand-off counts.
  RememberHandOff(dir.path(), "FFFF456789ABCDEF0123456789ABCDEF", "9.9.9.10");
  EXPECT_FALSE(WasHandedOff(dir.path(), "0123456789ABCDEF0123456789ABCDEF", "9.9.9.9"));
  EXPECT_TRUE(WasHandedOff(dir.path(), "FFFF456789ABCDEF0123456789ABCDEF", "9.9.9.10"));
}

}  // namespace
}  // namespace zunar::update
