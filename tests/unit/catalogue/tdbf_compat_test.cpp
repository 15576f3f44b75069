// Compatibility with another dBase IV engine: Free Pascal's TDbf, used as a black box through two
// small programs in tests/fixtures/catalogue/tdbf. One reads our plain files (walks every tag both
// ways and seeks); the other writes a table with a production index for us to read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/dbf_dataset.h"
#include "core/catalogue/mdx_cursor.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"

namespace zunar::catalogue {
namespace {

class TdbfCompat : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testing::RunCommand("command -v fpc >/dev/null 2>&1") != 0) return;
    programs_ = new testing::TempDir;
    const std::string src = std::string(ZUNAR_SOURCE_DIR) + "/tests/fixtures/catalogue/tdbf/";
    for (const char* name : {"tdbf_read", "tdbf_write"}) {
      const std::string cmd = "fpc -O1 -FE" + programs_->path() + " -FU" + programs_->path() + " " + src + name +
                              ".pas >" + programs_->path() + name + ".log 2>&1";
      if (testing::RunCommand(cmd) != 0) compileError_ = "fpc could not compile " + std::string(name);
    }
  }
  static void TearDownTestSuite() {
    delete programs_;
    programs_ = nullptr;
  }
  void SetUp() override {
    if (!programs_) GTEST_SKIP() << "fpc (Free Pascal with fp-units-db) is not installed; TDbf comparison skipped";
    ASSERT_TRUE(compileError_.empty()) << compileError_;
  }

  // Runs tdbf_read on a table with the given commands; returns its output lines.
  std::vector<std::string> TdbfRead(const std::string& folder, const std::string& table, const std::string& commands) {
    commands_.Write("cmd.txt", commands);
    std::string out;
    const int rc = testing::RunCommand(programs_->File("tdbf_read") + " " + folder + " " + table + " " + commands_.File("cmd.txt"), &out);
    EXPECT_EQ(rc, 0) << out;
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static testing::TempDir* programs_;
  static std::string compileError_;
  testing::TempDir commands_;
};

testing::TempDir* TdbfCompat::programs_ = nullptr;
std::string TdbfCompat::compileError_;

std::vector<std::string> RecnoLines(TagCursor& c, bool forward) {
  std::vector<std::string> out;
  for (bool ok = forward ? c.First() : c.Last(); ok; ok = forward ? c.Next() : c.Prior()) out.push_back(std::to_string(c.Recno()));
  return out;
}

