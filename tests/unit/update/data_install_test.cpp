// Installing a downloaded catalogue update: all or nothing. The files named by "done.txt" are
// staged, checked and indexed beside the catalogue and swapped in only when everything succeeded; a
// broken table leaves the old catalogue and the download as they were, and an installation killed
// half way either finishes at the next start or never touched the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/app/log.h"
#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/sqlite_db.h"
#include "core/update/data_install.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

constexpr const char* kKey = "klucz";

// A program folder whose download folder holds a complete catalogue update of `products` products.
void PrepareDownload(const TempDir& dir, std::size_t products, std::uint64_t seed) {
  testing::BuildTestCatalogue(dir.File("download"), products, kKey, seed);
  app::Json done = {{"UPL", true}, {"files", app::Json::array()}, {"allmd5", kKey}};
  for (const auto& e : fs::directory_iterator(dir.File("download"))) {
    if (e.path().extension() == ".mdx") {
      fs::remove(e.path());  // a download brings tables, not indexes
    } else {
      done["files"].push_back({{"updatefile", e.path().filename().string()}});
    }
  }
  dir.Write("download/done.txt", app::ToWireJson(done));
}

// The installed, older catalogue (50 products) and a download of 120 products; the program folder's
// paths.
app::StartPaths InstalledCatalogueAndUpdate(const TempDir& dir) {
  testing::BuildTestCatalogue(dir.File("db"), 50, kKey, 1);
  PrepareDownload(dir, 120, 2);
  return {dir.path(), dir.path()};
}

// The bytes of every file in the catalogue folder, to show that a failure changed none of them.
std::map<std::string, std::string> Snapshot(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir.File("db"))) {
    files[fs::relative(e.path(), dir.File("db")).string()] = e.is_regular_file() ? dir.Read("db/" + fs::relative(e.path(), dir.File("db")).string()) : "";
  }
  return files;
}

void Truncate(const TempDir& dir, const std::string& name) {
  fs::resize_file(dir.File(name), fs::file_size(dir.File(name)) / 2);
}

TEST(DataInstall, CopiesTheTablesAndRebuildsEveryIndex) {
  TempDir dir;
  const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
  int steps = 0;
  const TInstallReport report = InstallDataUpdate(paths, [&] { ++steps; });
  EXPECT_TRUE(report.problems.empty()) << report.Reason();
  EXPECT_TRUE(report.installed);
  EXPECT_EQ(report.copied, 6);
  // Six files, then noferta's five tags, nzamie's, nsoryg's and ngrtow's two (nmg's is not counted).
  EXPECT_EQ(steps, 6 + 5 + 1 + 1 + 2);
  EXPECT_EQ(fs::file_size(dir.File("db/noferta.dbf")), fs::file_size(dir.File("download/noferta.dbf")));
  EXPECT_FALSE(dir.Exists("db/staging"));
  const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), kKey);
  EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
  // The new tervin.db3 came without the search indexes; the installation added them.
  EXPECT_TRUE(catalogue::HasCatalogueSqlIndexes(dir.File("db/tervin.db3")));
}

TEST(DataInstall, ABrokenTableKeepsTheOldCatalogueAndTheDownload) {
  TempDir dir;
  app::SetLogPath(dir.File("run.log"));
  const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
  Truncate(dir, "download/nsoryg.dbf");
  Truncate(dir, "download/nmg.dbf");
  const auto before = Snapshot(dir);

  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_FALSE(report.installed);
  EXPECT_FALSE(report.reportedBefore);
  // Both broken tables are named, each once and without the staging folder.
  const std::string reason = report.Reason();
  EXPECT_EQ(report.problems.size(), 2u) << reason;
  EXPECT_NE(reason.find("nsoryg.dbf"), std::string::npos) << reason;
  EXPECT_NE(reason.find("nmg.dbf"), std::string::npos) << reason;
  EXPECT_EQ(reason.find("staging"), std::string::npos) << reason;
  EXPECT_EQ(Snapshot(dir), before);
  EXPECT_TRUE(dir.Exists("download/done.txt"));
  EXPECT_TRUE(dir.Exists("download/noferta.dbf"));
  EXPECT_TRUE(DataInstallationFailed(paths));
  EXPECT_NE(dir.Read("run.log").find("Instalacja danych nie powiod"), std::string::npos);
  EXPECT_NE(dir.Read("run.log").find("nsoryg.dbf"), std::string::npos);

  // The next attempt fails the same way: logged again, but the user was told already.
  const TInstallReport again = InstallDataUpdate(paths);
  EXPECT_FALSE(again.installed);
  EXPECT_TRUE(again.reportedBefore);
  EXPECT_EQ(Snapshot(dir), before);

  // A new download replaces the failed one; its installation succeeds and forgets the failure.
  ForgetDownloadMarkers(dir.File("download"));
  EXPECT_FALSE(DataInstallationFailed(paths));
  PrepareDownload(dir, 90, 4);
  EXPECT_TRUE(InstallDataUpdate(paths).installed);
  EXPECT_FALSE(DataInstallationFailed(paths));
  app::SetLogPath("");
}

