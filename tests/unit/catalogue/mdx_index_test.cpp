#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>
#include <set>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/catalogue_verify.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/key_expression.h"
#include "core/catalogue/mdx_cursor.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

// Record numbers of `values` in key order: raw bytes, equal keys by record number.
std::vector<std::uint32_t> ExpectedOrder(const std::vector<std::string>& values, int width) {
  std::vector<std::uint32_t> order(values.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i + 1);
  auto padded = [&](std::uint32_t r) {
    std::string v = values[r - 1].substr(0, width);
    return v + std::string(width - v.size(), ' ');
  };
  std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return padded(a) < padded(b); });
  return order;
}

std::vector<std::string> RandomValues(std::size_t n, int distinct, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> v;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = static_cast<int>(rng() % distinct);
    std::string s = "K" + std::to_string(k * 7919 % 100003);
    if (k % 5 == 0) s = "\xA3" + s;  // a byte above 127 sorts after ASCII
    if (k % 7 == 0) s = " " + s;
    v.push_back(s);
  }
  return v;
}

std::vector<std::uint32_t> Walk(TagCursor& c, bool forward) {
  std::vector<std::uint32_t> out;
  for (bool ok = forward ? c.First() : c.Last(); ok; ok = forward ? c.Next() : c.Prior()) out.push_back(c.Recno());
  return out;
}

struct TagShape {
  std::size_t records;
  int distinct;
  int width;  // 100: nine keys to a block, so trees get deep quickly
};

class BuiltTag : public ::testing::TestWithParam<TagShape> {};

TEST_P(BuiltTag, WalksBothWaysInKeyOrderAndReachesEveryRow) {
  const TagShape shape = GetParam();
  testing::TempDir dir;
  const auto values = RandomValues(shape.records, shape.distinct, 42);
  testing::WriteTextTable(dir.File("t.dbf"), values, shape.width, "k3y");
  RebuildIndex(dir.File("t.dbf"), "k3y", {{"NAZWA", "nazwa"}});
  MdxFile mdx(dir.File("t.mdx"), false);
  TagCursor c(mdx, 0);
  const auto expected = ExpectedOrder(values, shape.width);
  EXPECT_EQ(Walk(c, true), expected);
  auto backward = Walk(c, false);
  std::reverse(backward.begin(), backward.end());
  EXPECT_EQ(backward, expected);
  ASSERT_EQ(c.Count(), shape.records);
  for (std::size_t n : {std::size_t{0}, shape.records / 3, shape.records / 2, shape.records - 1}) {
    if (shape.records == 0) break;
    ASSERT_TRUE(c.MoveTo(n));
    EXPECT_EQ(c.Recno(), expected[n]);
    EXPECT_EQ(c.Position(), n);
    if (n + 1 < shape.records) {
      ASSERT_TRUE(c.Next());
      EXPECT_EQ(c.Recno(), expected[n + 1]);
    }
  }
  EXPECT_FALSE(c.MoveTo(shape.records));
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltTag,
                         ::testing::Values(TagShape{1, 1, 10}, TagShape{500, 500, 10}, TagShape{3000, 13, 100},
                                           TagShape{20000, 20000, 4}, TagShape{5000, 2, 100}));

TEST(EmptyTag, HasNoKeys) {
  testing::TempDir dir;
  testing::WriteTextTable(dir.File("t.dbf"), {}, 10);
  RebuildIndex(dir.File("t.dbf"), "", {{"NAZWA", "nazwa"}});
  MdxFile mdx(dir.File("t.mdx"), false);
  TagCursor c(mdx, 0);
  EXPECT_FALSE(c.First());
  EXPECT_FALSE(c.Last());
  EXPECT_FALSE(c.Seek("A", false));
  EXPECT_EQ(c.Count(), 0u);
}

