// Article keys, number normalisation, picture folders and the invariants of the category tree
// and part kinds that the TecDoc service relies on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "server/media/basic_auth.h"
#include "server/tecdoc/tecdoc_answers.h"
#include "server/tecdoc/tecdoc_keys.h"
#include "server/tecdoc/tecdoc_vocabulary.h"

namespace zunar::server::tecdoc {
namespace {

TEST(ArticleKey, ParsesSupplierAndNumberWithEscapedSlash) {
  struct Case {
    std::string key;
    bool ok;
    std::string dlnr, artnr;
  };
  const Case cases[] = {
      {"10/\"0 986 479 000\"", true, "10", "0 986 479 000"},
      {"161/\"AB\\\\003\"", true, "161", "AB/003"},
      {"161/\"A\\\\B\\\\C\"", true, "161", "A/B/C"},
      {" 10 /\"DF0001   \"", true, "10", "DF0001"},  // blank-padded catalogue fields
      {"161/\"AB\\003\"", true, "161", "AB\\003"},    // a single backslash stays
      {"10/DF0001", false, "", ""},
      {"10/\"\"", false, "", ""},
      {"10/\"", false, "", ""},
      {"/\"DF0001\"", false, "", ""},
      {"\"DF0001\"", false, "", ""},
      {"10/\"DF\"0001\"", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string dlnr, artnr;
    EXPECT_EQ(ParseArticleKey(c.key, dlnr, artnr), c.ok) << c.key;
    if (c.ok) {
      EXPECT_EQ(dlnr, c.dlnr) << c.key;
      EXPECT_EQ(artnr, c.artnr) << c.key;
    }
  }
}

TEST(NumberRules, NormaliseAsTheSearchWindowDoes) {
  EXPECT_EQ(NormalizeNumber("0 986-479.ab,c_1"), "0986479ABC1");
  EXPECT_EQ(NormalizeNumber("AB/003"), "AB/003");
  EXPECT_EQ(NormalizeNumber(""), "");
}

TEST(NumberRules, MediaFolderByTypeWithPaddedSupplier) {
  EXPECT_EQ(MediaFolder("3", "10"), "jpg0010");
  EXPECT_EQ(MediaFolder("1", "161"), "bmp0161");
  EXPECT_EQ(MediaFolder("2", "4711"), "pdf4711");
  EXPECT_EQ(MediaFolder("31", "5"), "jpg0005");
}

TEST(Vocabulary, TreeKeysAreUniqueParentsExistAndPartKindsHangOnLeaves) {
  std::set<int> keys, parents;
  for (const CategoryNode& node : CategoryTree()) {
    EXPECT_TRUE(keys.insert(node.key).second) << node.key;
    if (node.parent != 0) {
      EXPECT_TRUE(keys.count(node.parent)) << "parent listed before child " << node.key;
      parents.insert(node.parent);
    }
  }
  std::set<int> numbers;
  for (const GenericArticle& kind : GenericArticles()) {
    EXPECT_TRUE(numbers.insert(kind.number).second) << kind.number;
    EXPECT_TRUE(keys.count(kind.node)) << kind.name;
    EXPECT_FALSE(parents.count(kind.node)) << kind.name << " hangs on a node with children";
    for (int part : kind.kitParts) EXPECT_NE(FindGenericArticle(part), nullptr);
    for (const CriterionDef& criterion : kind.criteria) {
      if (criterion.kind == 'N') EXPECT_LE(criterion.from, criterion.to);
      else EXPECT_FALSE(criterion.texts.empty()) << criterion.name;
    }
  }
  // The vehicle window's shortcut buttons look these keys up.
  for (int key : {100685, 100001, 100014, 100012, 100243, 100241, 100007, 100016, 100002, 100254, 100214, 100011,
                  100013, 100744, 100018, 100019, 100004, 100335, 100015, 100339, 100343, 100733, 100341, 100010,
                  100006, 100042, 100005, 100008}) {
    EXPECT_TRUE(keys.count(key)) << key;
  }
}

TEST(Vocabulary, ProductNamesFindTheirPartKinds) {
  const std::map<std::string, int> cases = {
      {"Tarcza hamulcowa przednia", 82}, {"KLOCKI HAMULCOWE TYŁ", 402}, {"Filtr oleju", 7},
      {"Świeca zapłonowa", 686},         {"ŁOŻYSKO KOŁA", 655},         {"Żarówka H7", 16}};
  for (const auto& [name, number] : cases) {
    const GenericArticle* kind = MatchGenericArticle(name);
    ASSERT_NE(kind, nullptr) << name;
    EXPECT_EQ(kind->number, number) << name;
  }
  EXPECT_EQ(MatchGenericArticle("Płyn do spryskiwaczy"), nullptr);
  EXPECT_EQ(SupplierName("10"), SupplierName("10"));
  EXPECT_NE(SupplierName("10"), SupplierName("11"));
}

TEST(BasicAuth, AcceptsOnlyTheExactPair) {
  // "foto:has\xc5\x82o" and variants, base64.
  EXPECT_TRUE(zunar::server::BasicAuthMatches("Basic Zm90bzpoYXPFgm8=", "foto", "has\xc5\x82o"));
  EXPECT_TRUE(zunar::server::BasicAuthMatches("basic Zm90bzpoYXPFgm8=", "foto", "has\xc5\x82o"));
  EXPECT_FALSE(zunar::server::BasicAuthMatches("Basic Zm90bzpoYXPFgm8=", "foto", "haslo"));
  EXPECT_FALSE(zunar::server::BasicAuthMatches("Basic Zm90bw==", "foto", ""));  // no colon
  EXPECT_TRUE(zunar::server::BasicAuthMatches("Basic Zm90bzo=", "foto", ""));   // "foto:"
  EXPECT_FALSE(zunar::server::BasicAuthMatches("Basic Zm90bzo", "foto", ""));   // bad length
  EXPECT_FALSE(zunar::server::BasicAuthMatches("", "", ""));
}

}  // namespace
}  // namespace zunar::server::tecdoc
