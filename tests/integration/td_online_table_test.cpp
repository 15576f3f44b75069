// The client's TecDoc tables fetched from the reference TecDoc service over loopback HTTP: a table,
// a 404, no answer at all, and values with blanks and slashes in the path. Then a failing service:
// error pages are no tables, and a user's cancel ends a request the service never answers.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include "core/app/culture.h"
#include "core/connection/http_cancel.h"
#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_text.h"
#include "integration/tecdoc_test_world.h"
#include "support/silent_socket.h"

namespace zunar::vehicles {
namespace {

class TdOnLineTableServerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    source_ = new zunar::catalogue::CatalogueSource(server::testing::SmallCatalogueSource());
    services_ = new server::testing::ServicesOnLoopback(*source_);
  }
  static void TearDownTestSuite() {
    delete services_;
    delete source_;
  }
  static std::string Base() { return "http://127.0.0.1:" + std::to_string(services_->Port()) + "/tecdoc/"; }

  static zunar::catalogue::CatalogueSource* source_;
  static server::testing::ServicesOnLoopback* services_;
};

zunar::catalogue::CatalogueSource* TdOnLineTableServerTest::source_ = nullptr;
server::testing::ServicesOnLoopback* TdOnLineTableServerTest::services_ = nullptr;

TEST_F(TdOnLineTableServerTest, MakesModelsAndTypesArrive) {
  app::SetCurrentCulture(0);
  TTDOnLineTable makes = TTDOnLineTable::Create(Base(), "/TD/mmt/osobowe/marki", "|");
  ASSERT_TRUE(makes.LastResult());
  ASSERT_GT(makes.RowCount(), 0u);
  const std::string make = makes.FieldAsString(0);
  EXPECT_FALSE(makes.FieldAsString(1).empty());
  TTDOnLineTable models = TTDOnLineTable::Create(Base(), "/TD/mmt/osobowe/modele/" + make, "|");
  ASSERT_GT(models.RowCount(), 0u);
  EXPECT_EQ(models.FieldAsString(2).size(), 6u);  // built from, YYYYMM
}

TEST_F(TdOnLineTableServerTest, NotFoundAndNoAnswerDiffer) {
  TTDOnLineTable unknown = TTDOnLineTable::Create(Base(), "/TD/mmt/osobowe/modele/999999", "|");
  EXPECT_FALSE(unknown.LastResult());
  EXPECT_TRUE(unknown.Eof());
  // Nobody listens on port 1: no answer at all is not a 404.
  TTDOnLineTable down = TTDOnLineTable::Create("http://127.0.0.1:1/tecdoc/", "/TD/mmt/osobowe/marki", "|");
  EXPECT_TRUE(down.LastResult());
  EXPECT_EQ(down.RowCount(), 0u);
}

TEST_F(TdOnLineTableServerTest, ArticleKeysWithBlanksAndSlashesReachTheService) {
  // "0 986 479 %03d" of supplier 10 and "AB/%03d" of supplier 161.
  for (const auto& [dlnr, artnr] : {std::pair<std::string, std::string>{"10", "0 986 479 000"}, {"161", "AB/003"}}) {
    TTDOnLineTable article = TTDOnLineTable::Create(Base(), "/TD/info/artID/" + TdArticleKey(dlnr, artnr), "|");
    ASSERT_EQ(article.RowCount(), 1u) << artnr;
    EXPECT_EQ(article.FieldAsString(0), artnr);
    EXPECT_EQ(article.FieldAsString(1), dlnr);
  }
  // A typed number is sent as typed: its ".." steps are not resolved on the way, and the service
  // takes them as a number it does not know.
  TTDOnLineTable climb = TTDOnLineTable::Create(Base(), "/TD/szukaj/NumerA/=/../../mmt/osobowe/marki", "|");
  EXPECT_TRUE(climb.LastResult());
  EXPECT_EQ(climb.RowCount(), 0u);
}

// A service that answers every request with one status, content type and body.
class FailingService {
 public:
  FailingService(int status, std::string type, std::string body) {
    server_.Get(".*", [status, type, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, type.c_str());
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~FailingService() {
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/tecdoc/"; }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST(TdOnLineTableFailingServiceTest, OnlyASuccessfulAnswerIsATable) {
  struct Case {
    int status;
    const char* type;
    const char* body;
    bool rows, lastResult, unavailable;
  };
  const Case cases[] = {
      {200, "text/plain", "12|FIAT|\r\n13|OPEL|\r\n", true, true, false},
      {500, "text/plain", "Internal error|\r\n", false, true, true},
      {503, "text/html", "<html><body>Proxy: the service is down</body></html>", false, true, true},
      {302, "text/html", "<a href='/login'>login</a>", false, true, true},
      {404, "text/plain", "not found|\r\n", false, false, false},
  };
  for (const Case& c : cases) {
    FailingService service(c.status, c.type, c.body);
    const TTDOnLineTable table = TTDOnLineTable::Create(service.Base(), "/TD/mmt/osobowe/marki", "|");
    EXPECT_EQ(table.RowCount() > 0, c.rows) << c.status;
    EXPECT_EQ(table.LastResult(), c.lastResult) << c.status;
    EXPECT_EQ(table.Unavailable(), c.unavailable) << c.status;
  }
  // No answer at all is a failed service too.
  const TTDOnLineTable down = TTDOnLineTable::Create("http://127.0.0.1:1/tecdoc/", "/TD/mmt/osobowe/marki", "|");
  EXPECT_TRUE(down.Unavailable());
  EXPECT_EQ(down.RowCount(), 0u);
}

TEST(TdOnLineTableFailingServiceTest, CancelEndsARequestThatGetsNoAnswer) {
  testing::SilentSocket silent;
  const std::string base = "http://127.0.0.1:" + std::to_string(silent.port()) + "/tecdoc/";
  auto flag = std::make_shared<std::atomic<bool>>(false);
  std::thread user([flag] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    flag->store(true);
  });
  TTDOnLineTable table;
  {
    const connection::TCancelScope scope(flag);
    // Without the cancel this would wait out the 150 s time-out; the test's own limit catches that.
    table = TTDOnLineTable::Create(base, "/TD/mmt/osobowe/marki", "|");
  }
  user.join();
  EXPECT_EQ(table.RowCount(), 0u);
  EXPECT_TRUE(table.Unavailable());
  EXPECT_EQ(connection::CurrentCancelFlag(), nullptr);  // the scope is gone with its block

  // A request made after the cancel does not even start.
  const connection::TCancelScope scope(flag);
  EXPECT_TRUE(TTDOnLineTable::Create(base, "/TD/mmt/osobowe/marki", "|").Unavailable());
}

}  // namespace
}  // namespace zunar::vehicles
