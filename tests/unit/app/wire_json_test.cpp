#include "core/app/wire_json.h"

#include <gtest/gtest.h>

namespace zunar::app {
namespace {

struct StringCase {
  const char* name;
  std::string utf8;
  std::string wire;
};

TEST(WireJson, StringsAreAsciiWithEscapes) {
  const StringCase cases[] = {
      {"plain", "abc 123", R"("abc 123")"},
      {"solidus", "a/b", R"("a\/b")"},
      {"quote and backslash", "say \"x\\y\"", R"("say \"x\\y\"")"},
      {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control", std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
      {"nul", std::string("a\0b", 3), R"("a\u0000b")"},
      {"polish l", "ł", R"("\u0142")"},
      {"polish word", "Zażółć", R"("Za\u017c\u00f3\u0142\u0107")"},
      {"euro", "€", R"("\u20ac")"},
      {"above BMP", "\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
      {"invalid byte", "a\xFFz", R"("a\ufffdz")"},
      {"cut sequence", "a\xC5", R"("a\ufffd")"},
      {"overlong", "\xC0\xAF", R"("\ufffd\ufffd")"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WireJsonString(c.utf8), c.wire) << c.name;
  }
}

TEST(WireJson, CompactKeepsMemberOrder) {
  Json request = Json::object();
  request["dane"]["klient"] = "123";
  request["dane"]["pass"] = "ąb/c";
  request["dane"]["ilosc"] = 5;
  request["dane"]["cena"] = 1.5;
  request["dane"]["ok"] = true;
  request["dane"]["nic"] = nullptr;
  request["dane"]["lista"] = Json::array({1, "x", Json::object()});
  EXPECT_EQ(ToWireJson(request),
            R"({"dane":{"klient":"123","pass":"\u0105b\/c","ilosc":5,"cena":1.5,"ok":true,)"
            R"("nic":null,"lista":[1,"x",{}]}})");
  EXPECT_EQ(ToWireJson(Json::object()), "{}");
}

TEST(WireJson, KeysAreEscapedToo) {
  Json j = Json::object();
  j["klucz/ą"] = 1;
  EXPECT_EQ(ToWireJson(j), R"({"klucz\/\u0105":1})");
}

TEST(WireJson, WrittenTextParsesBackToTheSameValue) {
  Json j = Json::object();
  j["tekst"] = "Żółw \"x\" / \\ \n\t € \xF0\x9F\x98\x80";
  j["n"] = -42;
  const std::string wire = ToWireJson(j);
  for (unsigned char c : wire) ASSERT_LT(c, 0x80);
  EXPECT_EQ(ParseJsonObject(wire), j);
}

TEST(WireJson, LenientParseGivesAnEmptyObjectForAnythingButAnObject) {
  const std::pair<const char*, std::string> cases[] = {
      {"array", "[1,2,3]"},
      {"plain text", "Brak danych"},
      {"html page", "<html><body>Error</body></html>"},
      {"empty", ""},
      {"string", "\"x\""},
      {"number", "42"},
      {"cut object", "{\"a\":"},
      {"trailing garbage", "{\"a\":1} x"},
  };
  for (const auto& [name, text] : cases) {
    Json parsed = ParseJsonObject(text);
    EXPECT_TRUE(parsed.is_object()) << name;
    EXPECT_TRUE(parsed.empty()) << name;
  }
}

TEST(WireJson, ParseSkipsByteOrderMarkAndKeepsOrder) {
  Json parsed = ParseJsonObject("\xEF\xBB\xBF{\"b\":1,\"a\":\"\\u0142\"}");
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed.begin().key(), "b");
  EXPECT_EQ(parsed["a"], "ł");
}

}  // namespace
}  // namespace zunar::app
