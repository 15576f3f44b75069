#include "core/documents/basket_requests.h"

#include <gtest/gtest.h>

namespace zunar::documents {
namespace {

TEST(BasketRequests, MembersInOrder) {
  EXPECT_EQ(app::ToWireJson(BasketRequestMembers("PL", "20261213")),
            R"({"id":"KOSZYK","dataod":"20000101","langid":"PL","datado":"20261213"})");
  EXPECT_EQ(app::ToWireJson(DelPozMembers("501", "000001", "2", " ")),
            R"({"unidok":"501","towary":{"uni":"000001","ilosc":"2","typdok":" "}})");
  EXPECT_EQ(app::ToWireJson(DelRezMembers("501")), R"({"unidok":"501"})");
  EXPECT_EQ(app::ToWireJson(WstawOkMembers("501", "S")), R"({"unidok":"501","sessionId":"S"})");
  EXPECT_EQ(app::ToWireJson(OpisRezMembers("501", "opis ż", "kom")),
            R"({"unidok":"501","opis":"opis \u017c","komentarz":"kom"})");
  EXPECT_EQ(app::ToWireJson(NfoMembers("S", "501")), R"({"sessionId":"S","unidok":"501"})");
  const std::string today = TodayYyyymmdd();
  EXPECT_EQ(today.size(), 8u);
  EXPECT_EQ(today.substr(0, 2), "20");
}

TEST(BasketRequests, DelPozResult) {
  struct Case {
    int status;
    const char* body;
    int result;
  };
  const Case cases[] = {
      {200, R"({"DELPOZ":true,"towar":[{"uni":"1","status":1}]})", 1},
      {200, R"({"DELPOZ":true,"towar":[{"status":"3"}]})", 3},
      {200, R"({"DELPOZ":true,"towar":[]})", 0},
      {200, R"({"DELPOZ":true})", 0},
      {200, R"({"DELPOZ":false,"towar":[{"status":1}]})", 0},
      {200, R"({})", 0},
      {404, R"({"DELPOZ":true,"towar":[{"status":1}]})", 0},
      {500, "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DelPozResult(c.status, app::ParseJsonObject(c.body)), c.result) << c.body;
}

}  // namespace
}  // namespace zunar::documents
