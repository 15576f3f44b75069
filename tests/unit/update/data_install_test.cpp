// Installing a downloaded catalogue update: the files named by "done.txt" are copied into `db` and
// every index is rebuilt; an installation cut off half way is simply done again at the next start.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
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

TEST(DataInstall, CopiesTheTablesAndRebuildsEveryIndex) {
  TempDir dir;
  const app::StartPaths paths{dir.path(), dir.path()};
  testing::BuildTestCatalogue(dir.File("db"), 50, kKey, 1);  // the installed, older catalogue
  PrepareDownload(dir, 120, 2);
  int steps = 0;
  const TInstallReport report = InstallDataUpdate(paths, [&] { ++steps; });
  EXPECT_TRUE(report.problems.empty()) << (report.problems.empty() ? "" : report.problems.front());
  EXPECT_EQ(report.copied, 6);
  // Six files, then noferta's five tags, nzamie's, nsoryg's and ngrtow's two (nmg's is not counted).
  EXPECT_EQ(steps, 6 + 5 + 1 + 1 + 2);
  EXPECT_EQ(fs::file_size(dir.File("db/noferta.dbf")), fs::file_size(dir.File("download/noferta.dbf")));
  const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), kKey);
  EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
  // The new tervin.db3 came without the search indexes; the installation added them.
  EXPECT_TRUE(catalogue::HasCatalogueSqlIndexes(dir.File("db/tervin.db3")));
}

TEST(DataInstall, AnInstallationCutOffIsDoneAgain) {
  TempDir dir;
  const app::StartPaths paths{dir.path(), dir.path()};
  PrepareDownload(dir, 80, 3);
  // What a kill during the first attempt leaves: a half copy beside, a table copied, no indexes.
  dir.Write("db/noferta.dbf.installing", "half");
  fs::copy_file(dir.File("download/nmg.dbf"), dir.File("db/nmg.dbf"));
  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_FALSE(dir.Exists("db/noferta.dbf.installing"));
  const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), kKey);
  EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
}

TEST(DataInstall, RefusedNamesAndMissingFilesCopyNothing) {
  TempDir dir;
  const app::StartPaths paths{dir.path(), dir.path()};
  dir.Write("download/evil", "x");
  dir.Write("download/done.txt",
            app::ToWireJson({{"files",
                              {{{"updatefile", "../outside"}},
                               {{"updatefile", "/etc/passwd"}},
                               {{"updatefile", "nsoryg.dbf"}}}}}));
  const TInstallReport report = InstallDataUpdate(paths);
  EXPECT_EQ(report.copied, 0);
  EXPECT_EQ(report.problems.size(), 2u);
  EXPECT_FALSE(fs::exists(dir.File("outside")));
  EXPECT_TRUE(fs::is_empty(dir.File("db")));
}

}  // namespace
}  // namespace zunar::update
