#include "server/http/minimal_answers.h"

#include <gtest/gtest.h>

namespace zunar::server {
namespace {

using nlohmann::json;

TEST(MinimalAnswers, OnlyWhatTheProtocolRequiresStays) {
  struct Case {
    const char* path;
    const char* full;
    const char* minimal;
  };
  const Case cases[] = {
      // Any object for an order; no flag, no session, nothing of our own.
      {"/ZAM2/", R"({"ZAM2":true,"sessionId":"s","unidok":"7","numer":"ZAM/1","komunikat":"ok"})", "{}"},
      {"/ZAM2/", R"({"ZAM2":false,"komunikat":"Nieznany towar.","sessionId":"s"})", "{}"},
      {"/WSTAWOK2/", R"({"WSTAWOK2":true,"sessionId":"s","numer":"RZ/1"})", "{}"},
      // Flags the callers read stay, extra members go, also inside arrays and nested objects.
      {"/DELPOZ/", R"({"DELPOZ":true,"towar":[{"uni":"1","status":1}]})", R"({"DELPOZ":true,"towar":[{"status":1}]})"},
      {"/DOS2/",
       R"({"DOS2":true,"sessionId":"s","getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1","name":"x",
          "stockInfoList":{"stockInfo":[{"warehouseId":"01","viewOnly":"0","quantity":3}]}}}}})",
       R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1",
          "stockInfoList":{"stockInfo":[{"warehouseId":"01","quantity":3}]}}}}})"},
      // The authorisation keeps its message; other refusals lose theirs.
      {"/ATH/", R"({"ATH":false,"komunikat":"Nieprawidłowe hasło."})", R"({"ATH":false,"komunikat":"Nieprawidłowe hasło."})"},
      {"/LDO/", R"({"LDO":false,"komunikat":"x"})", R"({"LDO":false})"},
      // A complaint is kept whole for its printout.
      {"/LISTAREKLAMACJI/", R"({"LISTAREKLAMACJI":true,"reklamacja":[{"numer":"1","vin":"V"}],"x":1})",
       R"({"LISTAREKLAMACJI":true,"reklamacja":[{"numer":"1","vin":"V"}]})"},
      // Every language's manifest as the Polish one.
      {"/UPL/EN", R"({"UPL":true,"files":[{"file":"f","md5":"m","size":1,"stamp":2,"x":3}],"suma":9})",
       R"({"UPL":true,"files":[{"file":"f","md5":"m","size":1,"stamp":2}]})"},
      // An endpoint the table does not know is left alone.
      {"/unknown/", R"({"a":1})", R"({"a":1})"},
  };
  for (const Case& c : cases) {
    json answer = json::parse(c.full);
    MakeMinimal(c.path, answer);
    EXPECT_EQ(answer, json::parse(c.minimal)) << c.path << " " << c.full;
  }
  EXPECT_EQ(MinimalAnswerText("/ZAM2/", "no json"), "no json");
  EXPECT_EQ(MinimalAnswerText("/ZAM2/", R"({"ZAM2":true})"), "{}");
}

}  // namespace
}  // namespace zunar::server
