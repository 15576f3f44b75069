// A catalogue folder the client did not leave as it was: missing, read-only, a table or the
// database replaced by a folder, an empty database. Every reader the start and the windows use goes
// over it: none throws anything but its documented error, the tables' opening says whether the
// catalogue must be downloaded anew, nothing in the folder or beside it changes, and an update
// waiting in the download folder installs over it or says why not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/app/catalogue_age.h"
#include "core/app/log.h"
#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_datasets.h"
#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_log.h"
#include "core/catalogue/catalogue_sql_indexes.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/group_filter.h"
#include "core/catalogue/xor_file.h"
#include "core/catalogue/product_search.h"
#include "core/tyres/tyre_search.h"
#include "core/update/data_install.h"
#include "core/vehicles/vehicle_tree_queries.h"
#include "support/catalogue_fixture.h"
#include "support/folder_files.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAccountKey = "tajny";

// What was done to the catalogue folder, and what the client must make of it.
struct TFolderFault {
  const char* name;
  std::function<void(const std::string& root)> apply;
  bool tablesOpen;           // the tables open (otherwise the catalogue is downloaded anew)
  bool readOnly = false;     // db/ is on a read-only disk
  const char* installText;   // what a failed installation over it says ("" when it succeeds)
  bool databaseReported = false;  // the start tells the user the database is broken
};

void Truncate(const std::string& path) { std::ofstream(path, std::ios::binary | std::ios::trunc); }

void ReplaceByFolder(const std::string& path) {
  fs::remove(path);
  fs::create_directories(path);
  std::ofstream(path + "/notatka.txt") << "a file someone keeps here";
}

const TFolderFault kFaults[] = {
    {"db_missing", [](const std::string& root) { fs::remove_all(root + "db"); }, false, false, ""},
    {"db_read_only", [](const std::string&) {}, true, true, "dysk jest tylko do odczytu"},
    // Not the client's to take away: the installation names it and changes nothing.
    {"offer_table_is_a_folder", [](const std::string& root) { ReplaceByFolder(root + "db/noferta.dbf"); }, false,
     false, "noferta.dbf: w katalogu db jest folder o tej nazwie"},
    {"database_is_a_folder", [](const std::string& root) { ReplaceByFolder(root + "db/tervin.db3"); }, true, false,
     "tervin.db3: w katalogu db jest folder o tej nazwie", true},
    {"database_is_empty", [](const std::string& root) { Truncate(root + "db/tervin.db3"); }, true, false, "", true},
    {"offer_table_is_empty", [](const std::string& root) { Truncate(root + "db/noferta.dbf"); }, false, false, ""},
};

// Every file and folder below `root` and its bytes (the logs aside).
std::map<std::string, std::string> Files(const std::string& root) {
  return testing::FolderFiles(root, {"run.log", "run.log.old"});
}

class CatalogueFolderTest : public ::testing::TestWithParam<TFolderFault> {
 protected:
  void SetUp() override {
    catalogue::SetCatalogueLogSink([this](const std::string& line) { log.push_back(line); });
    app::SetLogPath(dir.File("run.log"));
    testing::BuildTestCatalogue(dir.File("db"), 80, catalogue::XorKeyFromAccountText(kAccountKey), 3);
    // With the search indexes an installation adds, so that a healthy database stays as it is.
    catalogue::AddCatalogueSqlIndexes(dir.File("db/tervin.db3"));
    app::EnsureVehicleIndex(dir.File("db/tervin.db3"));
    dir.Write("zunar2.cfg", R"({"dbfd_cl":"100001","dbfd_pp":"DEMO"})");
    if (GetParam().readOnly) {
      // The catalogue moves to a disk of its own that then turns read-only.
      const std::string kept = dir.File("db.kept");
      fs::rename(dir.File("db"), kept);
      disk = std::make_unique<testing::SmallDisk>(16 << 20, dir.File("db"));
      if (!disk->Mounted()) GTEST_SKIP() << disk->SkipReason();
      fs::copy(kept, dir.File("db"), fs::copy_options::recursive);
      fs::remove_all(kept);
      ASSERT_TRUE(disk->SetReadOnly(true));
    }
    GetParam().apply(dir.path());
  }
  void TearDown() override {
    catalogue::SetCatalogueLogSink({});
    app::SetLogPath("");
  }

  fs::path Database() const { return dir.File("db/tervin.db3"); }

  testing::TempDir dir;
  std::unique_ptr<testing::SmallDisk> disk;
  std::vector<std::string> log;
};

