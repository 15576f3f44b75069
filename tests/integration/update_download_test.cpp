// The catalogue download and the program download against zunar-server: a whole download that
// installs, and the faults that must leave no "done.txt" (wrong MD5, broken gzip, the server gone
// half way, no manifest) or no "update.zip".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <signal.h>

#include "core/app/startup.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/connection/server_settings.h"
#include "core/connection/tls_trust.h"
#include "core/update/data_download.h"
#include "core/update/data_install.h"
#include "core/update/file_md5.h"
#include "core/update/program_update.h"
#include "server/world/sqlite_db.h"
#include "support/server_client.h"
#include "support/answer_modes.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A world of our own: the tests change its files and manifest.
const std::string& UpdateWorld() {
  // The world is built on the first call only and lives in a temporary folder kept for the whole
  // test run, so every test and both server modes share it; tests that change it must put it back
  // themselves.
  static TempDir folder;
  static std::string world;
  if (world.empty()) {
    // The init command runs with fixed arguments: a demo world of 150 products with seed 3, and
    // its output is kept so a failure can report it.
    world = folder.File("world");
    std::string out;
    if (testing::RunServerCommand("init '" + world + "' --demo --products 150 --seed 3", &out) != 0)
      throw std::runtime_error(out);
  }
  return world;
}

// Reads one key from the world's settings table on a fresh connection; a missing key gives an
// empty string.
std::string WorldSetting(const std::string& key) {
  server::SqliteDb db(UpdateWorld() + "/world.db3");
  server::SqliteStatement st(db, "SELECT value FROM settings WHERE key = ?");
  st.Bind(1, key);
  return st.Step() ? st.Text(0) : std::string();
}

// Changes one manifest row for the length of a test.
class ManifestRow {
 public:
  // Looks up the Polish manifest row by name and throws if there is none. It remembers the served
  // file's path, digest and size, and copies the file to a ".saved" twin so the destructor can
  // restore it.
  explicit ManifestRow(const std::string& name) : name_(name) {
    server::SqliteDb db(UpdateWorld() + "/world.db3");
    server::SqliteStatement st(db, "SELECT path, md5, size FROM update_files WHERE name = ? AND lang = 'PL'");
    st.Bind(1, name_);
    if (!st.Step()) throw std::runtime_error("no manifest row " + name_);
    path_ = UpdateWorld() + "/" + st.Text(0);
    md5_ = st.Text(1);
    size_ = st.Int(2);
    fs::copy_file(path_, path_ + ".saved", fs::copy_options::overwrite_existing);
  }
  // The file is moved back first, then the manifest values, so later tests on the shared world see
  // both as they were. A test that rewrote the file and called Set leaves no trace.
  ~ManifestRow() {
    fs::rename(path_ + ".saved", path_);
    Set(md5_, size_);
  }
  const std::string& path() const { return path_; }
  // The UPDATE matches on name alone, so it rewrites the digest and size of that file in every
  // language's row, not just the Polish one read by the constructor.
  void Set(const std::string& md5, std::int64_t size) {
    server::SqliteDb db(UpdateWorld() + "/world.db3");
    server::SqliteStatement st(db, "UPDATE update_files SET md5 = ?, size = ? WHERE name = ?");
    st.Bind(1, md5).Bind(2, size).Bind(3, name_);
    st.Run();
  }

 private:
  std::string name_, path_, md5_;
  std::int64_t size_ = 0;
};

// Serve arguments of a mode's server.
std::vector<std::string> ModeArgs(testing::AnswerMode mode) {
  // kMinimal starts the server with "--minimal"; kFull passes no extra arguments.
  return mode == testing::AnswerMode::kMinimal ? std::vector<std::string>{"--minimal"} : std::vector<std::string>{};
}

// Against the server with all its answers and against `serve --minimal`.
class UpdateDownloadTest : public ::testing::TestWithParam<testing::AnswerMode> {
 protected:
  // The test client trusts the world's own CA, so TLS connections to every server process built
  // from this world succeed.
  static void SetUpTestSuite() { connection::SetExtraCaFile(UpdateWorld() + "/tls/ca.pem"); }
  // Servers are started lazily by SetUp. They are deleted here and their slots reset to null, so a
  // later run of the suite starts fresh processes instead of using freed ones.
  static void TearDownTestSuite() {
    for (auto*& server : servers_) {
      delete server;
      server = nullptr;
    }
    connection::SetExtraCaFile(std::nullopt);
  }
  void SetUp() override {
    // The mode's enum value indexes the two-slot array. The first test of a mode starts its server
    // and later tests of that mode reuse it.
    auto*& server = servers_[static_cast<int>(GetParam())];
    if (server == nullptr) server = new testing::ServerProcess(UpdateWorld(), ModeArgs(GetParam()));
    server_ = server;
  }
  // The catalogue is the customer's: the demo customer's login goes with the manifest and files.
  static connection::TServerSettings Settings(const testing::ServerProcess& server) {
    // The demo customer "100001" with password "DEMO" is the login the catalogue manifest and
    // files require.
    connection::TServerSettings s;
    s.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    s.dbfd_cl = "100001";
    s.dbfd_pp = "DEMO";
    return s;
  }