// The index file without its two dates (file header), which change at midnight.
std::string IndexBytes(const std::string& path) {
  std::string bytes = testing::ReadFileBytes(path);
  if (bytes.size() >= 48) {
    for (std::size_t at : {1, 2, 3, 44, 45, 46}) bytes[at] = 0;
  }
  return bytes;
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

struct BudgetCase {
  const char* name;
  std::function<void(const testing::TempDir&)> write;  // writes t.dbf (or the catalogue) into the folder
  std::string table;
  std::string key;
  std::vector<TagDefinition> tags;
  std::vector<std::size_t> budgets;  // bytes of keys in memory
};

// Whatever the budget (several groups of tags, a tag sorted in runs on disk and merged, down to a
// record a run), the index file is the one built all in memory, and no scratch file is left.
TEST(IndexBudget, SmallBudgetsWriteTheSameIndexFile) {
  const std::vector<BudgetCase> cases = {
      // 3000 products: NAZWA takes 456 kB with its sorting, TECDOC 243 kB, SYMBOL 231 kB.
      {"generated catalogue", [](const testing::TempDir& d) { testing::BuildTestCatalogue(d.path(), 3000, "k3y", 5); },
       kOfferTable, "k3y", OfferTableLayout().tags, {700000, 400000, 1000, 1}},
      // 1.24 MB a tag.
      {"many equal keys", [](const testing::TempDir& d) { testing::WriteTextTable(d.File("t.dbf"), RandomValues(20000, 3, 8), 10); },
       "t.dbf", "", {{"NAZWA", "nazwa"}, {"REV", "'#'+nazwa"}}, {1300000, 200000, 4096}},
      {"one record", [](const testing::TempDir& d) { testing::WriteTextTable(d.File("t.dbf"), {"A"}, 10); },
       "t.dbf", "", {{"NAZWA", "nazwa"}}, {1}},
      {"empty table", [](const testing::TempDir& d) { testing::WriteTextTable(d.File("t.dbf"), {}, 10); },
       "t.dbf", "", {{"NAZWA", "nazwa"}}, {1}},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    c.write(dir);
    const std::string table = dir.File(c.table);
    const std::string index = IndexPathOf(table).string();
    RebuildIndex(table, c.key, c.tags);
    const std::string inMemory = IndexBytes(index);
    const std::set<std::string> files = FolderEntries(dir.path());
    for (std::size_t budget : c.budgets) {
      SCOPED_TRACE("budget " + std::to_string(budget));
      RebuildIndex(table, c.key, c.tags, {budget, {}});
      EXPECT_TRUE(IndexBytes(index) == inMemory);
      EXPECT_EQ(FolderEntries(dir.path()), files);
    }
    if (c.table == kOfferTable) {
      const VerifyReport report = VerifyCatalogue(dir.path(), c.key);
      EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
    }
  }
}

TEST(IndexBudget, AScratchFileThatCannotBeMadeLeavesNothingBehind) {
  testing::TempDir dir;
  testing::WriteTextTable(dir.File("t.dbf"), RandomValues(3000, 3000, 4), 20);
  const std::set<std::string> before = FolderEntries(dir.path());
  try {
    RebuildIndex(dir.File("t.dbf"), "", {{"NAZWA", "nazwa"}}, {1000, dir.File("missing")});
    ADD_FAILURE() << "no error";
  } catch (const CatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos) << e.what();
  }
  EXPECT_EQ(FolderEntries(dir.path()), before);
  // The table itself is unharmed and indexes as before.
  RebuildIndex(dir.File("t.dbf"), "", {{"NAZWA", "nazwa"}}, {1000, {}});
  MdxFile mdx(dir.File("t.mdx"), false);
  TagCursor c(mdx, 0);
  EXPECT_EQ(Walk(c, true), ExpectedOrder(RandomValues(3000, 3000, 4), 20));
}

