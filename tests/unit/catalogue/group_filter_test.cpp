#include "core/catalogue/group_filter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/source_data.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

constexpr const char* kKey = "klucz-grup";

// Products of four groups; "ZZ" sorts last in the GRUPA order, "FO" is two letters (padded to
// four in the index), the parent group "1" holds "FO" and "ABCD", the parent group "2" none.
class GroupFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CatalogueSource s;
    const std::pair<const char*, const char*> products[] = {
        {"000001", "FO"}, {"000002", "ABCD"}, {"000003", "FO"}, {"000004", "ZZ"}, {"000005", "ZZ"},
        {"000006", "FO"}, {"000007", "MM"},   {"000008", "ZZ"}};
    for (const auto& [numer, grupa] : products) {
      SourceProduct p;
      p.numer = numer;
      p.symbol = std::string("S") + numer;
      p.nazwa = std::string("Towar ") + numer;
      p.grupa = grupa;
      p.waluta = "PLN";
      p.jm = "szt";
      s.products.push_back(p);
    }
    s.groups = {{"FO", "Filtry oleju", "1"}, {"ABCD", "Amortyzatory", "1"}, {"ZZ", "Żarówki", ""}, {"MM", "Maty", ""}};
    s.parentGroups = {{"1", "Silnik"}, {"2", "Bez grup"}};
    s.updatetime = "2026-01-01 00:00:00";
    BuildCatalogue(s, Dir(), kKey);
  }

  std::filesystem::path Dir() const { return std::filesystem::path(dir.File("db")); }
  std::filesystem::path Db() const { return Dir() / "tervin.db3"; }
  bool FilterFilesExist() const {
    return std::filesystem::exists(Dir() / kFilterTable) || std::filesystem::exists(IndexPathOf(Dir() / kFilterTable));
  }

  // NUMER/GRUPA of the records of temp.baz in record order.
  std::vector<std::string> FilterRecords() {
    DbfDataset d("temp");
    d.SetFilePath(Dir());
    d.SetTableName(kFilterTable);
    d.SetKey(kKey);
    d.SetIndexName("");
    d.Open();
    std::vector<std::string> out;
    for (d.First(); !d.Eof(); d.Next()) out.push_back(d.FieldText("NUMER") + "/" + d.FieldText("GRUPA"));
    tags = d.IndexNames();
    return out;
  }

  testing::TempDir dir;
  std::atomic<bool> noCancel{false};
  std::vector<std::string> tags;
};

TEST_F(GroupFilterTest, CopiesTheRecordsOfOneGroupWithTheFiveTags) {
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, {"FO"}, noCancel), 3u);
  EXPECT_EQ(FilterRecords(), (std::vector<std::string>{"000001/  FO", "000003/  FO", "000006/  FO"}));
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<std::string>{"GRUPA", "NAZWA", "NUMER", "SYMBOL", "TECDOC"}));
}

TEST_F(GroupFilterTest, AGroupAtTheEndOfTheOrderIsCopiedCompletely) {
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, {"ZZ"}, noCancel), 3u);
  EXPECT_EQ(FilterRecords().size(), 3u);
}

TEST_F(GroupFilterTest, AParentGroupCopiesItsGroupsInOrder) {
  const std::vector<std::string> symbols = ParentGroupSymbols(Db(), "1");
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, symbols, noCancel), 4u);
  const auto records = FilterRecords();
  EXPECT_EQ(records.size(), 4u);
  EXPECT_TRUE(ParentGroupSymbols(Db(), "2").empty());
  EXPECT_TRUE(ParentGroupSymbols(Db(), "1' or '1'='1").empty());  // an id is a value, never SQL
}

TEST_F(GroupFilterTest, NothingCopiedOrCancelledLeavesNoFilterFiles) {
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, {"XX"}, noCancel), 0u);
  EXPECT_FALSE(FilterFilesExist());
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, {"FO"}, noCancel), 3u);
  std::atomic<bool> cancelled{true};
  EXPECT_EQ(BuildGroupFilterTable(Dir(), kKey, {"FO"}, cancelled), 0u);
  EXPECT_FALSE(FilterFilesExist());  // the old filter's files went too
}

TEST_F(GroupFilterTest, ListsAreSortedByName) {
  const auto parents = LoadParentGroups(Db());
  ASSERT_EQ(parents.size(), 2u);
  EXPECT_EQ(parents[0].name, "Bez grup");
  EXPECT_EQ(parents[1].key, "1");
  const auto groups = LoadGroups(Db());
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].name, "Amortyzatory");
  EXPECT_EQ(groups[0].key, "ABCD");
  EXPECT_EQ(groups[3].name, "Żarówki");
}

TEST(GroupFilterErrorsTest, AMissingOfferIsAnErrorAndLeavesNoFiles) {
  testing::TempDir dir;
  std::atomic<bool> cancel{false};
  EXPECT_ANY_THROW(BuildGroupFilterTable(dir.path(), "", {"FO"}, cancel));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()) / kFilterTable));
}

}  // namespace
}  // namespace zunar::catalogue
