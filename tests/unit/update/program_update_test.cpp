// The updater's wait for the normal program's end, and the archive it could not install.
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

TEST(ProgramUpdate, AnArchiveTheUpdaterRefusedIsRemembered) {
  TempDir dir;
  EXPECT_FALSE(WasArchiveRefused(dir.path(), "ABC"));
  RememberRefusedArchive(dir.path(), "0123456789ABCDEF0123456789ABCDEF");
  EXPECT_TRUE(WasArchiveRefused(dir.path(), "0123456789abcdef0123456789abcdef"));
  EXPECT_FALSE(WasArchiveRefused(dir.path(), "FFFF456789ABCDEF0123456789ABCDEF"));
  EXPECT_FALSE(WasArchiveRefused(dir.path(), ""));
}

}  // namespace
}  // namespace zunar::update
