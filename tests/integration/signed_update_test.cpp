// Signed program updates against zunar-server: `keygen` keeps the private key outside the world,
// `publish-program` signs only with the world's own key, "/version.json" carries the signature,
// `install-client` puts the public key beside the client, and the client's download keeps an
// archive only when its signature verifies with that key (without a key, the MD5 alone decides).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "core/connection/tls_trust.h"
#include "core/connection/version_check.h"
#include "core/update/file_md5.h"
#include "core/update/program_update.h"
#include "core/update/update_signature.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::update {
namespace {

namespace fs = std::filesystem;
using testing::RunServerCommand;
using testing::ReadFileBytes;
using testing::TempDir;

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A stand-in client program that carries `version` as our programs embed it.
void WriteProgram(const std::string& path, const std::string& version) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << "#!/bin/sh\n# " << std::string("ZUNAR-FILE-VERSION:") << version << std::string(1, '\0') << "\n";
}

mode_t Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

class SignedUpdateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    std::string out;
    ASSERT_EQ(RunServerCommand("init " + Quoted(World()) + " --demo --products 40 --seed 5", &out), 0) << out;
    server_ = new testing::ServerProcess(World());
    connection::SetExtraCaFile(server_->CaFile());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
    delete folder_;
    folder_ = nullptr;
    connection::SetExtraCaFile(std::nullopt);
  }
  static std::string World() { return folder_->File("world"); }
  static std::string Key() { return folder_->File("keys/update.key"); }

  static TAnnouncedProgram Announced() {
    testing::ServerClient client(server_->BaseUrl(), server_->CaFile());
    const testing::HttpAnswer answer = client.Get("/version.json");
    EXPECT_EQ(answer.status, 200);
    const connection::TVersionInfo info = connection::ReadVersionAnswer(answer.Json());
    return {info.remwersja, info.rem_md5, info.rem_sig};
  }
  static std::string Url() { return server_->BaseUrl() + "/update.zip"; }

  static TempDir* folder_;
  static testing::ServerProcess* server_;
};

TempDir* SignedUpdateTest::folder_ = nullptr;
testing::ServerProcess* SignedUpdateTest::server_ = nullptr;

