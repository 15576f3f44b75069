// The answer text written directly must read exactly as the same answer built as a document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

#include "server/http/json_writer.h"

namespace zunar::server {
namespace {

std::string Dumped(const nlohmann::json& j) {
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonWriterTest, WritesWhatADocumentDumpWrites) {
  JsonWriter w;
  w.Open().Key("a").Bool(true).Key("b").Open().Key("c").OpenArray();
  w.Open().Key("x").Integer(-3).Key("y").Number(12.3).Close();
  w.Open().Close();
  w.CloseArray().Key("d").OpenArray().CloseArray().Close();
  w.Key("e").String("Łódź \"cytat\" \\ / \n\t\x01 \x7f");
  w.Close();
  nlohmann::json expected = {{"a", true},
                             {"b", {{"c", {{{"x", -3}, {"y", 12.3}}, nlohmann::json::object()}}, {"d", nlohmann::json::array()}}},
                             {"e", "Łódź \"cytat\" \\ / \n\t\x01 \x7f"}};
  EXPECT_EQ(w.Take(), Dumped(expected));
}

TEST(JsonWriterTest, NumbersReadAsTheDocumentWritesThem) {
  for (double v : {0.0, -0.0, 1.0, 100.0, 12.3, 0.01, 4.3, 1234567.89, 0.1 + 0.2, 1e16, 1e-7, -42.5}) {
    JsonWriter w;
    w.OpenArray().Number(v).CloseArray();
    EXPECT_EQ(w.Take(), Dumped(nlohmann::json::array({v}))) << v;
  }
  JsonWriter w;
  w.OpenArray().Number(std::numeric_limits<double>::infinity()).Number(std::nan("")).CloseArray();
  EXPECT_EQ(w.Take(), "[null,null]");
}

TEST(JsonWriterTest, BrokenUtf8BecomesAReplacementCharacter) {
  for (const std::string bad : {"\xC3", "a\xFFz", "\xED\xA0\x80", "\xC0\xAF", "\xF4\x90\x80\x80", "\xE2\x82"}) {
    JsonWriter w;
    w.String(bad);
    const std::string text = w.Take();
    EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded()) << text;
    EXPECT_NE(text.find("\xEF\xBF\xBD"), std::string::npos) << text;
  }
  JsonWriter w;
  w.String("\xF0\x9F\x98\x80 \xE2\x82\xAC");  // four- and three-byte characters stay
  EXPECT_EQ(w.Take(), "\"\xF0\x9F\x98\x80 \xE2\x82\xAC\"");
}

}  // namespace
}  // namespace zunar::server
