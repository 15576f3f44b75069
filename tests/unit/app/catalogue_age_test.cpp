#include "core/app/catalogue_age.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "core/app/local_clock.h"
#include "core/app/log.h"
#include "core/catalogue/catalogue_sql_indexes.h"

#include "core/catalogue/sqlite_db.h"
#include "support/temp_dir.h"

namespace zunar::app {
namespace {

using catalogue::SqliteDatabase;

class CatalogueAgeTest : public ::testing::Test {
 protected:
  std::string Database(const std::string& sql) {
    const std::string path = dir.File("tervin.db3");
    SqliteDatabase db(path, SqliteDatabase::Mode::kCreate);
    if (!sql.empty()) db.Exec(sql);
    return path;
  }
  static std::int64_t Count(const std::string& path, const std::string& sql) {
    SqliteDatabase db(path, SqliteDatabase::Mode::kReadOnly);
    return db.QueryInt(sql);
  }

  testing::TempDir dir;
};

// 2024-03-10 12:00:00 UTC.
constexpr std::time_t kUpdated = 1710072000;

TEST_F(CatalogueAgeTest, VehicleIndexIsCreatedOnceAndOnlyWithTheTable) {
  const std::string path = Database("CREATE TABLE mmt (numer TEXT, numerp TEXT, poziom TEXT, nazwa TEXT);");
  EXPECT_TRUE(HasVehicleTable(path));
  EXPECT_TRUE(EnsureVehicleIndex(path));
  EXPECT_EQ(Count(path, "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='mmt1'"), 1);
  EXPECT_FALSE(EnsureVehicleIndex(path));  // already there

  testing::TempDir other;
  const std::string bare = other.File("tervin.db3");
  {
    SqliteDatabase db(bare, SqliteDatabase::Mode::kCreate);
    db.Exec("CREATE TABLE towary (numer TEXT);");
  }
  EXPECT_FALSE(HasVehicleTable(bare));
  EXPECT_FALSE(EnsureVehicleIndex(bare));
}

TEST_F(CatalogueAgeTest, MissingOrBrokenDatabaseHoldsNothing) {
  const std::string missing = dir.File("none.db3");
  EXPECT_FALSE(HasVehicleTable(missing));
  EXPECT_FALSE(EnsureVehicleIndex(missing));
  EXPECT_FALSE(ReadDataAge(missing, kUpdated).has_value());
  EXPECT_FALSE(FindTyreTables(missing).dic);
  EXPECT_FALSE(std::filesystem::exists(missing));  // looking did not create it

  dir.Write("broken.db3", std::string(4096, 'x'));
  const std::string broken = dir.File("broken.db3");
  EXPECT_FALSE(HasVehicleTable(broken));
  EXPECT_FALSE(EnsureVehicleIndex(broken));
  EXPECT_FALSE(ReadDataAge(broken, kUpdated).has_value());
  EXPECT_FALSE(FindTyreTables(broken).opony);
}

// The search indexes are added beside the file; a failure leaves the file as it was and says why in
// run.log, success says nothing.
TEST_F(CatalogueAgeTest, SearchIndexesOrTheReasonInTheLog) {
  const std::string products =
      "CREATE TABLE towary (numer TEXT, symbol TEXT, nazwa TEXT, symbol_ TEXT, symbol2_ TEXT, nazwa_ TEXT);"
      "INSERT INTO towary VALUES ('000001', 'AB-1', 'Filtr oleju', 'AB1', '', 'FILTR OLEJU');";
  struct Case {
    const char* name;
    std::string sql;    // the database's tables (none: `bytes` is the file)
    std::string bytes;
    bool added;
  };
  const std::vector<Case> cases = {
      {"an installation from before the indexes", products + "CREATE TABLE soryg (numer, id, symbol, symbol_);", "", true},
      {"not a database", "", std::string(4096, 'x'), false},
      {"an empty file (opens as an empty database)", "", "", false},
      {"products without the search columns", "CREATE TABLE towary (numer TEXT); INSERT INTO towary VALUES ('1');", "",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir folder;
    SetLogPath(folder.File("run.log"));
    const std::string path = folder.File("tervin.db3");
    if (c.sql.empty()) {
      folder.Write("tervin.db3", c.bytes);
    } else {
      SqliteDatabase db(path, SqliteDatabase::Mode::kCreate);
      db.Exec(c.sql);
    }
    const std::string before = folder.Read("tervin.db3");
    EXPECT_EQ(AddMissingSearchIndexes(path), c.added);
    EXPECT_EQ(catalogue::HasCatalogueSqlIndexes(path), c.added);
    EXPECT_FALSE(folder.Exists("tervin.db3.indexing"));
    if (c.added) {
      EXPECT_FALSE(folder.Exists("run.log")) << folder.Read("run.log");
    } else {
      EXPECT_EQ(folder.Read("tervin.db3"), before);
      const std::string log = folder.Read("run.log");
      EXPECT_NE(log.find("Indeksy wyszukiwania nie zostały dodane do " + path + ": "), std::string::npos) << log;
    }
  }
  // Nothing to do: nothing logged.
  testing::TempDir folder;
  SetLogPath(folder.File("run.log"));
  EXPECT_FALSE(AddMissingSearchIndexes(folder.File("tervin.db3")));
  EXPECT_FALSE(folder.Exists("run.log"));
  SetLogPath("");
}

// The start-up build: a copy left by a program closed during an earlier build goes at once; a
// build stopped by the closing program leaves the file as it was, no copy and nothing in run.log.
TEST_F(CatalogueAgeTest, StartUpBuildRemovesALeftoverCopyAndStopsCleanly) {
  SetLogPath(dir.File("run.log"));
  std::string sql =
      "CREATE TABLE towary (numer TEXT, symbol TEXT, nazwa TEXT, symbol_ TEXT, symbol2_ TEXT, nazwa_ TEXT);"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
      "INSERT INTO towary SELECT printf('%06d', i), 'S' || i, 'Nazwa ' || i, 'S' || i, '', 'NAZWA ' || i FROM n;";
  const std::string path = Database(sql);
  const std::string before = dir.Read("tervin.db3");
  {
    std::atomic<bool> stop{true};
    EXPECT_FALSE(AddMissingSearchIndexes(path, &stop));
    EXPECT_FALSE(dir.Exists("tervin.db3.indexing"));
    EXPECT_EQ(dir.Read("tervin.db3"), before);
  }
  dir.Write("tervin.db3.indexing", "left by a program closed during its build");
  {
    TSearchIndexBuild build;
    EXPECT_TRUE(build.Start(path));
    EXPECT_FALSE(build.Finished());
    build.Stop();
    EXPECT_TRUE(build.Finished());
  }
  EXPECT_FALSE(dir.Exists("tervin.db3.indexing"));
  if (!catalogue::HasCatalogueSqlIndexes(path)) {
    EXPECT_EQ(dir.Read("tervin.db3"), before);
  }
  EXPECT_FALSE(dir.Exists("run.log")) << dir.Read("run.log");

  // Not stopped, it ends with the indexes; a later start has nothing to do and still drops a copy.
  {
    TSearchIndexBuild build;
    EXPECT_TRUE(build.Start(path));
    while (!build.Finished()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(catalogue::HasCatalogueSqlIndexes(path));
  dir.Write("tervin.db3.indexing", "x");
  TSearchIndexBuild again;
  EXPECT_FALSE(again.Start(path));
  EXPECT_FALSE(dir.Exists("tervin.db3.indexing"));
  SetLogPath("");
}

TEST_F(CatalogueAgeTest, DataAgeInWholeDays) {
  const std::string path = Database(
      "CREATE TABLE updatetime (date_added TEXT); INSERT INTO updatetime VALUES ('2024-03-10 12:00:00');");
  struct Case {
    std::time_t now;
    int dbold;
    const char* text;
    bool warn;
  } cases[] = {
      {kUpdated, 0, "Dane katalogu są aktualne.  ", false},          // updated today
      {kUpdated + 86399, 0, "Dane katalogu są aktualne.  ", false},  // not a whole day yet
      {kUpdated - 3600, 0, "Dane katalogu są aktualne.  ", false},   // a clock behind
      {kUpdated + 86400, 1, "Dane katalogu są starsze niż 1 dzień/dni. ", false},
      {kUpdated + 6 * 86400 + 5, 6, "Dane katalogu są starsze niż 6 dzień/dni. ", false},
      {kUpdated + 7 * 86400, 7, "Dane katalogu są starsze niż 7 dzień/dni. ", true},
  };
  for (const Case& c : cases) {
    const auto age = ReadDataAge(path, c.now);
    ASSERT_TRUE(age.has_value());
    EXPECT_EQ(age->dbdate, std::to_string(kUpdated));
    EXPECT_EQ(age->dbold, c.dbold) << c.now - kUpdated;
    EXPECT_EQ(age->text, c.text);
    EXPECT_EQ(DataAgeWarningDue(age->dbold, age->text), c.warn) << c.dbold;
  }
  EXPECT_FALSE(DataAgeWarningDue(30, ""));
  EXPECT_EQ(DataAgeWarning("Dane katalogu są starsze niż 7 dzień/dni. "),
            "Dane katalogu są starsze niż 7 dzień/dni. \n\rZalecana aktualizacja danych.");
}

TEST(LocalClock, WallClockSecondsFollowTheZone) {
  // The catalogue's update time is local wall-clock time: "now" must be too, or a machine east of
  // UTC sees data written at 01:00 today as a day old until 01:00 tomorrow.
  const std::time_t moment = 1710072000;  // 2024-03-10 12:00 UTC
  const std::pair<const char*, std::int64_t> zones[] = {{"UTC", 0}, {"UTC-2", 7200}, {"UTC+10", -36000}};
  for (const auto& [zone, offset] : zones) {
    ::setenv("TZ", zone, 1);
    ::tzset();
    EXPECT_EQ(LocalClockSeconds(moment), moment + offset) << zone;
  }
  ::unsetenv("TZ");
  ::tzset();
}

TEST_F(CatalogueAgeTest, UnusableUpdateTimeGivesNoAge) {
  for (const char* sql :
       {"CREATE TABLE updatetime (date_added TEXT);",
        "CREATE TABLE updatetime (date_added TEXT); INSERT INTO updatetime VALUES ('wczoraj');",
        "CREATE TABLE towary (numer TEXT);"}) {
    testing::TempDir fresh;
    const std::string path = fresh.File("tervin.db3");
    {
      SqliteDatabase db(path, SqliteDatabase::Mode::kCreate);
      db.Exec(sql);
    }
    EXPECT_FALSE(ReadDataAge(path, kUpdated).has_value()) << sql;
  }
}

TEST_F(CatalogueAgeTest, TyreTablesByUpperCasedName) {
  struct Case {
    const char* sql;
    bool dic, opony;
  } cases[] = {
      {"CREATE TABLE DIC (dicid TEXT); CREATE TABLE OPONY (towar TEXT);", true, true},
      {"CREATE TABLE dic (dicid TEXT); CREATE TABLE opony (towar TEXT);", true, true},
      {"CREATE TABLE DIC (dicid TEXT);", true, false},
      {"CREATE TABLE OPONY (towar TEXT);", false, false},  // without the dictionaries nothing counts
  };
  for (const Case& c : cases) {
    testing::TempDir fresh;
    const std::string path = fresh.File("tervin.db3");
    {
      SqliteDatabase db(path, SqliteDatabase::Mode::kCreate);
      db.Exec(c.sql);
    }
    const TTyreTables found = FindTyreTables(path);
    EXPECT_EQ(found.dic, c.dic) << c.sql;
    EXPECT_EQ(found.opony, c.opony) << c.sql;
  }
}

}  // namespace
}  // namespace zunar::app
