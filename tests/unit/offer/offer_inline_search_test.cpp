#include "core/catalogue/offer_inline_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "support/temp_dir.h"
#include "unit/offer/offer_test_catalogue.h"

namespace zunar::catalogue {
namespace {

using Kind = InlineSearchResult::Kind;

TEST(InlineSearchCharacters, AcceptedAndRefused) {
  for (char32_t c : std::u32string(U" +,-./\\_09AZaząćęłóśźżĄĆĘŁÓŚŹŻ")) {
    EXPECT_TRUE(IsInlineSearchCharacter(c)) << static_cast<std::uint32_t>(c);
  }
  for (char32_t c : std::u32string(U"Ńń!@#*()=?'\"ÄäéČ\t")) {
    EXPECT_FALSE(IsInlineSearchCharacter(c)) << static_cast<std::uint32_t>(c);
  }
}

TEST(InlineSearchText, UpperCaseAndLastCharacter) {
  EXPECT_EQ(InlineSearchUpper("abc-ąćęłńóśźż"), "ABC-ĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(InlineSearchUpper("čšž1"), "ČŠŽ1");
  EXPECT_EQ(DropLastCharacter("ABŻ"), "AB");
  EXPECT_EQ(DropLastCharacter("Ż"), "");
  EXPECT_EQ(DropLastCharacter(""), "");
}

class InlineSearchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::WriteOfferTable(dir_.path(), {
                                              {"000001", "AB-100", "AMORTYZATOR"},
                                              {"000002", "AB-200", "ŁOŻYSKO"},
                                              {"000003", "AC 300", "alternator"},
                                              {"000004", "XY/1", "ŻARÓWKA"},
                                              {"000005", "ŁK-5", "KLOCKI"},
                                          });
    const std::filesystem::path path = std::filesystem::path(dir_.path()) / kOfferTable;
    table_ = std::make_unique<DbfTable>(path, testing::kTestTableKey);
    index_ = std::make_unique<MdxFile>(IndexPathOf(path), false);
    model_ = std::make_unique<OfferRowModel>(*table_, *index_);
  }

  testing::TempDir dir_;
  std::unique_ptr<DbfTable> table_;
  std::unique_ptr<MdxFile> index_;
  std::unique_ptr<OfferRowModel> model_;
};

TEST_F(InlineSearchFixture, BySymbol) {
  struct Case {
    std::string text;
    Kind kind;
    std::uint64_t row;      // kFound
    std::string textAfter;
  };
  // Symbol order: AB-100, AB-200, AC 300, XY/1, ŁK-5 (0xA3 sorts after the ASCII letters).
  const Case cases[] = {
      {"A", Kind::kFound, 0, "A"},
      {"AB-2", Kind::kFound, 1, "AB-2"},
      {"AC", Kind::kFound, 2, "AC"},
      {"AC ", Kind::kFound, 2, "AC "},    // a trailing blank is cut before comparing
      {"AC 3", Kind::kFound, 2, "AC 3"},
      {"AD", Kind::kNotFound, 0, "A"},    // no symbol begins with it: the character goes again
      {"ZZ", Kind::kNotFound, 0, "Z"},    // beyond the last ASCII key lands on ŁK-5
      {"ŁK", Kind::kFound, 4, "ŁK"},
      {"ŁZ", Kind::kNotFound, 0, "Ł"},
      {"ŻŻ", Kind::kNotFound, 0, "Ż"},    // past the end of the order
      {"", Kind::kReset, 0, ""},
  };
  for (const Case& c : cases) {
    const InlineSearchResult r = RunInlineSearch(*model_, c.text);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    EXPECT_EQ(r.text, c.textAfter) << c.text;
    if (c.kind == Kind::kFound) {
      EXPECT_EQ(r.row, c.row) << c.text;
    }
    ASSERT_FALSE(r.log.empty());
    EXPECT_EQ(r.log[0], "se:" + c.text);
  }
}

TEST_F(InlineSearchFixture, LogLinesOfAFind) {
  const InlineSearchResult bySymbol = RunInlineSearch(*model_, "XY");
  EXPECT_EQ(bySymbol.log, (std::vector<std::string>{"se:XY", "edit found:XY/1"}));

  ASSERT_TRUE(model_->SetActiveTag("NAZWA"));
  const InlineSearchResult byName = RunInlineSearch(*model_, "ŁO");
  ASSERT_EQ(byName.kind, Kind::kFound);
  EXPECT_EQ(byName.log, (std::vector<std::string>{"se:ŁO", "edit found:ŁOŻYSKO [ŁOŻYSKO]"}));
}

TEST_F(InlineSearchFixture, ByNameUpperCasesOnlyAToZ) {
  ASSERT_TRUE(model_->SetActiveTag("NAZWA"));
  // Name order (bytes): AMORTYZATOR, KLOCKI, alternator, ŁOŻYSKO, ŻARÓWKA.
  EXPECT_EQ(RunInlineSearch(*model_, "KL").kind, Kind::kFound);
  EXPECT_EQ(RunInlineSearch(*model_, "ŻAR").row, 4u);
  // The key "AL" lands on AMORTYZATOR in byte order: no match, although "alternator" upper-cased
  // would begin with it.
  EXPECT_EQ(RunInlineSearch(*model_, "AL").kind, Kind::kNotFound);
  // Lower-case text finds the lower-case name, compared upper-cased.
  const InlineSearchResult lower = RunInlineSearch(*model_, "alt");
  EXPECT_EQ(lower.kind, Kind::kFound);
  EXPECT_EQ(lower.row, 2u);
}

TEST_F(InlineSearchFixture, AnyOtherOrderSearchesNothing) {
  ASSERT_TRUE(model_->SetActiveTag("GRUPA"));
  const InlineSearchResult r = RunInlineSearch(*model_, "AB");
  EXPECT_EQ(r.kind, Kind::kNotSearched);
  EXPECT_EQ(r.text, "AB");
}

TEST(OfferCursorMove, ClearsTheBoxOnlyWhenItHasTextButNoFocus) {
  struct Case {
    bool filter, text, focus;
    bool showFilter, clear;
  };
  const Case cases[] = {
      {false, true, false, false, true},
      {false, true, true, false, false},
      {true, false, false, true, false},
  };
  for (const Case& c : cases) {
    const OfferCursorMoveEffects e = OnOfferCursorMoved(c.filter, c.text, c.focus);
    EXPECT_EQ(e.showFilterButton, c.showFilter);
    EXPECT_EQ(e.clearSearchBox, c.clear);
    EXPECT_TRUE(e.stopPanelTimer && e.disablePanelButtons && e.redrawEmptyPanel && e.restartPanelTimer);
  }
}

}  // namespace
}  // namespace zunar::catalogue
