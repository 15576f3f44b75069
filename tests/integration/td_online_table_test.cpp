// The client's TecDoc tables fetched from the reference TecDoc service over loopback HTTP: a table,
// a 404, no answer at all, and values with blanks and slashes in the path.
#include <gtest/gtest.h>

#include "core/app/culture.h"
#include "core/vehicles/td_online_table.h"
#include "core/vehicles/td_text.h"
#include "integration/tecdoc_test_world.h"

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
  TTDOnLineTable models = TTDOnLineTable::Create(Base(), "/TD/mmt/osobowe/modele/" + TdPathValue(make), "|");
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
  // A typed number cannot climb out of the search path.
  TTDOnLineTable climb = TTDOnLineTable::Create(Base(), "/TD/szukaj/NumerA/=/" + TdPathValue("../../mmt/osobowe/marki"), "|");
  EXPECT_TRUE(climb.LastResult());
  EXPECT_EQ(climb.RowCount(), 0u);
}

}  // namespace
}  // namespace zunar::vehicles
