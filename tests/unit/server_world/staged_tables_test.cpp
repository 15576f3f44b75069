// Staged tables: rebuilt beside the live ones, swapped in with their indexes, and no trace left of
// a swap or of a run that ended early.
#include <gtest/gtest.h>

#include "server/world/staged_tables.h"
#include "support/temp_dir.h"

namespace zunar::server {
namespace {

class StagedTablesTest : public ::testing::Test {
 protected:
  StagedTablesTest() : db_(folder_.File("world.db3"), SqliteDb::Mode::kShared) {
    db_.Exec(
        "CREATE TABLE products(numer TEXT PRIMARY KEY, grupa TEXT NOT NULL, cena REAL NOT NULL);"
        "CREATE INDEX products_grupa ON products(grupa);"
        "CREATE TABLE stock(numer TEXT NOT NULL, mg TEXT NOT NULL, ilosc REAL NOT NULL, PRIMARY KEY(numer, mg))"
        " WITHOUT ROWID;");
    SqliteTransaction tx(db_);
    SqliteStatement p(db_, "INSERT INTO products VALUES(?, 'G', 1.0)");
    SqliteStatement s(db_, "INSERT INTO stock VALUES(?, ?, 5)");
    for (int i = 0; i < 2500; ++i) {
      const std::string numer = std::to_string(100000 + i);
      p.Bind(1, numer);
      p.Run();
      for (const char* mg : {"KR", "WA"}) {
        s.Bind(1, numer).Bind(2, mg);
        s.Run();
      }
    }
    tx.Commit();
  }

  std::string Names() {
    std::string names;
    SqliteStatement st(db_, "SELECT name FROM sqlite_master WHERE sql NOT NULL ORDER BY name");
    while (st.Step()) names += st.Text(0) + " ";
    return names;
  }

  zunar::testing::TempDir folder_;
  SqliteDb db_;
};

TEST_F(StagedTablesTest, ACopyWithChangesIsSwappedInWithItsIndexesTwiceOver) {
  for (int round = 1; round <= 2; ++round) {
    StagedTables staged(db_, {"products", "stock"});
    staged.CopyLive("products");
    staged.CopyLive("stock");
    SqliteStatement price(db_, "UPDATE products_next SET cena = cena + 1 WHERE numer = '100007'");
    price.Run();
    SqliteStatement more(db_, "INSERT OR REPLACE INTO stock_next VALUES('100007', 'PO', 1)");
    more.Run();
    // Readers see the live tables until the swap.
    EXPECT_EQ(db_.QueryText("SELECT cena FROM products WHERE numer = '100007'"), std::to_string(round) + ".0");
    staged.Swap();
    EXPECT_EQ(db_.QueryText("SELECT cena FROM products WHERE numer = '100007'"), std::to_string(round + 1) + ".0");
    EXPECT_EQ(db_.QueryInt("SELECT count(*) FROM products"), 2500);
    EXPECT_EQ(db_.QueryInt("SELECT count(*) FROM stock"), 5001);
  }
  // The index alternates its name; nothing staged or replaced stays.
  EXPECT_EQ(Names(), "products products_grupa stock ");
  EXPECT_EQ(db_.QueryText("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'products' AND sql NOT NULL"),
            "products_grupa");
}

TEST_F(StagedTablesTest, StagedRowsNotSwappedInAreDroppedAndLeftoversClearedNextTime) {
  {
    StagedTables staged(db_, {"products"});
    staged.CopyLive("products");
  }
  EXPECT_EQ(Names(), "products products_grupa stock ");
  // A run that died after its swap leaves the replaced table; one that died before, the staged one.
  db_.Exec("CREATE TABLE products_old(numer TEXT PRIMARY KEY); INSERT INTO products_old VALUES('1');"
           "CREATE TABLE products_next(numer TEXT PRIMARY KEY);");
  {
    StagedTables staged(db_, {"products"});
    staged.Swap();
  }
  EXPECT_EQ(db_.QueryInt("SELECT count(*) FROM products"), 0);  // the swap put the (empty) staged table in
  EXPECT_EQ(Names(), "products products_grupa_2 stock ");
}

}  // namespace
}  // namespace zunar::server
