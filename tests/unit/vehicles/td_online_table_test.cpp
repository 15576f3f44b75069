#include "core/vehicles/td_online_table.h"

#include <gtest/gtest.h>

#include "core/app/culture.h"

namespace zunar::vehicles {
namespace {

TEST(TdOnLineTable, RequestAddressEscapesOnlyBlanksAndFollowsTheLanguage) {
  app::SetCurrentCulture(0);
  EXPECT_EQ(TecdocRequestUrl("https://h:1/tecdoc/", "/TD/szukaj/NumerA/=/A B/C"),
            "https://h:1/tecdoc/PL/TD/szukaj/NumerA/=/A%20B/C");
  // "/", ".", "\\", "%22" and Windows-1250 bytes go as written; only what would end the path or
  // the request line is escaped.
  EXPECT_EQ(TecdocRequestUrl("b/", "/TD/info/artID/30/%22A.1\\\\B\xA3%22"), "b/PL/TD/info/artID/30/%22A.1\\\\B\xA3%22");
  EXPECT_EQ(TecdocRequestUrl("b/", "/TD/x/a?b#c\r\nd\x7F"), "b/PL/TD/x/a%3Fb%23c%0D%0Ad%7F");
  app::SetCurrentCulture(1029);  // cs-CZ
  EXPECT_EQ(TecdocRequestUrl("base/", "/TD/x"), "base/CZ/TD/x");
  app::SetCurrentCulture(0);
}

TEST(TdOnLineTable, AnswerRecordsDropTrailingBlankLines) {
  struct Case {
    const char* body;
    std::uint32_t rows;
  };
  const Case cases[] = {
      {"a|b|\r\n\r\n\r\n", 1}, {"\r\n", 0}, {"", 0},           {"  \n \n", 0},
      {"x|\ny|", 2},           {"x\r\ry\n", 3},  // a blank middle record stays
  };
  for (const Case& c : cases) {
    TTDOnLineTable t = TTDOnLineTable::FromAnswer("|", true, c.body);
    EXPECT_EQ(t.RowCount(), c.rows) << c.body;
    EXPECT_TRUE(t.LastResult());
    EXPECT_EQ(t.Eof(), c.rows == 0) << c.body;
  }
  TTDOnLineTable t = TTDOnLineTable::FromAnswer("|", true, "a|b|\r\n\r\n\r\n");
  EXPECT_EQ(t.FieldAsString(0), "a");
  EXPECT_EQ(t.FieldAsString(1), "b");
  EXPECT_EQ(t.FieldAsString(2), "");
  EXPECT_EQ(t.FieldAsString(9), "");
}

TEST(TdOnLineTable, NotFoundHasNoRecords) {
  TTDOnLineTable t = TTDOnLineTable::FromAnswer("|", false, "a|b|\r\n");
  EXPECT_FALSE(t.LastResult());
  EXPECT_FALSE(t.HasResults());
  EXPECT_EQ(t.RowCount(), 0u);
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.FindValue(0, 1, "a"), "");
}

TEST(TdOnLineTable, RawTablesKeepBlankRecordsAndTakeLongDelimiters) {
  TTDOnLineTable t = TTDOnLineTable::CreateFromRaw("//", "@//1//Name//\n\n");
  EXPECT_EQ(t.RowCount(), 2u);
  EXPECT_EQ(t.FieldAsString(2), "Name");
  EXPECT_THROW(t.SetDelimeter(""), std::invalid_argument);
}

TEST(TdOnLineTable, ByteOrderMarkDecidesTheEncoding) {
  // "Łódź" in UTF-8 with a mark becomes Windows-1250 bytes.
  TTDOnLineTable t = TTDOnLineTable::FromAnswer("|", true, "\xEF\xBB\xBF\xC5\x81\xC3\xB3\x64\xC5\xBA|\r\n");
  EXPECT_EQ(t.FieldAsString(0), "\xA3\xF3\x64\x9F");
  // Without a mark the bytes stay.
  EXPECT_EQ(TTDOnLineTable::FromAnswer("|", true, "\x88|").FieldAsString(0), "\x88");
}

TEST(TdOnLineTable, CursorRules) {
  TTDOnLineTable t = TTDOnLineTable::CreateFromRaw("|", "a|\nb|\nc|");
  EXPECT_TRUE(t.Bof());
  t.Previous();
  EXPECT_EQ(t.Row(), 0u);
  t.MoveLast();
  EXPECT_EQ(t.FieldAsString(0), "c");
  t.Next();
  EXPECT_TRUE(t.Eof());
  EXPECT_EQ(t.FieldAsString(0), "");
  t.SetRow(10);
  EXPECT_EQ(t.Row(), 2u);
}

TEST(TdOnLineTable, FindValueReturnsTheFirstMatchAndKeepsTheCursor) {
  TTDOnLineTable t = TTDOnLineTable::CreateFromRaw("|", "k|1|\nK|2|\nk|3|\n");
  t.SetRow(1);
  EXPECT_EQ(t.FindValue(0, 1, "k"), "1");
  EXPECT_EQ(t.FindValue(0, 1, "K"), "2");
  EXPECT_EQ(t.FindValue(0, 1, "x"), "");
  EXPECT_EQ(t.Row(), 1u);
}

TEST(TdOnLineTable, SortComparesTextAndTreatsMissingFieldsAsEmpty) {
  TTDOnLineTable t = TTDOnLineTable::CreateFromRaw("|", "r1|9|\nr2|10|\nr3\nr4|b|");
  t.SetRow(2);
  t.Sort(1);
  EXPECT_EQ(t.Row(), 2u);
  EXPECT_EQ(t.SortColumn(), 1);
  std::vector<std::string> keys;
  for (t.MoveFirst(); !t.Eof(); t.Next()) keys.push_back(t.FieldAsString(1));
  EXPECT_EQ(keys, (std::vector<std::string>{"", "10", "9", "b"}));
  t.SortRev(1);
  t.MoveFirst();
  EXPECT_EQ(t.FieldAsString(1), "b");
  t.MoveLast();
  EXPECT_EQ(t.FieldAsString(0), "r3");
}

TEST(TdOnLineTable, FieldsSplitAtMultiCharacterDelimiters) {
  EXPECT_EQ(FieldOf("a//b//", "//", 1), "b");
  EXPECT_EQ(FieldOf("a//b//", "//", 2), "");
  EXPECT_EQ(FieldOf("a/b", "//", 0), "a/b");
  EXPECT_EQ(FieldOf("", "|", 0), "");
}

}  // namespace
}  // namespace zunar::vehicles
