// The tree queries against the reference server: the group tree of a whole model ("%%%%%"), a
// group's products with stock, and an unreachable server that leaves the stored answers alone.
#include <gtest/gtest.h>

#include "core/app/dane.h"
#include "core/catalogue/sqlite_db.h"
#include "core/connection/tls_trust.h"
#include "core/vehicles/group_tree_calls.h"
#include "core/vehicles/group_tree_page.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

class TreeCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection::SetExtraCaFile(server.CaFile());
    dane = std::make_unique<app::TDane>(dir.path());
    dane->mglist = "KR,WA";
    settings.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    settings.dbfd_cl = "100001";  // the trees answer only a customer, named by HTTP Basic
    settings.dbfd_pp = "DEMO";
  }
  void TearDown() override { connection::SetExtraCaFile(std::nullopt); }

  testing::ServerProcess& server = testing::SharedServer();
  testing::TempDir dir;
  std::unique_ptr<app::TDane> dane;
  connection::TServerSettings settings;
};

TEST_F(TreeCallsTest, WholeModelTreeDownToALeafsProducts) {
  // A model with linked products, from the world's catalogue.
  catalogue::SqliteDatabase db(server.World() + "/catalogue/db/tervin.db3", catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare("SELECT m1, m2 FROM towmod LIMIT 1");
  ASSERT_TRUE(st.Step());
  const std::string mmt = st.Text(0) + st.Text(1) + "%%%%%";

  ASSERT_TRUE(vehicles::AsyncSqlCall_treemmt(settings, *dane, mmt));
  const auto elements = vehicles::TreeElements(dane->tree_info_obj);
  ASSERT_FALSE(elements.empty());
  // A leaf: an element that is no one's parent.
  std::string leaf;
  for (const auto& e : elements) {
    bool parent = false;
    for (const auto& c : elements) parent = parent || c.parid == e.katid;
    if (!parent && !e.parid.empty()) leaf = e.katid;
  }
  ASSERT_FALSE(leaf.empty());
  ASSERT_TRUE(vehicles::AsyncSqlCall_treemmtparts(settings, *dane, leaf, mmt));
  // A copy: the group tree's parts below replace the stored answer.
  const app::Json wynik = dane->treeparts_info_obj["wynik"];
  ASSERT_TRUE(wynik.is_array());
  ASSERT_FALSE(wynik.empty());
  EXPECT_TRUE(wynik[0]["sum"].is_number());

  // The group tree for no vehicle holds at least as many groups.
  const app::Json vehicleTree = dane->tree_info_obj;
  ASSERT_TRUE(vehicles::AsyncSqlCall_tree2(settings, *dane));
  EXPECT_GE(dane->tree_info_obj["wynik"].size(), vehicleTree["wynik"].size());
  ASSERT_TRUE(vehicles::AsyncSqlCall_treeparts2(settings, *dane, leaf));
  EXPECT_GE(dane->treeparts_info_obj["wynik"].size(), wynik.size());

  // Nothing reaches an unreachable server: the stored answers stay.
  const app::Json tree = dane->tree_info_obj, parts = dane->treeparts_info_obj;
  connection::TServerSettings down = settings;
  down.dbfd_addr = "127.0.0.1:1";
  EXPECT_FALSE(vehicles::AsyncSqlCall_treemmt(down, *dane, mmt));
  EXPECT_FALSE(vehicles::AsyncSqlCall_treeparts2(down, *dane, leaf));
  EXPECT_EQ(dane->tree_info_obj, tree);
  EXPECT_EQ(dane->treeparts_info_obj, parts);
  // Nor does a refused login change them.
  connection::TServerSettings wrong = settings;
  wrong.dbfd_pp = "ZLE";
  EXPECT_FALSE(vehicles::AsyncSqlCall_treemmt(wrong, *dane, mmt));
  EXPECT_FALSE(vehicles::AsyncSqlCall_treeparts2(wrong, *dane, leaf));
  EXPECT_EQ(dane->tree_info_obj, tree);
  EXPECT_EQ(dane->treeparts_info_obj, parts);
}

}  // namespace
}  // namespace zunar