  // Runs a whole download into dir/download/; returns the progress at its end.
  app::DataUpdateProgress Download(const TempDir& dir, int* refreshes = nullptr) {
    // Each download gets its own "download/" folder inside the test's temporary directory; the
    // callback only counts progress refreshes.
    TDataDownload download(dir.File("download/"));
    int count = 0;
    download.Run(Settings(*server_), "PL", "klucz-konta", [&] { ++count; });
    if (refreshes) *refreshes = count;
    return download.Progress();
  }

  // One server per answer mode, owned by the suite and freed in TearDownTestSuite.
  static testing::ServerProcess* servers_[2];
  testing::ServerProcess* server_ = nullptr;
};

testing::ServerProcess* UpdateDownloadTest::servers_[2] = {nullptr, nullptr};

TEST_P(UpdateDownloadTest, DownloadsChecksUnpacksAndTheNextStartInstalls) {
  TempDir dir;
  int refreshes = 0;
  const app::DataUpdateProgress progress = Download(dir, &refreshes);
  EXPECT_FALSE(progress.downloadFailed);
  EXPECT_GT(progress.suma, 0);
  EXPECT_EQ(progress.rest, progress.suma);
  // The manifest lists six files, so a working download refreshes progress at least six times.
  EXPECT_GE(refreshes, 6);  // at least once per file

  ASSERT_TRUE(dir.Exists("download/done.txt"));
  const app::Json done = app::ParseJsonObject(dir.Read("download/done.txt"));
  // The download stores the key it was given, here "klucz-konta", as allmd5 in the marker.
  EXPECT_EQ(done["allmd5"], "klucz-konta");
  EXPECT_EQ(done["rest"], done["suma"]);
  ASSERT_EQ(done["files"].size(), 6u);
  for (const app::Json& file : done["files"]) {
    const std::string name = file["updatefile"];
    // Each listed file must already be unpacked: no ".gz" in its name, the plain file present and
    // the archive gone.
    EXPECT_EQ(name.find(".gz"), std::string::npos) << name;
    EXPECT_TRUE(dir.Exists("download/" + name)) << name;
    EXPECT_FALSE(dir.Exists("download/" + name + ".gz")) << name;
  }

  // The installation with the world's own key gives a catalogue the client reads.
  fs::create_directories(dir.File("db"));
  std::string doneText = dir.Read("download/done.txt");
  app::Json withKey = done;
  // The marker's key is swapped for the world's xorstr setting, so installation and the catalogue
  // check both use the key the world's data was written with.
  withKey["allmd5"] = WorldSetting("xorstr");
  dir.Write("download/done.txt", app::ToWireJson(withKey));
  const TInstallReport report = InstallDataUpdate({dir.path(), dir.path()});
  // All six downloaded files must be copied by the installation.
  EXPECT_EQ(report.copied, 6);
  const auto verdict = catalogue::VerifyCatalogue(dir.File("db"), WorldSetting("xorstr"));
  EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
}

TEST_P(UpdateDownloadTest, EveryLanguageHasItsOwnManifestAndFiles) {
  // Each language downloads into its own temporary folder.
  for (const std::string lang : {"EN", "CZ"}) {
    TempDir dir;
    TDataDownload download(dir.File("download/"));
    download.Run(Settings(*server_), lang, "klucz");
    EXPECT_FALSE(download.DownloadError()) << lang;
    const app::Json manifest = download.upl_result();
    ASSERT_EQ(manifest["files"].size(), 6u) << lang;
    // The first manifest entry points into that language's own files folder.
    EXPECT_EQ(manifest["files"][0]["file"], "files/" + lang + "/db/noferta.dbf.gz");
    EXPECT_TRUE(dir.Exists("download/done.txt")) << lang;
  }
  // A language without files of its own has no manifest: never the Polish one in its place.
  TempDir dir;
  TDataDownload download(dir.File("download/"));
  // "DE" has no files, so UPL must fail rather than fall back to the Polish manifest.
  EXPECT_FALSE(download.UPL(Settings(*server_), "DE"));
  EXPECT_TRUE(download.DownloadError());
}

