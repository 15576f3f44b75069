#include <gtest/gtest.h>

#include "core/connection/answer_decoding.h"
#include "core/connection/server_call.h"
#include "core/connection/status_rules.h"
#include "support/debug_capture.h"

namespace zunar::connection {
namespace {

using zunar::testing::DebugCapture;

TEST(StatusRules, OnlyNotFoundAndServerErrorFail) {
  for (int status : {404, 500}) EXPECT_TRUE(IsFailureStatus(status)) << status;
  for (int status : {200, 201, 204, 302, 400, 401, 403, 501, 502, 503})
    EXPECT_FALSE(IsFailureStatus(status)) << status;
}

TEST(AnswerDecoding, EncodingsAndLineEnds) {
  struct Case {
    std::string body;
    std::string text;
  } cases[] = {
      {"", ""},
      {"{\"a\":1}", "{\"a\":1}\r\n"},
      {"\xEF\xBB\xBF{\"a\":\"\xC5\x82\"}", "{\"a\":\"\xC5\x82\"}\r\n"},               // UTF-8 BOM
      {std::string("\xFF\xFE{\0\"\0x\0\"\0:\0\"\0\x42\x01\"\0}\0", 20), "{\"x\":\"\xC5\x82\"}\r\n"},  // UTF-16 LE
      {std::string("\xFE\xFF\0{\0}", 6), "{}\r\n"},                                    // UTF-16 BE
      {"{\n\"a\":1\n}\n", "{\r\n\"a\":1\r\n}\r\n"},
      {"a\rb\r\nc", "a\r\nb\r\nc\r\n"},
      {"x\xFFy", "x\xEF\xBF\xBDy\r\n"},  // not UTF-8: U+FFFD
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAnswerText(c.body), c.text);
}

TEST(AnswerDecoding, WhatIsNotAnObjectIsEmpty) {
  for (const char* body : {"", "[1,2,3]", "\"text\"", "42", "null", "{\"a\":",
                           "<html><body><h1>502 Bad Gateway</h1></body></html>"}) {
    app::Json parsed = ParseAnswer(DecodeAnswerText(body));
    EXPECT_TRUE(parsed.is_object()) << body;
    EXPECT_TRUE(parsed.empty()) << body;
  }
  app::Json parsed = ParseAnswer(DecodeAnswerText("\xEF\xBB\xBF{\"ATH\":true,\n\"nazwa\":\"\\u0141\"}"));
  EXPECT_EQ(parsed["nazwa"], "Ł");
}

TEST(ReadAnswer, FailureStatusesAreNotRead) {
  DebugCapture capture;
  for (int status : {404, 500}) {
    TAnswer answer = ReadAnswer(status, "{\"LDO\":true}", "", AnswerEcho::DebugWindow);
    EXPECT_TRUE(answer.Failed());
    EXPECT_TRUE(answer.object.empty());
    EXPECT_EQ(answer.text, "");
    EXPECT_FALSE(answer.Succeeded("LDO"));
  }
  EXPECT_TRUE(capture.Messages().empty());
}

TEST(ReadAnswer, OtherStatusesAreAnswers) {
  for (int status : {200, 302, 401}) {
    TAnswer answer = ReadAnswer(status, "{\"LDO\":true,\"komunikat\":\"x\"}", "", AnswerEcho::None);
    EXPECT_FALSE(answer.Failed());
    EXPECT_TRUE(answer.Succeeded("LDO")) << status;
    EXPECT_EQ(answer.object["komunikat"], "x");
  }
  TAnswer html = ReadAnswer(200, "<html>Internal error</html>", "", AnswerEcho::None);
  EXPECT_TRUE(html.object.empty());
  EXPECT_FALSE(html.Succeeded("LDO"));
  EXPECT_FALSE(ReadAnswer(200, "{\"LDO\":\"true\"}", "", AnswerEcho::None).Succeeded("LDO"));
  EXPECT_FALSE(ReadAnswer(200, "{\"LDO\":false}", "", AnswerEcho::None).Succeeded("LDO"));
}

TEST(ReadAnswer, AnswerTextGoesToTheDebugWindowWithSecretsMasked) {
  DebugCapture capture;
  ReadAnswer(200, "{\"ATH\":true,\"photo_user\":\"foto\",\"photo_pass\":\"S3CRET\"}", "",
             AnswerEcho::DebugWindow);
  ASSERT_EQ(capture.Messages().size(), 1u);
  const std::string shown = capture.Messages()[0];
  EXPECT_EQ(shown.find("S3CRET"), std::string::npos);
  EXPECT_NE(shown.find("\"photo_pass\":\"***\""), std::string::npos);
  EXPECT_NE(shown.find("\"photo_user\":\"foto\""), std::string::npos);
}

}  // namespace
}  // namespace zunar::connection
