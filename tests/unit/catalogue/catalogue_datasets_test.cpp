#include "core/catalogue/catalogue_datasets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_log.h"
#include "core/catalogue/offer_fields.h"
#include "core/catalogue/value_routines.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

class CatalogueDatasetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetCatalogueLogSink([this](const std::string& line) { log.push_back(line); });
  }
  void TearDown() override { SetCatalogueLogSink({}); }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  testing::TempDir dir;
  std::vector<std::string> log;
};

TEST_F(CatalogueDatasetsTest, OpensEveryTableWithTheAccountKeyAndLogs) {
  const CatalogueSource source = testing::BuildTestCatalogue(dir.File("db"), 300, XorKeyFromAccountText("tajny-ł"));
  CatalogueDatasets data(dir.path());
  data.SetAccountKey("tajny-ł");
  ASSERT_TRUE(data.OpenTables());
  EXPECT_FALSE(data.errorOPEN);
  EXPECT_TRUE(Logged("Otwarcie bazy danych :noferta.dbf CP:1250 LG:200"));
  EXPECT_TRUE(Logged("Otwarcie bazy danych :nzamie.dbf CP:1250 LG:200"));
  EXPECT_EQ(data.BAZA_OFERTA.IndexName(), "SYMBOL");
  EXPECT_EQ(data.BAZA_OFERTA.RecordCount(), 300u);
  EXPECT_TRUE(data.BAZA_ZAM_OUT.Active());

  // Every record reads back with its price and name; the grid order is by symbol.
  std::string previous;
  std::size_t rows = 0;
  for (DbfDataset& offer = data.BAZA_OFERTA; !offer.Eof(); offer.Next(), ++rows) {
    const SourceProduct& p = source.products[offer.RecNo() - 1];
    EXPECT_NEAR(offer.CalcNumber(kNetPriceField), p.cena, 0.005);
    const double gross = p.vat < 1 ? p.cena : p.cena * (1 + p.vat / 100.0);
    EXPECT_NEAR(offer.CalcNumber(kGrossPriceField), gross, 0.01);
    EXPECT_EQ(offer.CalcText(kNameUtfField), p.nazwa);
    EXPECT_EQ(offer.CalcText(kSymbolUtfField), p.symbol);
    EXPECT_LE(previous, std::string(offer.FieldRaw("SYMBOL")));
    previous = offer.FieldRaw("SYMBOL");
  }
  EXPECT_EQ(rows, 300u);

  // The look-up cursor and the warehouse and group tables.
  data.BAZA_OFERTA_TEMP.SetIndexName("NUMER");
  EXPECT_TRUE(data.BAZA_OFERTA_TEMP.SearchKey(source.products[41].numer, DbfDataset::SearchMode::kEqual));
  EXPECT_EQ(data.BAZA_OFERTA_TEMP.RecNo(), 42u);
  EXPECT_TRUE(data.BAZA_MG.SearchKey("PO", DbfDataset::SearchMode::kEqual));
  EXPECT_EQ(ToUtf(data.BAZA_MG.FieldText("NAZWA")), "Oddział Poznań");
  EXPECT_TRUE(data.BAZA_GRTOW.SearchKey("  FO", DbfDataset::SearchMode::kEqual));  // left-padded symbol
  EXPECT_EQ(ToUtf(data.BAZA_GRTOW.FieldText("NAZWA")), "Filtry oleju");

  data.CloseTables();
  EXPECT_TRUE(Logged("Zamykanie pliku :noferta.dbf"));
  EXPECT_TRUE(Logged("Zamknieta baza danych :noferta.dbf"));
}

TEST_F(CatalogueDatasetsTest, WithoutAnAccountKeyBothOfferViewsReadPlainFiles) {
  testing::BuildTestCatalogue(dir.File("db"), 50, "");
  CatalogueDatasets data(dir.path());
  ASSERT_TRUE(data.OpenTables());
  EXPECT_EQ(data.BAZA_OFERTA.Key(), "");
  EXPECT_EQ(data.BAZA_OFERTA_TEMP.Key(), "");
}

TEST_F(CatalogueDatasetsTest, MissingOrUnreadableTableSetsErrorOpen) {
  testing::BuildTestCatalogue(dir.File("db"), 50, "");
  std::filesystem::remove(dir.File("db/nzamie.dbf"));
  CatalogueDatasets data(dir.path());
  EXPECT_FALSE(data.OpenTables());
  EXPECT_TRUE(data.errorOPEN);
  EXPECT_TRUE(Logged("Brak pliku bazy danych :nzamie.dbf"));
  EXPECT_TRUE(data.BAZA_OFERTA.Active());  // the others still open

  CatalogueDatasets wrongKey(dir.path());
  wrongKey.SetAccountKey("not the key");
  EXPECT_FALSE(wrongKey.OpenTables());
  EXPECT_FALSE(wrongKey.BAZA_OFERTA.Active());
}