TEST(Seek, EqualAndGreaterOrEqualOnShorterKeys) {
  testing::TempDir dir;
  const std::vector<std::string> values = {"ABC", "ABD", "B", "ABC", "  X", "ZZ"};
  testing::WriteTextTable(dir.File("t.dbf"), values, 5);
  RebuildIndex(dir.File("t.dbf"), "", {{"NAZWA", "nazwa"}});
  MdxFile mdx(dir.File("t.mdx"), false);
  TagCursor c(mdx, 0);
  struct Case {
    std::string key;
    bool exact;
    bool found;
    std::uint32_t recno;  // where the cursor stands (0: past the end)
  };
  const std::vector<Case> cases = {
      {"ABC", true, true, 1},    {"AB", true, false, 1},  {"AB", false, true, 1},  {"ABD", true, true, 2},
      {"ABE", true, false, 3},   {"ABE", false, true, 3}, {"  X", true, true, 5},  {"A", false, true, 1},
      {"ZZ   ", true, true, 6},  {"ZZ", true, true, 6},   {"ZZZ", false, false, 0}, {"ABC  x", true, true, 1},
      {"", false, true, 5},      {"B", true, true, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("key '" + k.key + "'");
    EXPECT_EQ(c.Seek(k.key, k.exact), k.found);
    EXPECT_EQ(c.Valid() ? c.Recno() : 0u, k.recno);
  }
}

TEST(Insert, AppendedKeysKeepTheOrderThroughSplits) {
  testing::TempDir dir;
  const std::string path = dir.File("t.dbf");
  const auto values = RandomValues(4000, 300, 9);
  // Half the records are indexed in bulk, the other half appended one by one.
  testing::WriteTextTable(path, std::vector<std::string>(values.begin(), values.begin() + 2000), 99, "k");
  RebuildIndex(path, "k", {{"NAZWA", "nazwa"}, {"REV", "'#'+nazwa"}});
  {
    DbfDataset ds;
    ds.SetFilePath(dir.path());
    ds.SetTableName("t.dbf");
    ds.SetKey("k");
    ds.SetReadOnly(false);
    ds.SetIndexName("NAZWA");
    ds.Open();
    for (std::size_t i = 2000; i < values.size(); ++i) {
      std::string r = ds.Table().BlankRecord();
      field_value::SetText(r, ds.Table().Field("NAZWA"), values[i]);
      ds.AppendRecord(r);
      EXPECT_EQ(ds.RecNo(), i + 1);
    }
    ds.Close();
  }
  MdxFile mdx(dir.File("t.mdx"), false);
  const auto expected = ExpectedOrder(values, 99);
  for (int t = 0; t < 2; ++t) {
    TagCursor c(mdx, t);
    EXPECT_EQ(Walk(c, true), expected);
    auto backward = Walk(c, false);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    ASSERT_TRUE(c.MoveTo(3999));
    EXPECT_EQ(c.Recno(), expected.back());
  }
}

TEST(Insert, IntoAnEmptyTagGrowsATree) {
  testing::TempDir dir;
  const std::string path = dir.File("t.dbf");
  testing::WriteTextTable(path, {}, 30);
  RebuildIndex(path, "", {{"NAZWA", "nazwa"}});
  DbfDataset ds;
  ds.SetFilePath(dir.path());
  ds.SetTableName("t.dbf");
  ds.SetReadOnly(false);
  ds.SetIndexName("NAZWA");
  ds.Open();
  std::vector<std::string> values;
  for (int i = 0; i < 3000; ++i) values.push_back("V" + std::to_string((i * 37) % 1000));
  for (const auto& v : values) {
    std::string r = ds.Table().BlankRecord();
    field_value::SetText(r, ds.Table().Field("NAZWA"), v);
    ds.AppendRecord(r);
  }
  const auto expected = ExpectedOrder(values, 30);
  std::vector<std::uint32_t> walked;
  for (ds.First(); !ds.Eof(); ds.Next()) walked.push_back(ds.RecNo());
  EXPECT_EQ(walked, expected);
  ASSERT_TRUE(ds.SearchKey("V5", DbfDataset::SearchMode::kGreaterEqual));
  EXPECT_EQ(ds.FieldText("NAZWA"), "V5");
}

TEST(KeyExpression, ParsesTheCatalogueExpressions) {
  const std::vector<DbfField> fields = {{"TECIDD", 'C', 3, 0, 1}, {"TECNUM", 'C', 5, 0, 4}, {"ID1", 'C', 6, 0, 9},
                                        {"VAT", 'N', 4, 0, 15}};
  const std::string record = " 30 AB12 000123  23";
  EXPECT_EQ(KeyExpression("tecidd+'_'+tecnum", fields).Evaluate(record), "30 _AB12 ");
  EXPECT_EQ(KeyExpression("'$'+ID1", fields).Evaluate(record), "$000123");
  EXPECT_EQ(KeyExpression(" TecIdd + \"-\" ", fields).Evaluate(record), "30 -");
  for (const char* bad : {"nazwa", "upper(tecidd)", "'abc", "tecidd+", "tecidd tecnum", "vat", "", "#"}) {
    EXPECT_THROW(KeyExpression(bad, fields), CatalogueError) << bad;
  }
}

TEST(CorruptIndex, GivesErrorsNotCrashesOrEndlessWalks) {
  testing::TempDir dir;
  const auto values = RandomValues(3000, 3000, 5);
  testing::WriteTextTable(dir.File("t.dbf"), values, 100);
  RebuildIndex(dir.File("t.dbf"), "", {{"NAZWA", "nazwa"}});
  const std::string good = testing::ReadFileBytes(dir.File("t.mdx"));
  MdxTag tag;
  {
    MdxFile mdx(dir.File("t.mdx"), false);
    tag = mdx.Tags()[0];
  }
  auto put32 = [](std::string& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
  };
  auto walkAll = [&](const std::string& bytes) {
    dir.Write("c.mdx", bytes);
    MdxFile mdx(dir.File("c.mdx"), false);
    TagCursor c(mdx, 0);
    std::size_t n = 0;
    for (bool ok = c.First(); ok; ok = c.Next()) ++n;
    return n;
  };
  const std::size_t root = static_cast<std::size_t>(tag.rootPage) * 512;
  std::string bad = good;
  put32(bad, root + 8, 999999);  // a child beyond the file
  EXPECT_THROW(walkAll(bad), CatalogueError);
  bad = good;
  put32(bad, root + 8, tag.rootPage);  // the root as its own child: a loop
  EXPECT_THROW(walkAll(bad), CatalogueError);
  bad = good;
  put32(bad, root, 5000);  // more keys than a block holds
  EXPECT_THROW(walkAll(bad), CatalogueError);
  bad = good;
  put32(bad, static_cast<std::size_t>(tag.headerPage) * 512, 123456);  // root page outside the file
  EXPECT_THROW(walkAll(bad), CatalogueError);
  EXPECT_THROW(walkAll(good.substr(0, 1000)), CatalogueError);
  bad = good;
  bad[0] = 7;
  EXPECT_THROW(walkAll(bad), CatalogueError);
  EXPECT_EQ(walkAll(good), 3000u);
}

}  // namespace
}  // namespace zunar::catalogue
