#include "core/product/catalogue_lookups.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/catalogue/price_cipher.h"
#include "core/catalogue/value_routines.h"
#include "core/product/panel_page.h"
#include "support/temp_dir.h"
#include "unit/offer/offer_test_catalogue.h"

namespace zunar::product {
namespace {

void WriteVehicleLinks(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "create table towmod (towar text, m1 text, m2 text, m3 text);"
                         "insert into towmod values ('000123', '1', '2', '3'), ('000123', '1', '2', '4');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

TEST(CatalogueLookups, ReadsTheRealTables) {
  testing::TempDir dir;
  testing::WriteWarehouseTable(dir.path(), {{"02", "Filia Kraków"}, {"01", "Magazyn Główny"}});
  testing::WriteGroupTable(dir.path(), {{"AMO", "Amortyzatory"}, {"ŁOŻ", "Łożyska"}});
  testing::WriteSymbolTable(dir.path(), {{"000200", "FEBI", "F-1"},
                                         {"000123", "BOSCH", "0 986 452 041"},
                                         {"000123", "MANN", "W 712/75"},
                                         {"000124", "X", "OTHER"}});
  WriteVehicleLinks(dir.File("tervin.db3"));
  TCatalogueLookups lookups(dir.path(), testing::kTestTableKey);

  EXPECT_EQ(catalogue::ToUtf(lookups.WarehouseName("01").value_or("?")), "Magazyn Główny");
  EXPECT_EQ(catalogue::ToUtf(lookups.WarehouseName("02").value_or("?")), "Filia Kraków");
  EXPECT_FALSE(lookups.WarehouseName("03"));
  EXPECT_FALSE(lookups.WarehouseName(""));
  EXPECT_EQ(catalogue::ToUtf(lookups.GroupName("AMO").value_or("?")), "Amortyzatory");
  EXPECT_EQ(catalogue::ToUtf(lookups.GroupName(catalogue::Toansi("ŁOŻ")).value_or("?")), "Łożyska");
  EXPECT_FALSE(lookups.GroupName("AM"));  // exact: a prefix is no group

  const auto symbols = lookups.OriginalSymbols("000123");
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0].id, "BOSCH");
  EXPECT_EQ(symbols[1].id, "MANN");
  EXPECT_TRUE(lookups.OriginalSymbols("000999").empty());

  EXPECT_EQ(lookups.VehicleLinkCount("000123"), 2);
  EXPECT_EQ(lookups.VehicleLinkCount("000124"), 0);
  EXPECT_EQ(lookups.VehicleLinkCount("x' or '1'='1"), 0);  // quoted, not part of the statement

  // The panel shows the further symbols deciphered.
  catalogue::OfferRow row;
  row.NUMER = "000123";
  TPanelAccount account;
  account.termDispSymbA = true;
  const TProductInfo info;
  const auto page = BuildFilledPanel(row, &info, account, lookups, true, 1, views::ColorRoles());
  const auto& body = page.page.fbody;
  EXPECT_NE(std::find(body.begin(), body.end(), "0 986 452 041 [ BOSCH ]"), body.end());
  EXPECT_NE(std::find(body.begin(), body.end(), "W 712/75 [ MANN ]"), body.end());
  EXPECT_TRUE(page.buttons.vehicleLinks);
}

TEST(CatalogueLookups, MissingFilesFindNothing) {
  testing::TempDir dir;
  dir.Write("nmg.dbf", "not a table");
  TCatalogueLookups lookups(dir.path(), testing::kTestTableKey);
  EXPECT_FALSE(lookups.WarehouseName("01"));
  EXPECT_FALSE(lookups.GroupName("AMO"));
  EXPECT_TRUE(lookups.OriginalSymbols("000123").empty());
  EXPECT_FALSE(lookups.VehicleLinkCount("000123"));
}

}  // namespace
}  // namespace zunar::product
