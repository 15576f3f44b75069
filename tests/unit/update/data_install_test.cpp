// Installing a downloaded catalogue update: all or nothing. The files named by "done.txt" are
// staged, checked and indexed beside the catalogue and swapped in only when everything succeeded; a
// broken table leaves the old catalogue and the download as they were, and an installation killed
// at any step, or one whose disk lost a staged file's write, or whose rename failed, leaves after
// the next start the old catalogue whole or the new one whole.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// The catalogue folder as names and digests of their bytes, for comparisons that print short.
std::map<std::string, std::size_t> Digests(const TempDir& dir) {
  std::map<std::string, std::size_t> digests;
  for (const auto& [name, bytes] : Snapshot(dir)) digests[name] = std::hash<std::string>{}(bytes);
  return digests;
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

// The steps of a whole installation, and the catalogue folder it leaves.
struct TReferenceRun {
  std::vector<std::string> steps;
  std::map<std::string, std::size_t> installed;
  std::map<std::string, std::size_t> old;
};

const TReferenceRun& Reference() {
  static const TReferenceRun run = [] {
    TReferenceRun r;
    TempDir dir;
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    r.old = Digests(dir);
    const TInstallReport report = InstallDataUpdate(paths, {}, [&](const std::string& step) {
      r.steps.push_back(step);
      return true;
    });
    EXPECT_TRUE(report.installed) << report.Reason();
    r.installed = Digests(dir);
    return r;
  }();
  return run;
}

// What a child does at a step of its installation.
enum class At { kGoOn, kFail, kKill };

// Runs the installation in a child process that `at` may kill at the step of its choice (no
// destructor, no cleanup: the files are left as they are) or fail there. The child's exit code: 0
// when it was killed, 1 when it ran to the end.
int InstallInChild(const app::StartPaths& paths, const std::function<At(int, const std::string&)>& at) {
  const pid_t child = ::fork();
  if (child == 0) {
    int n = 0;
    InstallDataUpdate(paths, {}, [&](const std::string& step) {
      const At what = at(n++, step);
      if (what == At::kKill) ::_exit(0);
      return what == At::kGoOn;
    });
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataInstall, AKillAtEveryStepLeavesTheOldOrTheNewCatalogueWhole) {
  const TReferenceRun& reference = Reference();
  ASSERT_GT(reference.steps.size(), 20u);
  ASSERT_NE(reference.old, reference.installed);
  for (std::size_t k = 0; k < reference.steps.size(); ++k) {
    SCOPED_TRACE("killed before " + reference.steps[k]);
    TempDir dir;
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    ASSERT_EQ(InstallInChild(paths, [&](int n, const std::string&) { return n == static_cast<int>(k) ? At::kKill : At::kGoOn; }),
              0);
    // The next start.
    const TInstallReport report = InstallDataUpdate(paths);
    EXPECT_TRUE(report.installed) << report.Reason();
    EXPECT_EQ(Digests(dir), reference.installed);
  }
}

// The disk lost a write (a power cut before the data reached it): a staged file is cut short while
// the marker is there. It is never swapped in: the old set comes back and the download is installed
// afresh, or, when the download itself is broken now, the old catalogue stays.
TEST(DataInstall, ALostWriteOfAStagedFileIsNeverSwappedIn) {
  const TReferenceRun& reference = Reference();
  std::vector<std::string> swapped;
  for (const std::string& step : reference.steps)
    if (step.rfind("swap ", 0) == 0) swapped.push_back(step.substr(5));
  ASSERT_GT(swapped.size(), 3u);
  // A file not yet moved at the third rename that the download brings (tables and the database do).
  std::string late;
  for (std::size_t i = 3; i < swapped.size() && late.empty(); ++i)
    if (fs::path(swapped[i]).extension() != ".mdx") late = swapped[i];
  ASSERT_FALSE(late.empty());
  struct Case {
    const char* name;
    std::string killedAt;  // the step the power cut came at
    std::string cut;       // the file that lost its write
    bool downloadBroken;   // the download was damaged too
  };
  const Case cases[] = {
      {"nothing moved yet", "swap " + swapped[0], "db/staging/" + swapped[0], false},
      {"a file not yet moved", "swap " + swapped[2], "db/staging/" + swapped[3], false},
      {"a file already moved", "swap " + swapped[2], "db/" + swapped[1], false},
      {"the download broken too", "swap " + swapped[2], "db/staging/" + late, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    app::SetLogPath(dir.File("run.log"));
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    ASSERT_EQ(InstallInChild(paths, [&](int, const std::string& step) { return step == c.killedAt ? At::kKill : At::kGoOn; }),
              0);
    ASSERT_TRUE(dir.Exists("db/staging/ready"));
    ASSERT_TRUE(dir.Exists(c.cut));
    Truncate(dir, c.cut);
    if (c.downloadBroken) Truncate(dir, "download/" + late);
    const TInstallReport report = InstallDataUpdate(paths);
    EXPECT_EQ(report.installed, !c.downloadBroken) << report.Reason();
    EXPECT_EQ(Digests(dir), c.downloadBroken ? reference.old : reference.installed);
    EXPECT_NE(dir.Read("run.log").find("nie został zapisany w całości"), std::string::npos);
    app::SetLogPath("");
  }
}

// A rename into db/ that fails puts the old set back at once; an undo that was itself cut off is
// finished at the next start, which then installs the download afresh.
TEST(DataInstall, ARenameThatFailsPutsTheOldCatalogueBack) {
  const TReferenceRun& reference = Reference();
  std::vector<std::string> swaps;
  for (const std::string& step : reference.steps)
    if (step.rfind("swap ", 0) == 0) swaps.push_back(step);
  for (const std::string& failing : {swaps.front(), swaps[swaps.size() / 2], swaps.back()}) {
    SCOPED_TRACE(failing);
    TempDir dir;
    app::SetLogPath(dir.File("run.log"));
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    const TInstallReport report =
        InstallDataUpdate(paths, {}, [&](const std::string& step) { return step != failing; });
    EXPECT_FALSE(report.installed);
    EXPECT_NE(report.Reason().find(failing), std::string::npos) << report.Reason();
    EXPECT_EQ(Digests(dir), reference.old);
    EXPECT_TRUE(DataInstallationFailed(paths));
    EXPECT_TRUE(dir.Exists("download/done.txt"));
    app::SetLogPath("");
  }

  // Killed at each step of the undo.
  const std::string failing = swaps[swaps.size() / 2];
  for (int k = 0;; ++k) {
    SCOPED_TRACE("killed at undo step " + std::to_string(k));
    TempDir dir;
    const app::StartPaths paths = InstalledCatalogueAndUpdate(dir);
    int undoStep = -1;
    const int ended = InstallInChild(paths, [&](int, const std::string& step) {
      if (step == failing) {
        undoStep = 0;
        return At::kFail;
      }
      if (undoStep < 0) return At::kGoOn;
      return undoStep++ == k ? At::kKill : At::kGoOn;
    });
    ASSERT_NE(ended, -1);
    const TInstallReport report = InstallDataUpdate(paths);
    EXPECT_TRUE(report.installed) << report.Reason();
    EXPECT_EQ(Digests(dir), reference.installed);
    if (ended == 1) break;  // the undo ran to its end
    ASSERT_LT(k, 100);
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
