// A disk that runs full under the client, on a small file system of its own: the catalogue
// installation, the download and the installation of a new program, the electronic invoice and the
// configuration file. Each case fills the disk to several depths and checks the same three things:
// the user's message names the full disk, every file that was there is there byte for byte, and no
// half-written file is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/app/config.h"
#include "core/app/log.h"
#include "core/app/startup.h"
#include "core/app/wire_json.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/connection/endpoints.h"
#include "core/connection/server_settings.h"
#include "core/connection/tls_trust.h"
#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "core/update/data_install.h"
#include "core/update/file_md5.h"
#include "core/update/program_archive.h"
#include "core/update/program_update.h"
#include "support/catalogue_fixture.h"
#include "support/folder_files.h"
#include "support/server_process.h"
#include "support/small_disk.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

namespace fs = std::filesystem;
using testing::SmallDisk;

constexpr const char* kDiskFull = "brak miejsca na dysku";
constexpr const char* kKey = "klucz";

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Bytes that do not compress, so that an archive needs as much room unpacked as packed.
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

void WriteZip(const std::string& path, const std::map<std::string, std::string>& entries) {
  int err = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  ASSERT_NE(zip, nullptr);
  for (const auto& [name, content] : entries) {
    zip_source_t* src = zip_source_buffer(zip, content.data(), content.size(), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << name;
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                     static_cast<zip_uint32_t>(S_IFREG | 0755) << 16);
  }
  ASSERT_EQ(zip_close(zip), 0);
}

// The reference server and an invoice of the demo customer that has its electronic form.
struct TInvoiceServer {
  testing::ServerProcess& server = testing::SharedServer();
  connection::TServerSettings settings;
  std::optional<documents::TDocumentRow> invoice;

  TInvoiceServer() {
    connection::SetExtraCaFile(server.CaFile());
    settings.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    settings.dbfd_cl = "100001";
    settings.dbfd_pp = "DEMO";
    testing::TempDir probe;
    const auto today = documents::LocalToday();
    int month = static_cast<int>(static_cast<unsigned>(today.month()));
    int year = static_cast<int>(today.year());
    for (int i = 0; i < 13 && !invoice; ++i) {
      for (const auto& row : documents::AsyncSqlCall_LDO(settings, documents::DocumentKind::Invoices, today, month,
                                                         year, "PLN")) {
        if (documents::AsyncSqlCall_FAK_ELFV(settings, row, probe.File("f")) == documents::ElfvResult::Downloaded) {
          invoice = row;
          break;
        }
      }
      if (--month == 0) month = 12, --year;
    }
  }
  ~TInvoiceServer() { connection::SetExtraCaFile(std::nullopt); }
};

TInvoiceServer& InvoiceServer() {
  static TInvoiceServer server;
  return server;
}

// One operation that writes: what is on the disk before, the operation itself (returning the text
// the user reads), and how much room it needs to succeed.
struct TDiskCase {
  const char* name;
  std::function<void(const std::string& root)> prepare;
  std::function<std::string(const std::string& root)> run;
  std::vector<std::string> ignored;  // files whose state does not matter (the logs)
  // About the room the operation takes when it succeeds, from the files it works on.
  std::function<std::uintmax_t(const std::string& root)> room = [](const std::string&) { return 4096; };
  std::uintmax_t diskBytes = 16 << 20;
};

std::uintmax_t FolderBytes(const std::string& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) bytes += e.file_size();
  return bytes;
}

TDiskCase CatalogueInstallation() {
  return {"catalogue installation",
          [](const std::string& root) {
            testing::BuildTestCatalogue(root + "db", 50, kKey, 1);
            testing::BuildTestCatalogue(root + "download", 400, kKey, 2);
            app::Json done = {{"UPL", true}, {"files", app::Json::array()}, {"allmd5", kKey}};
            for (const auto& e : fs::directory_iterator(root + "download")) {
              if (e.path().extension() == ".mdx") {
                fs::remove(e.path());
              } else {
                done["files"].push_back({{"updatefile", e.path().filename().string()}});
              }
            }
            WriteFile(root + "download/done.txt", app::ToWireJson(done));
          },
          [](const std::string& root) {
            const update::TInstallReport report = update::InstallDataUpdate(app::StartPaths{root, root});
            EXPECT_FALSE(report.installed);
            const auto verdict = catalogue::VerifyCatalogue(root + "db", kKey);
            EXPECT_TRUE(verdict.Ok()) << (verdict.Ok() ? "" : verdict.problems.front());
            return report.Reason();
          },
          {"run.log", "download/failed.txt"},
          // The download and the installed files staged, and their indexes.
          [](const std::string& root) { return FolderBytes(root + "download") + FolderBytes(root + "db"); }};
}

TDiskCase ProgramDownload() {
  return {"program download",
          [](const std::string& root) {
            WriteFile(root + "zunar2", Noise(200000, 1));
          },
          [](const std::string& root) {
            const testing::ServerProcess& server = InvoiceServer().server;
            const std::string archive = server.World() + "/update/update.zip";
            const std::string url = server.BaseUrl() + connection::EndpointPath(connection::Endpoint::UpdateZip);
            const update::TProgramDownload got = update::DownloadSignedProgramArchive(
                url, root + "update.zip", {"9.9.9", update::FileMd5Hex(archive), ""}, root + "no-key.pem", 20000);
            EXPECT_FALSE(got.verified);
            EXPECT_FALSE(fs::exists(root + "update.zip"));
            return got.problem;
          },
          {},
          [](const std::string&) { return fs::file_size(InvoiceServer().server.World() + "/update/update.zip"); }};
}

