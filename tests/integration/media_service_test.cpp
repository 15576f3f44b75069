// Photos, descriptions and the TecDoc picture and document server over loopback HTTP: the JSON
// lists, real JPEG and PDF files, and the photo credentials.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "integration/tecdoc_test_world.h"
#include "server/tecdoc/tecdoc_keys.h"

namespace zunar::server {
namespace {

bool IsJpeg(const std::string& body) {
  return body.size() > 1000 && body.compare(0, 3, "\xFF\xD8\xFF") == 0 && body.compare(body.size() - 2, 2, "\xFF\xD9") == 0;
}

// A well-formed PDF: header, every xref entry at its object, startxref at the xref table.
void ExpectPdf(const std::string& pdf) {
  ASSERT_EQ(pdf.rfind("%PDF-1.4", 0), 0u);
  ASSERT_NE(pdf.find("%%EOF"), std::string::npos);
  std::size_t startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  std::size_t countAt = xref + 7;  // after "xref\n0 "
  int count = std::stoi(pdf.substr(countAt));
  std::size_t firstEntry = pdf.find('\n', countAt) + 1;
  ASSERT_GT(count, 4);
  for (int object = 1; object < count; ++object) {
    std::size_t offset = std::stoul(pdf.substr(firstEntry + 20 * object, 10));
    std::string expected = std::to_string(object) + " 0 obj";
    EXPECT_EQ(pdf.compare(offset, expected.size(), expected), 0) << object;
  }
}

class MediaServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = new zunar::catalogue::CatalogueSource(testing::SmallCatalogueSource());
    services_ = new testing::ServicesOnLoopback(*source_);
  }
  static void TearDownTestSuite() {
    delete services_;
    delete source_;
  }

  httplib::Result Get(const std::string& path, const char* user = nullptr, const char* pass = nullptr) {
    auto client = services_->Client();
    if (user) client->set_basic_auth(user, pass);
    return client->Get(path.c_str());
  }
  httplib::Result Authorised(const std::string& path) {
    return Get(path, testing::ServicesOnLoopback::kUser, testing::ServicesOnLoopback::kPass);
  }

  static zunar::catalogue::CatalogueSource* source_;
  static testing::ServicesOnLoopback* services_;
};

zunar::catalogue::CatalogueSource* MediaServiceTest::source_ = nullptr;
testing::ServicesOnLoopback* MediaServiceTest::services_ = nullptr;

TEST_F(MediaServiceTest, PhotoListsFollowThePhotoMarkAndLeadToJpegs) {
  int withPhotos = 0;
  for (const auto& product : source_->products) {
    auto answer = Get("/FOTKA/" + product.numer);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    auto json = nlohmann::json::parse(answer->body);
    const auto& images = json.at("img");
    ASSERT_TRUE(images.is_array());
    if (!product.photo) {
      EXPECT_TRUE(images.empty()) << product.numer;
      continue;
    }
    ASSERT_GE(images.size(), 1u);
    ASSERT_LE(images.size(), 3u);
    if (++withPhotos > 12) continue;  // fetching a dozen products' photos is enough
    for (std::size_t n = 0; n < images.size(); ++n) {
      std::string nazwa = images[n].at("nazwa");
      EXPECT_EQ(nazwa, "foto/" + product.numer + "/" + std::to_string(n + 1) + ".jpg");
      auto photo = Authorised("/" + nazwa);  // photo_www is the listener's ADDR:PORT
      ASSERT_TRUE(photo);
      EXPECT_EQ(photo->status, 200);
      EXPECT_EQ(photo->get_header_value("Content-Type"), "image/jpeg");
      EXPECT_TRUE(IsJpeg(photo->body));
    }
    auto beyond = Authorised("/foto/" + product.numer + "/" + std::to_string(images.size() + 1) + ".jpg");
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 404);
    auto page = Authorised("/foto/" + product.numer + "/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("<img src=\"1.jpg\""), std::string::npos);
  }
  EXPECT_GT(withPhotos, 100);
  auto unknown = Get("/FOTKA/999999");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
  EXPECT_TRUE(nlohmann::json::parse(unknown->body).contains("komunikat"));
}

