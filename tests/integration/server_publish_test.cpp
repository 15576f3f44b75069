// `zunar-server publish-catalogue` while the server runs: the catalogue a client downloads through
// the manifest and the server's answers name the same product under every product number.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "core/catalogue/dbf_table.h"
#include "core/catalogue/offer_row.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Unpacks a gzip file; false when it is not one.
bool Gunzip(const std::string& from, const std::string& to) {
  gzFile in = gzopen(from.c_str(), "rb");
  if (!in) return false;
  std::ofstream out(to, std::ios::binary);
  char buf[1 << 16];
  int n = 0;
  while ((n = gzread(in, buf, sizeof buf)) > 0) out.write(buf, n);
  return gzclose(in) == Z_OK && n == 0 && out.good();
}

class PublishCatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = folder_.File("world");
    std::string out;
    ASSERT_EQ(RunServerCommand("init '" + world_ + "' --demo --products 100 --seed 5", &out), 0) << out;
    server_ = std::make_unique<ServerProcess>(world_);
    client_ = std::make_unique<ServerClient>(server_->BaseUrl(), server_->CaFile());
    client_->SetBasicAuth("100001", "DEMO");  // the catalogue is the customers'
  }

  // The catalogue key the account answer hands to the client.
  std::string AccountKey() {
    HttpAnswer a = client_->Post("/ATH/", {{"klient", "100001"}, {"pass", ClientPasswordDigest("DEMO")}});
    EXPECT_EQ(a.status, 200) << a.body;
    return a.Json().value("xorstr", "");
  }

  // The offer as a client has it after downloading the files the manifest lists: number -> row.
  std::map<std::string, catalogue::OfferRow> DownloadedOffer() {
    HttpAnswer manifest = client_->Get("/UPL");
    EXPECT_EQ(manifest.status, 200);
    const std::string db = folder_.File("client-db/");
    fs::create_directories(db);
    const json files = manifest.Json()["files"];
    EXPECT_EQ(files.size(), 6u) << manifest.body;
    for (const json& file : files) {
      const std::string path = file["file"].get<std::string>().substr(6);  // the client drops "files/"
      HttpAnswer body = client_->Get("/" + path);
      EXPECT_EQ(body.status, 200) << path;
      const std::string gz = db + fs::path(path).filename().string();
      std::ofstream(gz, std::ios::binary) << body.body;
      EXPECT_TRUE(Gunzip(gz, gz.substr(0, gz.size() - 3))) << path;
    }
    catalogue::DbfTable table(db + "noferta.dbf", AccountKey());
    catalogue::OfferRecordDecoder decoder(table);
    std::map<std::string, catalogue::OfferRow> rows;
    for (std::uint32_t r = 1; r <= table.RecordCount(); ++r) {
      catalogue::OfferRow row = decoder.Decode(r, table.ReadRecord(r));
      rows[row.NUMER] = row;
    }
    return rows;
  }

  json ProductInfo(const std::string& numer) {
    HttpAnswer a = client_->Post(
        "/DOS2/", {{"klient", "100001"}, {"pass", "DEMO"}, {"langid", "PL"}, {"sessionId", ""}, {"uni", numer}});
    EXPECT_EQ(a.status, 200) << a.body;
    return a.Json()["getProductsInfoResponse"]["productInfoList"]["productInfo"];
  }

  TempDir folder_;
  std::string world_;
  std::unique_ptr<ServerProcess> server_;
  std::unique_ptr<ServerClient> client_;
};

TEST_F(PublishCatalogueTest, TheServerAnswersForTheProductsOfTheCatalogueItPublishes) {
  const json before = ProductInfo("000001");
  ASSERT_TRUE(before.contains("id"));
  EXPECT_TRUE(ProductInfo("000150").empty());  // beyond the first world's offer

  std::string out;
  ASSERT_EQ(RunServerCommand("publish-catalogue '" + world_ + "' --products 150 --seed 6", &out), 0) << out;
  const auto offer = DownloadedOffer();
  ASSERT_EQ(offer.size(), 150u);
  // The new catalogue names other products than the first world did: the answers must follow it.
  ASSERT_NE(offer.at("000001").SYMBOLUTF, before["symbol"].get<std::string>());

  int described = 0;
  for (const auto& [numer, row] : offer) {
    const json info = ProductInfo(numer);
    ASSERT_TRUE(info.contains("id")) << numer << " is unknown to the server";
    EXPECT_EQ(info["id"], numer);
    EXPECT_EQ(info["symbol"], row.SYMBOLUTF) << numer;
    EXPECT_EQ(info["name"], row.NAZWAUTF) << numer;
    EXPECT_EQ(info["currency"], "PLN");
    EXPECT_NEAR(info["priceCatExclTax"].get<double>(), row.k_netto, 0.005) << numer;
    EXPECT_FALSE(info["stockInfoList"]["stockInfo"].empty()) << numer;
    ++described;
  }
  EXPECT_EQ(described, 150);

  // The description service, which a running server reads from its own file, follows as well.
  for (const auto& [numer, row] : offer) {
    if (!row.OTOW) continue;
    HttpAnswer opis = client_->Get("/OTOW/" + numer);
    ASSERT_EQ(opis.status, 200) << numer;
    EXPECT_NE(opis.Json().value("opis", "").find("Symbol: " + row.SYMBOLUTF), std::string::npos) << opis.body;
    break;
  }
}

TEST_F(PublishCatalogueTest, ASmallerCatalogueLeavesNoProductBehind) {
  std::string out;
  ASSERT_EQ(RunServerCommand("publish-catalogue '" + world_ + "' --products 40 --seed 8", &out), 0) << out;
  EXPECT_EQ(DownloadedOffer().size(), 40u);
  EXPECT_TRUE(ProductInfo("000040").contains("id"));
  // A number the catalogue no longer has is no product on the server either.
  const json gone = ProductInfo("000041");
  EXPECT_TRUE(gone.empty()) << gone.dump();
  HttpAnswer replacements =
      client_->Post("/DOZ/", {{"klient", "100001"}, {"pass", "DEMO"}, {"uni", "000041"}});
  EXPECT_EQ(replacements.Json()["DOZ"], false);
}

}  // namespace
}  // namespace zunar::testing
