#include "core/catalogue/dbf_table.h"

#include <gtest/gtest.h>

#include "core/catalogue/catalogue_error.h"
#include "core/catalogue/xor_file.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

std::vector<DbfField> Layout() {
  return {{"NUMER", 'C', 6, 0, 0}, {"VAT", 'N', 4, 0, 0}, {"CENA", 'N', 10, 2, 0}, {"ZAM", 'L', 1, 0, 0}, {"DATA", 'D', 8, 0, 0}};
}

class DbfTableTest : public ::testing::TestWithParam<std::string> {
 protected:
  testing::TempDir dir;
  std::string path = dir.File("t.dbf");
};

TEST_P(DbfTableTest, WritesAndReadsRecordsWithAnyKey) {
  const std::string key = GetParam();
  DbfTable::Create(path, Layout(), key);
  {
    DbfTable t(path, key, DbfTable::Access::kReadWrite);
    for (int i = 0; i < 3; ++i) {
      std::string r = t.BlankRecord();
      field_value::SetText(r, t.Field("numer"), "00000" + std::to_string(i));
      field_value::SetNumber(r, t.Field("VAT"), 23);
      field_value::SetNumber(r, t.Field("CENA"), 12.5 * i);
      field_value::SetLogical(r, t.Field("ZAM"), i == 1);
      field_value::SetText(r, t.Field("DATA"), "20140131");
      EXPECT_EQ(t.AppendRecord(r), static_cast<std::uint32_t>(i + 1));
    }
  }
  DbfTable t(path, key);
  ASSERT_EQ(t.RecordCount(), 3u);
  EXPECT_EQ(t.RecordLength(), 1u + 6 + 4 + 10 + 1 + 8);
  EXPECT_EQ(t.LanguageDriver(), kLanguageDriverWin1250);
  const std::string r = t.ReadRecord(2);
  EXPECT_EQ(r[0], ' ');
  EXPECT_EQ(field_value::Text(r, t.Field("NUMER")), "000001");
  EXPECT_EQ(field_value::Raw(r, t.Field("VAT")), "  23");
  EXPECT_DOUBLE_EQ(field_value::Number(r, t.Field("CENA")), 12.5);
  EXPECT_TRUE(field_value::Logical(r, t.Field("ZAM")));
  EXPECT_EQ(field_value::Text(r, t.Field("DATA")), "20140131");
  EXPECT_THROW(t.ReadRecord(4), CatalogueError);
  EXPECT_THROW(t.Field("NAZWA"), CatalogueError);  // a field the layout lacks
  EXPECT_EQ(t.FieldIndex("zam"), 3);
}

INSTANTIATE_TEST_SUITE_P(Keys, DbfTableTest, ::testing::Values("", "K", "klucz-tajny-123"));

TEST(DbfTable, FileLayoutIsDbaseThree) {
  testing::TempDir dir;
  DbfTable::Create(dir.File("t.dbf"), Layout(), "");
  const std::string bytes = testing::ReadFileBytes(dir.File("t.dbf"));
  ASSERT_EQ(bytes.size(), 32u + 5 * 32 + 1 + 1);
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[32 + 5 * 32], 0x0D);
  EXPECT_EQ(bytes.back(), 0x1A);
  EXPECT_EQ(bytes.substr(32, 5), "NUMER");
  EXPECT_EQ(bytes[32 + 11], 'C');
}

TEST(DbfTable, BadInputGivesClearErrors) {
  testing::TempDir dir;
  const std::string path = dir.File("t.dbf");
  DbfTable::Create(path, Layout(), "abc");
  {
    DbfTable t(path, "abc", DbfTable::Access::kReadWrite);
    for (int i = 0; i < 10; ++i) t.AppendRecord(t.BlankRecord());
  }
  EXPECT_THROW(DbfTable(dir.File("missing.dbf"), ""), CatalogueError);
  try {
    DbfTable(path, "wrong");
    FAIL() << "a wrong key must not open";
  } catch (const CatalogueError& e) {
    EXPECT_NE(std::string(e.what()).find("t.dbf"), std::string::npos);
  }
  std::string bytes = testing::ReadFileBytes(path);
  dir.Write("short.dbf", bytes.substr(0, bytes.size() - 40));  // the last records cut off
  EXPECT_THROW(DbfTable(dir.File("short.dbf"), "abc"), CatalogueError);
  dir.Write("tiny.dbf", bytes.substr(0, 20));
  EXPECT_THROW(DbfTable(dir.File("tiny.dbf"), "abc"), CatalogueError);
  std::string plain = bytes;
  XorScramble(plain.data(), plain.size(), 0, "abc");
  plain[10] = 99;  // record length disagrees with the fields
  dir.Write("bad.dbf", plain);
  EXPECT_THROW(DbfTable(dir.File("bad.dbf"), ""), CatalogueError);
  EXPECT_THROW(DbfTable::Create(dir.File("x.dbf"), {{"", 'C', 1, 0, 0}}, ""), CatalogueError);
  EXPECT_THROW(DbfTable::Create(dir.File("x.dbf"), {{"A", 'Q', 1, 0, 0}}, ""), CatalogueError);
}

TEST(FieldValue, NumbersThatDoNotFitBecomeAsterisks) {
  DbfField f{"VAT", 'N', 3, 0, 1};
  std::string r(4, ' ');
  field_value::SetNumber(r, f, 1234);
  EXPECT_EQ(r.substr(1), "***");
  field_value::SetText(r, f, "abc");
  EXPECT_DOUBLE_EQ(field_value::Number(r, f), 0);
}

}  // namespace
}  // namespace zunar::catalogue