// The start's steps and every window's reader over the folder: no crash, no exception but the one a
// reader documents, and every file as it was.
TEST_P(CatalogueFolderTest, EveryReaderCopesAndNothingChanges) {
  const TFolderFault& fault = GetParam();
  const auto before = Files(dir.path());
  const app::StartPaths paths{dir.path(), dir.path()};

  // The start: the folder is made again when missing; the tables open or say why not.
  app::CreateCatalogueFolder(paths);
  {
    catalogue::CatalogueDatasets data(dir.path());
    data.SetAccountKey(kAccountKey);
    EXPECT_EQ(data.OpenTables(), fault.tablesOpen) << fault.name;
    EXPECT_EQ(data.errorOPEN, !fault.tablesOpen);
    if (!fault.tablesOpen) {
      EXPECT_FALSE(log.empty());
    }
    data.CloseTables();
  }

  // The main window says when the database cannot serve its windows, and names the way out.
  const std::optional<std::string> problem = app::CatalogueDatabaseProblem(Database());
  EXPECT_EQ(problem.has_value(), fault.databaseReported) << fault.name;
  if (problem) {
    EXPECT_NE(problem->find("Aktualizacja danych"), std::string::npos) << *problem;
  }

  // The main window's opening steps on the database, then the windows' readers. Some throw
  // CatalogueError, which their window catches and shows or logs; nothing else may escape.
  struct TReader {
    const char* name;
    std::function<void()> read;
    bool throwsCatalogueError = false;
  };
  const fs::path db = Database();
  const TReader readers[] = {
      {"EnsureVehicleIndex", [&] { app::EnsureVehicleIndex(db); }},
      {"AddMissingSearchIndexes", [&] { app::AddMissingSearchIndexes(db); }},
      {"ReadDataAge", [&] { app::ReadDataAge(db, 1'800'000'000); }},
      {"FindTyreTables", [&] { app::FindTyreTables(db); }},
      {"HasVehicleTable", [&] { app::HasVehicleTable(db); }},
      {"LoadTyreDictionaries", [&] { tyres::LoadTyreDictionaries(db); }},
      {"RunTyreQuery", [&] {
         tyres::TTyreCriteria criteria;
         criteria[0] = "205";
         criteria[1] = "55";
         criteria[2] = "16";
         tyres::RunTyreQuery(db, tyres::BuildTyreQuery(criteria));
       }},
      {"ReadMakes", [&] { vehicles::ReadMakes(db); }},
      {"ReadModels", [&] { vehicles::ReadModels(db, "1"); }},
      {"LoadParentGroups", [&] { catalogue::LoadParentGroups(db); }, true},
      {"LoadGroups", [&] { catalogue::LoadGroups(db); }, true},
      {"RunProductSearch", [&] { catalogue::RunProductSearch(db, catalogue::BuildProductSearch("filtr", {})); }, true},
  };
  for (const TReader& reader : readers) {
    try {
      reader.read();
    } catch (const catalogue::CatalogueError& e) {
      if (!reader.throwsCatalogueError) {
        ADD_FAILURE() << fault.name << ": " << reader.name << " threw " << e.what();
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << fault.name << ": " << reader.name << " threw " << e.what();
    }
  }

  // The missing folder was made; everything else is as it was.
  auto after = Files(dir.path());
  if (std::string(fault.name) == "db_missing") {
    EXPECT_EQ(after["db"], "<folder>");
    after.erase("db");
  }
  EXPECT_EQ(testing::FileNames(after), testing::FileNames(before)) << fault.name;
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it != after.end()) {
      EXPECT_TRUE(it->second == bytes) << fault.name << ": " << name << " changed";
    }
  }
}

// A catalogue downloaded meanwhile installs over the damage; a read-only folder keeps the old
// catalogue and the download and says why.
TEST_P(CatalogueFolderTest, AnUpdateInstallsOverItOrSaysWhy) {
  const TFolderFault& fault = GetParam();
  testing::BuildTestCatalogue(dir.File("download"), 120, catalogue::XorKeyFromAccountText(kAccountKey), 4);
  app::Json done = {{"UPL", true}, {"files", app::Json::array()},
                    {"allmd5", catalogue::XorKeyFromAccountText(kAccountKey)}};
  for (const auto& e : fs::directory_iterator(dir.File("download"))) {
    if (e.path().extension() == ".mdx") {
      fs::remove(e.path());
    } else {
      done["files"].push_back({{"updatefile", e.path().filename().string()}});
    }
  }
  dir.Write("download/done.txt", app::ToWireJson(done));
  const auto before = Files(dir.path());

  const app::StartPaths paths{dir.path(), dir.path()};
  app::CreateCatalogueFolder(paths);
  update::TInstallReport report;
  ASSERT_NO_THROW(report = update::InstallDataUpdate(paths)) << fault.name;
  if (*fault.installText) {
    EXPECT_FALSE(report.installed);
    EXPECT_NE(report.Reason().find(fault.installText), std::string::npos) << fault.name << ": " << report.Reason();
    auto after = Files(dir.path());
    after.erase("download/failed.txt");
    EXPECT_TRUE(after == before) << fault.name << ": a file changed";
    return;
  }
  EXPECT_TRUE(report.installed) << fault.name << ": " << report.Reason();
  const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), catalogue::XorKeyFromAccountText(kAccountKey));
  EXPECT_TRUE(verdict.Ok()) << fault.name << ": " << (verdict.Ok() ? "" : verdict.problems.front());
  catalogue::CatalogueDatasets data(dir.path());
  data.SetAccountKey(kAccountKey);
  EXPECT_TRUE(data.OpenTables()) << fault.name;
  EXPECT_EQ(data.BAZA_OFERTA.RecordCount(), 120u);
  data.CloseTables();
}

INSTANTIATE_TEST_SUITE_P(Faults, CatalogueFolderTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<TFolderFault>& info) { return info.param.name; });

}  // namespace
}  // namespace zunar