TEST_F(SignedUpdateTest, TheWholesalerSignsAndTheClientWithTheKeyChecks) {
  std::string out;
  // A world without a key publishes unsigned, and takes no key.
  WriteProgram(folder_->File("prog/zunar2"), "7.7.7.1");
  ASSERT_EQ(RunServerCommand("publish-program " + Quoted(World()) + " " + Quoted(folder_->File("prog/zunar2")), &out), 0)
      << out;
  EXPECT_EQ(Announced().rem_sig, "");
  EXPECT_EQ(Announced().remwersja, "7.7.7.1");

  // The private key never goes into the world, nor over an existing file.
  EXPECT_NE(RunServerCommand("keygen " + Quoted(World()) + " " + Quoted(World() + "/update/key.pem"), &out), 0);
  EXPECT_NE(out.find("outside the world"), std::string::npos) << out;
  EXPECT_FALSE(fs::exists(World() + "/update/key.pem"));
  EXPECT_FALSE(fs::exists(World() + "/update-key.pem"));
  fs::create_directories(folder_->File("keys"));
  folder_->Write("keys/taken.key", "precious");
  EXPECT_NE(RunServerCommand("keygen " + Quoted(World()) + " " + Quoted(folder_->File("keys/taken.key")), &out), 0);
  EXPECT_EQ(folder_->Read("keys/taken.key"), "precious");

  ASSERT_EQ(RunServerCommand("keygen " + Quoted(World()) + " " + Quoted(Key()), &out), 0) << out;
  EXPECT_EQ(Mode(Key()), 0600u);
  EXPECT_NE(folder_->Read("keys/update.key").find("PRIVATE KEY"), std::string::npos);
  const std::string publicKey = ReadFileBytes(World() + "/update-key.pem");
  EXPECT_NE(publicKey.find("PUBLIC KEY"), std::string::npos);
  EXPECT_EQ(publicKey.find("PRIVATE"), std::string::npos);
  // A second key would make every client installed with the first refuse the updates.
  EXPECT_NE(RunServerCommand("keygen " + Quoted(World()) + " " + Quoted(folder_->File("keys/second.key")), &out), 0);
  EXPECT_EQ(ReadFileBytes(World() + "/update-key.pem"), publicKey);

  // From now on only signed programs, signed with this world's key, are published.
  WriteProgram(folder_->File("prog/zunar2"), "7.7.7.2");
  EXPECT_NE(RunServerCommand("publish-program " + Quoted(World()) + " " + Quoted(folder_->File("prog/zunar2")), &out), 0);
  EXPECT_NE(out.find("--key"), std::string::npos) << out;
  TempDir other;
  ASSERT_EQ(RunServerCommand("init " + Quoted(other.File("world")) + " --demo --products 10", &out), 0) << out;
  ASSERT_EQ(RunServerCommand("keygen " + Quoted(other.File("world")) + " " + Quoted(other.File("other.key")), &out), 0);
  EXPECT_NE(RunServerCommand("publish-program " + Quoted(World()) + " " + Quoted(folder_->File("prog/zunar2")) +
                                 " --key " + Quoted(other.File("other.key")),
                             &out),
            0);
  EXPECT_NE(out.find("not the private half"), std::string::npos) << out;
  EXPECT_EQ(Announced().remwersja, "7.7.7.1");  // a refused publication changes nothing
  ASSERT_EQ(RunServerCommand("publish-program " + Quoted(World()) + " " + Quoted(folder_->File("prog/zunar2")) +
                                 " --key " + Quoted(Key()),
                             &out),
            0)
      << out;
  const TAnnouncedProgram announced = Announced();
  EXPECT_EQ(announced.remwersja, "7.7.7.2");
  ASSERT_FALSE(announced.rem_sig.empty());

  // install-client puts the public key beside the client.
  TempDir client;
  ASSERT_EQ(RunServerCommand("install-client " + Quoted(World()) + " " + Quoted(client.File("zunar")) + " --port " +
                                 std::to_string(server_->Port()),
                             &out),
            0)
      << out;
  const std::string key = client.File("zunar/" + std::string(kUpdateKeyFile));
  EXPECT_EQ(ReadFileBytes(key), publicKey);
  const std::string zip = client.File("zunar/update.zip");

  // The client with the key: the signed archive is kept, every other one refused and deleted.
  TProgramDownload got = DownloadSignedProgramArchive(Url(), zip, announced, key, 20000);
  EXPECT_TRUE(got.verified);
  EXPECT_EQ(got.refusal, "");
  EXPECT_TRUE(fs::exists(zip));

  TAnnouncedProgram flipped = announced;
  flipped.rem_sig[10] = flipped.rem_sig[10] == 'A' ? 'B' : 'A';
  TAnnouncedProgram otherVersion = announced;
  otherVersion.remwersja = "7.7.7.3";  // the signature names the version too
  TAnnouncedProgram unsigned_ = announced;
  unsigned_.rem_sig.clear();
  TAnnouncedProgram junk = announced;
  junk.rem_sig = "not base64 at all";
  const struct {
    const char* what;
    TAnnouncedProgram announced;
    const char* refusal;
  } refused[] = {
      {"unsigned", unsigned_, "brak podpisu"},
      {"a flipped signature", flipped, "niepoprawny podpis"},
      {"another version", otherVersion, "niepoprawny podpis"},
      {"not base64", junk, "niepoprawny podpis"},
  };
  for (const auto& c : refused) {
    got = DownloadSignedProgramArchive(Url(), zip, c.announced, key, 20000);
    EXPECT_FALSE(got.verified) << c.what;
    EXPECT_EQ(got.refusal, c.refusal) << c.what;
    EXPECT_FALSE(fs::exists(zip)) << c.what;
  }

  // The archive replaced on the server after signing: its MD5 is announced anew by a server that
  // checks nothing, but the signature names the old archive's SHA-256.
  {
    const std::string served = World() + "/update/update.zip";
    fs::copy_file(served, folder_->File("served.zip"), fs::copy_options::overwrite_existing);
    std::ofstream(served, std::ios::app | std::ios::binary) << "tampered";
    TAnnouncedProgram tampered = announced;
    tampered.rem_md5 = FileMd5Hex(served);
    got = DownloadSignedProgramArchive(Url(), zip, tampered, key, 20000);
    EXPECT_FALSE(got.verified);
    EXPECT_EQ(got.refusal, "niepoprawny podpis");
    EXPECT_FALSE(fs::exists(zip));
    fs::copy_file(folder_->File("served.zip"), served, fs::copy_options::overwrite_existing);
  }

  // A key file that is no key refuses everything; a client without a key takes the MD5's word.
  client.Write("broken.pem", "-----BEGIN PUBLIC KEY-----\nnonsense\n-----END PUBLIC KEY-----\n");
  got = DownloadSignedProgramArchive(Url(), zip, announced, client.File("broken.pem"), 20000);
  EXPECT_EQ(got.refusal, "nieczytelny klucz aktualizacji");
  EXPECT_FALSE(fs::exists(zip));
  got = DownloadSignedProgramArchive(Url(), zip, unsigned_, client.File("no-key.pem"), 20000);
  EXPECT_TRUE(got.verified);
  EXPECT_TRUE(fs::exists(zip));
}

}  // namespace
}  // namespace zunar::update
