#include "core/catalogue/offer_inline_search.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "support/catalogue_fixture.h"
#include "support/temp_dir.h"
#include "unit/offer/offer_test_catalogue.h"

namespace zunar::catalogue {
namespace {

using Kind = InlineSearchResult::Kind;

// The first `count` characters of a UTF-8 text.
std::string DropToCharacters(std::string text, std::size_t count) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == count) return text.substr(0, i);
  }
  return text;
}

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

TEST_F(InlineSearchFixture, ByNameInAnyCase) {
  ASSERT_TRUE(model_->SetActiveTag("NAZWA"));
  // Name order (bytes): AMORTYZATOR, KLOCKI, alternator, ŁOŻYSKO, ŻARÓWKA. The box holds upper
  // case; a name is reached whatever the case it is stored in.
  struct Case {
    std::string text;
    Kind kind;
    std::uint64_t row;
  };
  const Case cases[] = {
      {"KL", Kind::kFound, 1},
      {"ŻAR", Kind::kFound, 4},
      {"A", Kind::kFound, 0},     // AMORTYZATOR comes before alternator in the order
      {"AL", Kind::kFound, 2},    // the key lands on AMORTYZATOR, yet "alternator" begins with it
      {"ALTERNATOR ", Kind::kFound, 2},
      {"alt", Kind::kFound, 2},
      {"ŁOŻ", Kind::kFound, 3},
      {"AX", Kind::kNotFound, 0},
      {"ŁX", Kind::kNotFound, 0},
  };
  for (const Case& c : cases) {
    const InlineSearchResult r = RunInlineSearch(*model_, c.text);
    EXPECT_EQ(r.kind, c.kind) << c.text;
    if (c.kind == Kind::kFound) EXPECT_EQ(r.row, c.row) << c.text;
  }
}

TEST(InlineSearchByName, MixedCaseNamesWithPolishLetters) {
  testing::TempDir dir;
  // Stored as a person writes them: the first letter upper case, Polish letters anywhere.
  testing::WriteOfferTable(dir.path(), {
                                           {"000001", "S1", "Kosmetyk wosk KORVAN"},
                                           {"000002", "S2", "Klocki hamulcowe tył"},
                                           {"000003", "S3", "Łącznik stabilizatora"},
                                           {"000004", "S4", "Świeca żarowa"},
                                           {"000005", "S5", "KOSMETYK szampon"},
                                           {"000006", "S6", "żarówka H7"},
                                       });
  const std::filesystem::path path = std::filesystem::path(dir.path()) / kOfferTable;
  DbfTable table(path, testing::kTestTableKey);
  MdxFile index(IndexPathOf(path), false);
  OfferRowModel model(table, index);
  ASSERT_TRUE(model.SetActiveTag("NAZWA"));
  struct Case {
    std::string text;
    std::string numer;  // "" when nothing is found
  };
  const Case cases[] = {
      {"KO", "000005"},           // "KOSMETYK" sorts before "Kosmetyk"
      {"KOSMETYK W", "000001"},
      {"KL", "000002"},
      {"KLOCKI HAMULCOWE TYŁ", "000002"},
      {"ŁĄ", "000003"},
      {"ŚWIECA Ż", "000004"},
      {"ŻA", "000006"},
      {"KOSMETYKI", ""},
      {"ŁO", ""},
  };
  for (const Case& c : cases) {
    const InlineSearchResult r = RunInlineSearch(model, c.text);
    if (c.numer.empty()) {
      EXPECT_EQ(r.kind, Kind::kNotFound) << c.text;
      continue;
    }
    ASSERT_EQ(r.kind, Kind::kFound) << c.text;
    EXPECT_EQ(model.Row(r.row)->NUMER, c.numer) << c.text;
  }
}

// Whatever the demo generator writes: the first letters of every product's name, typed as the box
// shows them, find a product whose name begins with them.
TEST(InlineSearchByName, ReachesEveryNameOfTheDemoCatalogue) {
  testing::TempDir dir;
  const CatalogueSource source = testing::BuildTestCatalogue(dir.path(), 400, "demo-key");
  const std::filesystem::path path = std::filesystem::path(dir.path()) / kOfferTable;
  DbfTable table(path, "demo-key");
  MdxFile index(IndexPathOf(path), false);
  OfferRowModel model(table, index);
  ASSERT_TRUE(model.SetActiveTag("NAZWA"));
  for (const SourceProduct& p : source.products) {
    for (std::size_t letters : {2u, 5u, 12u}) {
      const std::string typed = InlineSearchUpper(DropToCharacters(p.nazwa, letters));
      const InlineSearchResult r = RunInlineSearch(model, typed);
      ASSERT_EQ(r.kind, Kind::kFound) << p.nazwa << " / " << typed;
      const std::string found = model.Row(r.row)->NAZWAUTF;
      EXPECT_EQ(InlineSearchUpper(DropToCharacters(found, letters)), typed) << p.nazwa;
    }
  }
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