TEST_P(UpdateDownloadTest, NothingOfTheCatalogueWithoutTheCustomersLogin) {
  TempDir dir;
  connection::TServerSettings anonymous = Settings(*server_);
  // No customer and no password: the manifest request must be refused.
  anonymous.dbfd_cl.clear();
  anonymous.dbfd_pp.clear();
  TDataDownload download(dir.File("download/"));
  EXPECT_FALSE(download.UPL(anonymous, "PL"));
  connection::TServerSettings wrong = Settings(*server_);
  wrong.dbfd_pp = "ZLE";
  EXPECT_FALSE(download.UPL(wrong, "PL"));
  // The files themselves neither.
  testing::ServerClient client(server_->BaseUrl(), server_->CaFile());
  // Without Basic credentials the files are refused with 401, whatever their language folder.
  EXPECT_EQ(client.Get("/db/noferta.dbf.gz").status, 401);
  EXPECT_EQ(client.Get("/EN/db/noferta.dbf.gz").status, 401);
  client.SetBasicAuth("100001", "DEMO");
  EXPECT_EQ(client.Get("/db/noferta.dbf.gz").status, 200);
  // With a valid login, a language folder that does not exist gives 404, not the Polish file.
  EXPECT_EQ(client.Get("/DE/db/noferta.dbf.gz").status, 404);
}

TEST_P(UpdateDownloadTest, AWrongMd5FailsTheDownloadAndWritesNoMarker) {
  ManifestRow row("nmg.dbf.gz");
  // The size stays correct, so only the digest check can reject the file.
  row.Set("0123456789ABCDEF0123456789ABCDEF", static_cast<std::int64_t>(fs::file_size(row.path())));
  TempDir dir;
  const app::DataUpdateProgress progress = Download(dir);
  EXPECT_TRUE(progress.downloadFailed);
  // Even on failure, every file is counted: rest reaches suma.
  EXPECT_EQ(progress.rest, progress.suma);  // every file was counted
  EXPECT_FALSE(dir.Exists("download/done.txt"));
  // The rejected archive must not be unpacked either.
  EXPECT_FALSE(dir.Exists("download/nmg.dbf"));
}

TEST_P(UpdateDownloadTest, ABrokenGzipFailsTheDownloadAndWritesNoMarker) {
  ManifestRow row("nsoryg.dbf.gz");
  // The gzip magic bytes are followed by text, so the stream looks like gzip but cannot be
  // inflated.
  const std::string garbage = "\x1f\x8b this is no gzip stream";
  std::ofstream(row.path(), std::ios::binary | std::ios::trunc) << garbage;
  // The digest and size are recomputed for the broken file, so the download itself passes and only
  // unpacking fails.
  row.Set(FileMd5Hex(row.path()), static_cast<std::int64_t>(garbage.size()));
  TempDir dir;
  EXPECT_TRUE(Download(dir).downloadFailed);
  EXPECT_FALSE(dir.Exists("download/done.txt"));
  EXPECT_FALSE(dir.Exists("download/nsoryg.dbf"));
}

TEST_P(UpdateDownloadTest, TheServerGoneAfterTheManifestFailsEveryFile) {
  // A separate server process, so stopping it leaves the shared one for this mode running.
  testing::ServerProcess going(UpdateWorld(), ModeArgs(GetParam()));
  TempDir dir;
  TDataDownload download(dir.File("download/"));
  // The manifest arrives while the server is up; every file request after Stop must fail.
  ASSERT_TRUE(download.UPL(Settings(going), "PL"));
  going.Stop();
  download.DownloadFiles(Settings(going), "klucz");
  EXPECT_TRUE(download.DownloadError());
  EXPECT_FALSE(dir.Exists("download/done.txt"));
  const app::DataUpdateProgress progress = download.Progress();
  EXPECT_EQ(progress.rest, progress.suma);
}