TEST_F(CatalogueDatasetsTest, UnknownFieldIsAClearError) {
  testing::BuildTestCatalogue(dir.File("db"), 5, "");
  CatalogueDatasets data(dir.path());
  ASSERT_TRUE(data.OpenTables());
  EXPECT_THROW(data.BAZA_OFERTA.FieldText("NIEMA"), CatalogueError);
  EXPECT_THROW(data.BAZA_OFERTA.SetIndexName("NIEMA"), CatalogueError);
}

TEST(OfferFields, GrossEqualsNetBelowOnePercent) {
  EXPECT_DOUBLE_EQ(GrossPrice(100, 0), 100);
  EXPECT_DOUBLE_EQ(GrossPrice(100, 0.5), 100);
  EXPECT_DOUBLE_EQ(GrossPrice(100, 23), 123);
}

TEST_F(CatalogueDatasetsTest, GroupFilterCopiesWholeGroupsIntoTempBaz) {
  const std::string key = "xyz";
  const CatalogueSource source = testing::BuildTestCatalogue(dir.File("db"), 400, key);
  CatalogueDatasets data(dir.path());
  data.SetAccountKey("xyz");
  ASSERT_TRUE(data.OpenTables());
  std::map<std::string, std::size_t> perGroup;
  for (const auto& p : source.products) ++perGroup[p.grupa];
  // The group that sorts last runs to the end of the GRUPA order; "K" is shorter than four.
  const std::string last = perGroup.rbegin()->first;
  ASSERT_TRUE(perGroup.count("K") || perGroup.count("FO"));

  RemoveFilterFiles(data.DbFolder());
  data.ShowFilterTable();
  ASSERT_TRUE(data.OfferShowsFilter());
  EXPECT_EQ(data.BAZA_OFERTA.IndexNames().size(), 5u);
  auto view = data.OpenOfferView("GRUPA");
  ASSERT_NE(view, nullptr);
  std::size_t copied = 0;
  for (const std::string& g : {last, std::string("FO")}) copied += CopyGroupRecords(*view, data.BAZA_OFERTA, g);
  EXPECT_EQ(copied, perGroup[last] + perGroup["FO"]);
  EXPECT_TRUE(Logged("Szukam grupy :'  FO'"));
  EXPECT_TRUE(Logged("Szukam grupy :OK"));
  EXPECT_EQ(CopyGroupRecords(*view, data.BAZA_OFERTA, "QQQ"), 0u);

  data.BAZA_OFERTA.SetExclusive(false);
  data.BAZA_OFERTA.SetIndexName("SYMBOL");
  data.BAZA_OFERTA.First();
  std::size_t rows = 0;
  for (; !data.BAZA_OFERTA.Eof(); data.BAZA_OFERTA.Next(), ++rows) {
    const std::string g = data.BAZA_OFERTA.FieldText("GRUPA");
    EXPECT_TRUE(g == spaceL(last, 4) || g == "  FO") << g;
    EXPECT_GT(data.BAZA_OFERTA.CalcNumber(kNetPriceField), 0);
  }
  EXPECT_EQ(rows, copied);
  // temp.baz is scrambled like the other tables.
  EXPECT_THROW(DbfTable(dir.File("db/temp.baz"), ""), CatalogueError);

  data.ShowCatalogueTable();
  EXPECT_FALSE(data.OfferShowsFilter());
  EXPECT_EQ(data.BAZA_OFERTA.IndexName(), "SYMBOL");
  EXPECT_EQ(data.BAZA_OFERTA.RecordCount(), 400u);
  RemoveFilterFiles(data.DbFolder());
  EXPECT_FALSE(std::filesystem::exists(dir.File("db/temp.baz")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("db/temp.mdx")));
}

TEST_F(CatalogueDatasetsTest, RowAccessAndRecordMovesKeepTheOrder) {
  testing::BuildTestCatalogue(dir.File("db"), 2000, "");
  CatalogueDatasets data(dir.path());
  ASSERT_TRUE(data.OpenTables());
  DbfDataset& offer = data.BAZA_OFERTA;
  offer.SetIndexName("NAZWA");
  std::vector<std::uint32_t> order;
  for (offer.First(); !offer.Eof(); offer.Next()) order.push_back(offer.RecNo());
  ASSERT_EQ(order.size(), 2000u);
  for (std::uint64_t row : {1999u, 0u, 1234u, 7u}) {
    ASSERT_TRUE(offer.MoveToRow(row));
    EXPECT_EQ(offer.RecNo(), order[row]);
    EXPECT_EQ(offer.RowNumber(), row);
  }
  ASSERT_TRUE(offer.GoToRecord(order[500]));
  offer.Next();
  EXPECT_EQ(offer.RecNo(), order[501]);
  // Switching the index keeps the record.
  offer.SetIndexName("NUMER");
  EXPECT_EQ(offer.RecNo(), order[501]);
  offer.Last();
  offer.Next();
  EXPECT_TRUE(offer.Eof());
  EXPECT_EQ(offer.FieldText("NUMER"), "002000");
}

}  // namespace
}  // namespace zunar::catalogue