TDiskCase ProgramInstallation() {
  return {"program installation",
          [](const std::string& root) {
            WriteFile(root + "zunar2", Noise(300000, 1));
            WriteFile(root + "lib/libzunar.so", Noise(300000, 2));
            WriteFile(root + "zunar2.cfg", R"({"dbfd_cl":"100001"})");
            WriteZip(root + "update.zip", {{"zunar2", Noise(300000, 3)},
                                           {"lib/libzunar.so", Noise(300000, 4)},
                                           {"lib/plugins/libnew.so", Noise(200000, 5)}});
          },
          [](const std::string& root) {
            const update::TUnpackOutcome outcome = update::UnpackProgramArchive(root + "update.zip", root);
            EXPECT_EQ(outcome.result, update::UnpackResult::Failed) << outcome.detail;
            return outcome.detail;
          },
          {},
          [](const std::string&) -> std::uintmax_t { return 800000; }};
}

TDiskCase InvoiceDownload() {
  return {"electronic invoice download",
          [](const std::string& root) {
            ASSERT_TRUE(InvoiceServer().invoice) << "the demo customer has no invoice with its electronic form";
            const documents::TDocumentRow& invoice = *InvoiceServer().invoice;
            // A copy saved before, different from the server's, so that a replacement shows.
            WriteFile(root + "faktury/" + documents::ElfvNames(invoice.NUMER, invoice.MG, invoice.DATA).fileName,
                      "%PDF-1.4 saved before\n");
          },
          [](const std::string& root) {
            const documents::ElfvResult result =
                documents::AsyncSqlCall_FAK_ELFV(InvoiceServer().settings, *InvoiceServer().invoice, root + "faktury");
            EXPECT_EQ(result, documents::ElfvResult::DiskFull);
            return documents::ElfvResultMessage(result);
          },
          {}};
}

TDiskCase ConfigurationWrite() {
  return {"configuration write",
          [](const std::string& root) {
            WriteFile(root + "zunar2.cfg", R"({"dbfd_adr":"zunar.example","dbfd_cl":"100001","dbfd_pp":"SEKRET"})");
          },
          [](const std::string& root) {
            app::TConfig config(root + "zunar2.cfg");
            EXPECT_EQ(config.GetString(app::kCfgPassword), "SEKRET");
            // A long folder name, so that the new file needs more than the page the old one has.
            config.PutString(app::kCfgInvoiceFolder, std::string(20000, 'f'));
            std::string why;
            EXPECT_FALSE(config.WriteConfig(&why));
            EXPECT_NE(why.find("zunar2.cfg"), std::string::npos) << why;
            return why;
          },
          {}};
}

// A case and how full the disk is: the share of the room the operation needs that is left free.
struct TDiskFullParam {
  TDiskCase (*make)();
  double roomLeft;
};

std::string ParamName(const ::testing::TestParamInfo<TDiskFullParam>& info) {
  std::string name = info.param.make().name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(static_cast<int>(info.param.roomLeft * 100)) + "pct";
}

class DiskFullTest : public ::testing::TestWithParam<TDiskFullParam> {
 protected:
  // What the disk holds but the filler and the logs.
  std::map<std::string, std::string> Files(const std::string& root) const {
    std::vector<std::string> ignored = testCase.ignored;
    ignored.push_back(".filler");
    return testing::FolderFiles(root, ignored);
  }

  void SetUp() override {
    if (!disk.Mounted()) GTEST_SKIP() << disk.SkipReason();
    app::SetLogPath(disk.File("run.log"));
  }
  void TearDown() override { app::SetLogPath(""); }

  TDiskCase testCase = GetParam().make();
  SmallDisk disk{testCase.diskBytes};
};

TEST_P(DiskFullTest, KeepsEveryFileAndNamesTheFullDisk) {
  const std::string root = disk.path();
  testCase.prepare(root);
  ASSERT_FALSE(HasFatalFailure());
  const auto before = Files(root);

  disk.Fill(static_cast<std::uintmax_t>(static_cast<double>(testCase.room(root)) * GetParam().roomLeft));
  const std::string message = testCase.run(root);
  disk.Unfill();

  EXPECT_NE(message.find(kDiskFull), std::string::npos) << testCase.name << ": " << message;
  const auto after = Files(root);
  EXPECT_EQ(testing::FileNames(after), testing::FileNames(before)) << testCase.name;
  EXPECT_TRUE(after == before) << testCase.name << ": a file changed";
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, DiskFullTest,
                         ::testing::Values(TDiskFullParam{CatalogueInstallation, 0.0},
                                           TDiskFullParam{CatalogueInstallation, 0.3},
                                           TDiskFullParam{CatalogueInstallation, 0.7},
                                           TDiskFullParam{ProgramDownload, 0.0},
                                           TDiskFullParam{ProgramInstallation, 0.0},
                                           TDiskFullParam{ProgramInstallation, 0.5},
                                           TDiskFullParam{InvoiceDownload, 0.0},
                                           TDiskFullParam{ConfigurationWrite, 0.0}),
                         ParamName);

}  // namespace
}  // namespace zunar