TEST_P(UpdateDownloadTest, TheServerDyingInTheMiddleOfAFileFailsTheDownload) {
  testing::ServerProcess dying(UpdateWorld(), ModeArgs(GetParam()));
  // A large file that does not compress, so the server is still sending it when it dies.
  ManifestRow row("noferta.dbf.gz");
  {
    // Sixty-four blocks of 2^17 random 64-bit words make 64 × 131072 × 8 = 67,108,864 bytes.
    // Random data barely compresses, so the transfer takes long enough to be caught part way.
    std::mt19937_64 random(5);
    std::vector<std::uint64_t> block(1 << 17);
    std::ofstream out(row.path(), std::ios::binary | std::ios::trunc);
    for (int i = 0; i < 64; ++i) {
      for (auto& v : block) v = random();
      out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * sizeof block[0]));
    }
  }
  const auto size = static_cast<std::int64_t>(fs::file_size(row.path()));
  // The manifest gets the real digest and size of the new file, so only the server's death can
  // fail it.
  row.Set(FileMd5Hex(row.path()), size);

  TempDir dir;
  TDataDownload download(dir.File("download/"));
  ASSERT_TRUE(download.UPL(Settings(dying), "PL"));
  // As soon as part of the file has arrived the server stops where it stands, then dies.
  std::atomic<std::int64_t> arrived{0};
  // The thread polls the download folder about every millisecond, for at most 120 seconds. Once a
  // non-empty "noferta.dbf.gz.part" appears, it freezes the server with SIGSTOP and records the
  // bytes seen. 300 ms later it kills the server with SIGKILL.
  std::thread killer([&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (arrived == 0 && std::chrono::steady_clock::now() < deadline) {
      std::error_code ec;
      for (const auto& e : fs::directory_iterator(dir.File("download"), ec)) {
        const std::string name = e.path().filename().string();
        std::error_code sizeError;
        const auto bytes = e.file_size(sizeError);
        // rfind with position 0 is a prefix test on the file name.
        if (name.rfind("noferta.dbf.gz.part", 0) == 0 && !sizeError && bytes > 0) {
          ::kill(dying.Pid(), SIGSTOP);
          arrived = static_cast<std::int64_t>(bytes);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(dying.Pid(), SIGKILL);
  });
  download.DownloadFiles(Settings(dying), "klucz");
  killer.join();
  // If no part file appeared before the deadline, arrived stays 0 and this assertion stops the
  // test.
  ASSERT_GT(arrived.load(), 0);
  // Fewer bytes than the whole file proves the server died in the middle of it.
  ASSERT_LT(arrived.load(), size);  // it died in the middle of the file

  EXPECT_TRUE(download.DownloadError());
  EXPECT_FALSE(dir.Exists("download/done.txt"));
  // Nothing half arrived stays under a name that could be installed.
  for (const auto& e : fs::directory_iterator(dir.File("download"))) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(name.find("noferta"), std::string::npos) << name;
  }
  const app::DataUpdateProgress progress = download.Progress();
  EXPECT_EQ(progress.rest, progress.suma);
}

TEST_P(UpdateDownloadTest, NoManifestNoDownload) {
  testing::ServerProcess going(UpdateWorld());
  // The settings keep the port of a server that is then stopped, so the manifest request finds
  // nothing listening.
  const connection::TServerSettings settings = Settings(going);
  going.Stop();
  TempDir dir;
  TDataDownload download(dir.File("download/"));
  EXPECT_FALSE(download.UPL(settings, "PL"));
  EXPECT_TRUE(download.DownloadError());
  // With no manifest there are no files to fetch, so no marker may appear.
  download.DownloadFiles(settings, "klucz");  // nothing to do
  EXPECT_FALSE(dir.Exists("download/done.txt"));
}

TEST_P(UpdateDownloadTest, TheProgramArchiveIsKeptOnlyWithTheAnnouncedMd5) {
  TempDir dir;
  // The program archive is fetched without a customer login.
  const std::string url = "https://127.0.0.1:" + std::to_string(server_->Port()) + "/update.zip";
  const std::string md5 = WorldSetting("update_md5");
  ASSERT_FALSE(md5.empty());
  // The server's digest in lower case matches as well.
  std::string lower = md5;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The announced digest is given in lower case and the download still succeeds; the stored file's
  // digest must equal the server's upper-case one.
  EXPECT_TRUE(DownloadProgramArchive(url, dir.File("update.zip"), lower, 20000));
  EXPECT_EQ(FileMd5Hex(dir.File("update.zip")), md5);

  // A wrong digest fails the call and removes the archive kept by the previous call.
  EXPECT_FALSE(DownloadProgramArchive(url, dir.File("update.zip"), "0123456789ABCDEF0123456789ABCDEF", 20000));
  EXPECT_FALSE(dir.Exists("update.zip"));
  // A missing URL fails too and leaves no file behind.
  EXPECT_FALSE(DownloadProgramArchive(url + ".missing", dir.File("update.zip"), md5, 20000));
  EXPECT_FALSE(dir.Exists("update.zip"));
}

// Each test runs once per answer mode, and AnswerModeName gives "Full" or "Minimal" as the test
// name suffix.
INSTANTIATE_TEST_SUITE_P(Modes, UpdateDownloadTest,
                         ::testing::Values(testing::AnswerMode::kFull, testing::AnswerMode::kMinimal),
                         testing::AnswerModeName);

}  // namespace
}  // namespace zunar::update