TEST_F(TdbfCompat, TdbfWalksAndSeeksOurTags) {
  testing::TempDir dir;
  const CatalogueSource source = testing::BuildTestCatalogue(dir.File("db"), 3000, "");
  const std::string db = dir.File("db");
  for (const CatalogueTable* layout : IndexedTables()) {
    SCOPED_TRACE(layout->file);
    std::string commands = "TAGS\nCOUNT\n";
    for (const TagDefinition& t : layout->tags) commands += "WALK " + t.name + "\nBACK " + t.name + "\n";
    const auto lines = TdbfRead(db, layout->file, commands);
    MdxFile mdx(IndexPathOf(dir.File("db/" + layout->file)), false);
    DbfTable table(dir.File("db/" + layout->file), "");
    std::vector<std::string> expected;
    for (const TagDefinition& t : layout->tags) expected.push_back("TAG " + t.name);
    expected.push_back("COUNT " + std::to_string(table.RecordCount()));
    for (const TagDefinition& t : layout->tags) {
      TagCursor c(mdx, mdx.FindTag(t.name));
      for (auto& l : RecnoLines(c, true)) expected.push_back(l);
      for (auto& l : RecnoLines(c, false)) expected.push_back(l);
    }
    EXPECT_EQ(lines, expected);
  }

  // Seeks on the offer: exact product numbers, shorter symbols, left-padded groups, TecDoc keys.
  std::string commands;
  std::vector<std::pair<std::string, std::string>> seeks;  // tag, key
  for (std::size_t i = 0; i < source.products.size(); i += 97) {
    const SourceProduct& p = source.products[i];
    seeks.push_back({"NUMER", p.numer});
    seeks.push_back({"SYMBOL", p.symbol.substr(0, 5)});
    seeks.push_back({"GRUPA", std::string(4 - std::min<std::size_t>(4, p.grupa.size()), ' ') + p.grupa});
  }
  seeks.push_back({"NUMER", "999999"});
  seeks.push_back({"SYMBOL", "ZZZZ"});
  seeks.push_back({"SYMBOL", "A"});
  DbfDataset ours;
  ours.SetFilePath(db);
  ours.SetTableName(kOfferTable);
  ours.Open();
  std::vector<std::string> expected, asked;
  for (const auto& [tag, key] : seeks) {
    for (const char* mode : {"EQ", "GE"}) {
      asked.push_back("SEEK " + tag + " " + mode + " '" + key + "'");
      commands += "SEEK " + tag + " " + mode + " " + key + "\n";
      ours.SetIndexName(tag);
      const bool exact = std::string(mode) == "EQ";
      MdxFile mdx(dir.File("db/noferta.mdx"), false);
      TagCursor c(mdx, mdx.FindTag(tag));
      const bool found = c.Seek(key, exact);
      expected.push_back(found ? std::to_string(c.Recno()) : (exact ? "NOTFOUND" : "EOF"));
    }
  }
  const auto answers = TdbfRead(db, kOfferTable, commands);
  ASSERT_EQ(answers.size(), expected.size());
  for (std::size_t i = 0; i < answers.size(); ++i) EXPECT_EQ(answers[i], expected[i]) << asked[i];
}

TEST_F(TdbfCompat, WeReadWhatTdbfWrites) {
  testing::TempDir dir;
  std::string out;
  ASSERT_EQ(testing::RunCommand(programs_->File("tdbf_write") + " " + dir.path() + " 2500", &out), 0) << out;
  DbfDataset ds;
  ds.SetFilePath(dir.path());
  ds.SetTableName("tdbfw.dbf");
  ds.Open();
  ASSERT_EQ(ds.RecordCount(), 2500u);
  EXPECT_EQ(ds.IndexNames(), (std::vector<std::string>{"NUMER", "NAZWA", "TECDOC"}));
  ASSERT_TRUE(ds.GoToRecord(10));
  EXPECT_EQ(ds.FieldText("NAZWA"), "Nazwa 10");
  EXPECT_DOUBLE_EQ(ds.FieldNumber("ILOSC"), 2.5);
  EXPECT_FALSE(ds.FieldBool("ZAM"));

  // Each tag in key order, equal keys in record order, every record once: the same order TDbf
  // itself reports.
  for (const std::string tag : {"NUMER", "NAZWA", "TECDOC"}) {
    SCOPED_TRACE(tag);
    ds.SetIndexName(tag);
    std::vector<std::string> ours;
    for (ds.First(); !ds.Eof(); ds.Next()) ours.push_back(std::to_string(ds.RecNo()));
    EXPECT_EQ(ours.size(), 2500u);
    EXPECT_EQ(ours, TdbfRead(dir.path(), "tdbfw.dbf", "WALK " + tag + "\n"));
    ASSERT_TRUE(ds.MoveToRow(1249));
    EXPECT_EQ(std::to_string(ds.RecNo()), ours[1249]);
  }
  ds.SetIndexName("NAZWA");
  ASSERT_TRUE(ds.SearchKey("Nazwa 7", DbfDataset::SearchMode::kEqual));
  EXPECT_EQ(ds.FieldText("NAZWA"), "Nazwa 7");
  EXPECT_EQ(ds.RecNo(), 7u);  // the first of the equal names
}

}  // namespace
}  // namespace zunar::catalogue
