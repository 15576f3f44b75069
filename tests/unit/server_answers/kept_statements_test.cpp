// Statements kept on a connection (SqliteDatabase::Cached): each use starts clean, a use in progress
// is never handed out twice, and a kept read never holds an old snapshot after its use.
#include <gtest/gtest.h>

#include "server/world/read_snapshot.h"
#include "server/world/sqlite_db.h"
#include "support/temp_dir.h"

namespace zunar::server {
namespace {

class KeptStatementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<SqliteDb>(dir_.File("w.db3"), SqliteDb::Mode::kShared);
    db_->Exec("CREATE TABLE t(k TEXT PRIMARY KEY, v INTEGER); INSERT INTO t VALUES('a', 1), ('b', 2), ('c', 3);");
  }
  testing::TempDir dir_;
  std::unique_ptr<SqliteDb> db_;
};

TEST_F(KeptStatementsTest, EachUseStartsWithNoValuesAndTheFirstRow) {
  for (int round = 0; round < 3; ++round) {
    SqliteStatement st = db_->Cached("SELECT v FROM t WHERE k = ?1 OR ?1 IS NULL ORDER BY k");
    if (round == 1) st.Bind(1, "b");  // a value from the last use must not stay bound
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), round == 1 ? 2 : 1);
  }
}

TEST_F(KeptStatementsTest, TheSameTextInUseIsPreparedAgainForTheInnerUse) {
  const char* sql = "SELECT v FROM t WHERE k >= ? ORDER BY k";
  SqliteStatement outer = db_->Cached(sql);
  outer.Bind(1, "a");
  std::vector<std::int64_t> pairs;
  while (outer.Step()) {
    SqliteStatement inner = db_->Cached(sql);
    inner.Bind(1, "c");
    ASSERT_TRUE(inner.Step());
    pairs.push_back(outer.Int(0) * 10 + inner.Int(0));
  }
  EXPECT_EQ(pairs, (std::vector<std::int64_t>{13, 23, 33}));
}

TEST_F(KeptStatementsTest, AReadLeftUnfinishedDoesNotHideLaterWrites) {
  SqliteDb other(dir_.File("w.db3"), SqliteDb::Mode::kShared);
  {
    SqliteStatement st = db_->Cached("SELECT v FROM t ORDER BY k");
    ASSERT_TRUE(st.Step());  // one row of three read, then given back
  }
  other.Exec("UPDATE t SET v = 7 WHERE k = 'a'");
  {
    SqliteStatement st = db_->Cached("SELECT v FROM t ORDER BY k");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 7);
  }
  {
    ReadSnapshot snapshot(*db_);
    SqliteStatement st = db_->Cached("SELECT v FROM t WHERE k = 'a'");
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.Int(0), 7);
  }
  other.Exec("UPDATE t SET v = 8 WHERE k = 'a'");  // the snapshot above has ended
  SqliteStatement st = db_->Cached("SELECT v FROM t WHERE k = 'a'");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Int(0), 8);
}

}  // namespace
}  // namespace zunar::server