TEST_F(MediaServiceTest, PhotoServiceChecksUserAndPassword) {
  struct Case {
    const char* user;
    const char* pass;
    int status;
  };
  const Case cases[] = {
      {nullptr, nullptr, 401},
      {"foto", "wrong", 401},
      {"other", testing::ServicesOnLoopback::kPass, 401},
      {"foto", "Tajne-Has", 401},  // a prefix of the password
      {testing::ServicesOnLoopback::kUser, testing::ServicesOnLoopback::kPass, 200},
  };
  for (const Case& c : cases) {
    for (const std::string& path : {std::string("/foto/000101/1.jpg"), std::string("/foto/000101/")}) {
      auto answer = Get(path, c.user, c.pass);
      ASSERT_TRUE(answer);
      EXPECT_EQ(answer->status, c.status) << path << " " << (c.user ? c.user : "-");
      if (c.status == 401) {
        EXPECT_NE(answer->get_header_value("WWW-Authenticate").find("Basic"), std::string::npos);
      }
    }
  }
  // A malformed header is refused, not fatal.
  auto client = services_->Client();
  for (const char* header : {"Basic", "Basic !!!!", "Basic Zm9v", "Bearer abc", ""}) {
    auto answer = client->Get("/foto/000101/1.jpg", {{"Authorization", header}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401) << header;
  }
}

TEST_F(MediaServiceTest, DescriptionsFollowTheDescriptionMark) {
  for (const auto& product : source_->products) {
    auto answer = Get("/OTOW/" + product.numer);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    // The wire form is pure ASCII: Polish letters travel as \u escapes.
    for (unsigned char ch : answer->body) ASSERT_LT(ch, 0x80);
    std::string opis = nlohmann::json::parse(answer->body).at("opis");
    if (product.otow) {
      EXPECT_EQ(opis.rfind(product.nazwa, 0), 0u) << "a description starts with the product name";
      EXPECT_NE(opis.find(product.symbol), std::string::npos);
    } else {
      EXPECT_TRUE(opis.empty());
    }
  }
  auto unknown = Get("/OTOW/ABCDEF");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_F(MediaServiceTest, TecdocPicturesAndDocumentsOfTheFotkiTables) {
  int pictures = 0, documents = 0, withBlank = 0;
  for (const auto& product : source_->products) {
    if (product.tecnum.empty() || product.tecidd == "XYZ") continue;
    std::string artnr = product.tecnum, escaped;
    for (char ch : artnr) escaped += ch == '/' ? std::string("\\\\") : ch == ' ' ? std::string("%20") : std::string(1, ch);
    auto table = Get("/tecdoc/PL/TD/info/fotki/" + product.tecidd + "/%22" + escaped + "%22");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->status, 200);
    std::size_t start = 0;
    for (std::size_t end; (end = table->body.find("\r\n", start)) != std::string::npos; start = end + 2) {
      std::string line = table->body.substr(start, end - start);
      std::string file = line.substr(0, line.find('|'));
      std::string type = line.substr(file.size() + 1, line.find('|', file.size() + 1) - file.size() - 1);
      bool picture = type == "1" || type == "3";
      std::string address = std::string("/tdfoto/") + tecdoc::MediaFolder(type, product.tecidd) + "/" + file +
                            (picture ? ".jpg" : ".pdf");
      std::string sent;
      for (char ch : address) sent += ch == ' ' ? std::string("%20") : std::string(1, ch);
      if (file.find(' ') != std::string::npos) ++withBlank;
      auto answer = Authorised(sent);
      ASSERT_TRUE(answer);
      ASSERT_EQ(answer->status, 200) << sent;
      if (picture) {
        EXPECT_TRUE(IsJpeg(answer->body)) << sent;
        ++pictures;
      } else {
        EXPECT_EQ(answer->get_header_value("Content-Type"), "application/pdf");
        ExpectPdf(answer->body);
        ++documents;
      }
      auto wrongKind = Authorised(sent.substr(0, sent.size() - 4) + (picture ? ".pdf" : ".jpg"));
      ASSERT_TRUE(wrongKind);
      EXPECT_EQ(wrongKind->status, 404);
      auto anonymous = Get(sent);
      ASSERT_TRUE(anonymous);
      EXPECT_EQ(anonymous->status, 401);
    }
  }
  EXPECT_GT(pictures, 50);
  EXPECT_GT(documents, 10);
  EXPECT_GT(withBlank, 0) << "some file names carry blanks (sent as %20)";
  for (const char* path : {"/tdfoto/", "/tdfoto/jpg0010/", "/tdfoto/jpg0010/none.jpg", "/tdfoto/../media/media.db3",
                           "/tdfoto/jpg0010/..%2F..%2Fmedia.db3"}) {
    auto answer = Authorised(path);
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->status, 200) << path;
  }
}

}  // namespace
}  // namespace zunar::server