// The database's search indexes are built while the tables are indexed; a failure of each is
// named and nothing is installed.
TEST(DataInstall, ADatabaseWithoutItsSearchIndexesAndABrokenTableAreBothNamed) {
  TempDir dir;
  app::SetLogPath(dir.File("run.log"));
  const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
  Truncate(dir, "download/nmg.dbf");
  fs::remove(dir.File("download/tervin.db3"));
  {
    // Sound as a database, but its products lack the search columns.
    catalogue::SqliteDatabase db(dir.File("download/tervin.db3"), catalogue::SqliteDatabase::Mode::kCreate);
    db.Exec("CREATE TABLE towary (numer TEXT); INSERT INTO towary VALUES ('000001');");
  }
  const auto before = Snapshot(dir);

  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_FALSE(report.installed);
  const std::string reason = report.Reason();
  ASSERT_EQ(report.problems.size(), 2u) << reason;
  EXPECT_NE(report.problems[0].find("nmg.dbf"), std::string::npos) << reason;
  EXPECT_NE(report.problems[1].find("nazwa_"), std::string::npos) << reason;
  EXPECT_EQ(Snapshot(dir), before);
  EXPECT_TRUE(DataInstallationFailed(paths));
  app::SetLogPath("");
}

TEST(DataInstall, AKilledInstallationEitherFinishesOrNeverTouchedTheCatalogue) {
  {
    SCOPED_TRACE("killed while staging");
    TempDir dir;
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    // A half copy in the staging folder and no marker: the catalogue was never touched.
    dir.Write("db/staging/noferta.dbf.copying", "half");
    dir.Write("db/staging/nmg.dbf", "half");
    const TInstallReport report = InstallDataUpdate(paths);
    EXPECT_TRUE(report.installed) << report.Reason();
    EXPECT_FALSE(dir.Exists("db/staging"));
    EXPECT_EQ(fs::file_size(dir.File("db/noferta.dbf")), fs::file_size(dir.File("download/noferta.dbf")));
    const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), kKey);
    EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
  }
  {
    SCOPED_TRACE("killed while swapping");
    TempDir dir;
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    // Everything staged and checked, the marker written, one table already renamed into place.
    testing::BuildTestCatalogue(dir.File("new"), 120, kKey, 2);
    fs::copy(dir.File("new"), dir.File("db/staging"));
    dir.Write("db/staging/ready", "");
    fs::rename(dir.File("db/staging/noferta.dbf"), dir.File("db/noferta.dbf"));
    fs::rename(dir.File("db/staging/noferta.mdx"), dir.File("db/noferta.mdx"));
    const TInstallReport report = InstallDataUpdate(paths);
    EXPECT_TRUE(report.installed) << report.Reason();
    EXPECT_FALSE(dir.Exists("db/staging"));
    for (const auto& e : fs::directory_iterator(dir.File("new"))) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(dir.Read("db/" + name), dir.Read("new/" + name)) << name;
    }
  }
}

TEST(DataInstall, RefusedNamesInstallNothing) {
  TempDir dir;
  const app::StartPaths paths{dir.path(), dir.path()};
  dir.Write("download/evil", "x");
  dir.Write("download/done.txt",
            app::ToWireJson({{"files",
                              {{{"updatefile", "../outside"}},
                               {{"updatefile", "/etc/passwd"}},
                               {{"updatefile", "nsoryg.dbf"}}}}}));
  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_FALSE(report.installed);
  EXPECT_EQ(report.problems.size(), 2u) << report.Reason();
  EXPECT_FALSE(fs::exists(dir.File("outside")));
  EXPECT_TRUE(fs::is_empty(dir.File("db")));
}

TEST(DataInstall, AnUnreadableMarkerInstallsNothing) {
  TempDir dir;
  const app::StartPaths paths{dir.path(), dir.path()};
  testing::BuildTestCatalogue(dir.File("db"), 20, kKey, 1);
  dir.Write("download/done.txt", "{\"UPL\":tr");
  const auto before = Snapshot(dir);
  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_FALSE(report.installed);
  EXPECT_EQ(Snapshot(dir), before);
}

}  // namespace
}  // namespace zunar::update
