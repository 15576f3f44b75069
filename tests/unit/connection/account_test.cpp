#include "core/connection/account_switches.h"

#include <gtest/gtest.h>

#include "core/connection/lenient_json.h"
#include "support/temp_dir.h"

namespace zunar::connection {
namespace {

using app::Json;

// A data module in its initial state, the server settings and the caption line of one main window.
class AccountTest : public ::testing::Test {
 protected:
  TAccountSwitches Apply(const char* answer) {
    return ApplyAccountAnswer(Json::parse(answer), dane, settings, danekl, " magazyny: ");
  }
  testing::TempDir dir;
  app::TDane dane{dir.path()};
  TServerSettings settings;
  std::string danekl;
};

TEST_F(AccountTest, FullAccount) {
  TAccountSwitches s = Apply(R"({"ATH":true,"nazwa":" Auto-Serwis ","nazwa2":"Pruszków  ",
      "mglist":"01.02.03","stany":4,"md":" 01 ","tecdoc":"https://td.example/","tree":0,
      "gtowarowe":2,"elfvD":true,"allmg":true,"czyceny":true,"hideceny":true,"jezyki":true,
      "opony":true,"waluta":" PLN ","start":"https://s/","home":"https://h/"})");
  EXPECT_TRUE(s.verified);
  EXPECT_TRUE(s.tecdoc);
  EXPECT_TRUE(s.wgPojazdow);
  EXPECT_TRUE(s.grupyTowarowe);
  EXPECT_TRUE(s.fakturaElektroniczna);
  EXPECT_TRUE(s.cenyKatalogowe);
  EXPECT_TRUE(s.jezyki);
  EXPECT_TRUE(s.katalogOpon);
  EXPECT_EQ(danekl, "   Auto-Serwis Pruszków   magazyny: 01.02.03");
  EXPECT_EQ(dane.mglist, "01,02,03");
  EXPECT_EQ(dane.stany, 4);
  EXPECT_EQ(dane.md, "01");
  EXPECT_EQ(settings.tecdoc_url, "https://td.example/");
  EXPECT_TRUE(dane.allmg);
  EXPECT_TRUE(dane.czykatalogowe);
  EXPECT_TRUE(dane.czyceny);
  EXPECT_TRUE(dane.opony);
  EXPECT_EQ(dane.walutka, "PLN");
  // The stored answer is the whole answer, with "tree" forced to 1.
  EXPECT_EQ(dane.kl_info_obj["tree"], 1);
  EXPECT_EQ(dane.kl_info_obj["home"], "https://h/");
}

TEST_F(AccountTest, SparseAccountSwitchesOff) {
  dane.defwaluta = "EUR";
  TAccountSwitches s = Apply(R"({"ATH":true,"tecdoc":"","gtowarowe":1,"waluta":"   "})");
  EXPECT_TRUE(s.verified);
  EXPECT_FALSE(s.tecdoc);
  EXPECT_TRUE(s.wgPojazdow);  // always after a verification
  EXPECT_FALSE(s.grupyTowarowe);
  EXPECT_FALSE(s.fakturaElektroniczna);
  EXPECT_FALSE(s.cenyKatalogowe);  // "czyceny" absent
  EXPECT_FALSE(s.jezyki);
  EXPECT_FALSE(s.katalogOpon);
  EXPECT_FALSE(dane.czykatalogowe);
  EXPECT_FALSE(dane.czyceny);
  EXPECT_FALSE(dane.opony);
  EXPECT_EQ(dane.walutka, "EUR");
  EXPECT_EQ(settings.tecdoc_url, "");
  EXPECT_EQ(danekl, "       magazyny: ");
}

TEST_F(AccountTest, PriceSwitchesAsStrings) {
  struct Case {
    const char* answer;
    bool czykatalogowe;
    bool czyceny;
  } cases[] = {
      {R"({"ATH":true,"czyceny":true,"hideceny":true})", true, true},
      {R"({"ATH":true,"czyceny":"f","hideceny":"t"})", false, true},
      {R"({"ATH":true,"czyceny":"t","hideceny":"f"})", true, false},
      {R"({"ATH":true,"czyceny":false,"hideceny":false})", false, false},
      {R"({"ATH":true,"czyceny":"x","hideceny":[1]})", false, false},
  };
  for (const Case& c : cases) {
    testing::TempDir folder;
    app::TDane fresh(folder.path());
    TServerSettings s;
    std::string line;
    ApplyAccountAnswer(Json::parse(c.answer), fresh, s, line, "");
    EXPECT_EQ(fresh.czykatalogowe, c.czykatalogowe) << c.answer;
    EXPECT_EQ(fresh.czyceny, c.czyceny) << c.answer;
  }
}

TEST_F(AccountTest, WrongMemberTypesDoNotCrash) {
  TAccountSwitches s = Apply(R"({"ATH":true,"nazwa":{"a":1},"nazwa2":null,"mglist":7,
      "stany":"x","md":[1],"tecdoc":false,"gtowarowe":"x","elfvD":"maybe","allmg":{},
      "opony":"yes","waluta":12,"tree":"many"})");
  EXPECT_TRUE(s.verified);
  EXPECT_FALSE(s.grupyTowarowe);
  EXPECT_FALSE(s.fakturaElektroniczna);
  EXPECT_FALSE(s.katalogOpon);
  EXPECT_TRUE(s.wgPojazdow);
  EXPECT_EQ(dane.stany, 0);
  EXPECT_EQ(dane.md, "");
  EXPECT_EQ(dane.mglist, "7");
  EXPECT_EQ(dane.walutka, "12");
  EXPECT_FALSE(s.tecdoc);  // a boolean is no address
  EXPECT_EQ(settings.tecdoc_url, "");
}

TEST_F(AccountTest, NotVerifiedAppliesNothing) {
  for (const char* answer : {R"({"ATH":"yes","opony":false,"czyceny":false})",
                             R"({"ATH":1,"opony":false,"czyceny":false})",
                             R"({"ATH":false,"komunikat":"Nieprawidłowy numer klienta lub hasło."})",
                             R"({"opony":false})"}) {
    TAccountSwitches s = Apply(answer);
    EXPECT_FALSE(s.verified) << answer;
    EXPECT_TRUE(dane.opony);
    EXPECT_TRUE(dane.czykatalogowe);
    EXPECT_EQ(danekl, "");
    EXPECT_EQ(dane.kl_info_obj, Json::parse(answer));  // kept whole, for its "komunikat"
  }
}

TEST(LenientJson, Readers) {
  const Json j = Json::parse(R"({"s":"abc","n":12,"neg":-3,"f":2.9,"b":true,"z":0,"ns":" 15 ",
      "bad":"12x","t":"T","one":"1","no":"no","null":null,"arr":[1],"obj":{}})");
  EXPECT_EQ(JsonText(j, "s"), "abc");
  EXPECT_EQ(JsonText(j, "n"), "12");
  EXPECT_EQ(JsonText(j, "b"), "");
  EXPECT_EQ(JsonText(j, "null"), "");
  EXPECT_EQ(JsonText(j, "arr"), "");
  EXPECT_EQ(JsonText(j, "missing"), "");
  EXPECT_EQ(JsonText(Json::array(), "s"), "");
  EXPECT_EQ(JsonInt(j, "n"), 12);
  EXPECT_EQ(JsonInt(j, "neg"), -3);
  EXPECT_EQ(JsonInt(j, "f"), 2);
  EXPECT_EQ(JsonInt(j, "ns"), 15);
  EXPECT_EQ(JsonInt(j, "bad"), 0);
  EXPECT_EQ(JsonInt(j, "b"), 0);
  EXPECT_EQ(JsonInt(j, "obj"), 0);
  EXPECT_TRUE(JsonBool(j, "b"));
  EXPECT_TRUE(JsonBool(j, "n"));
  EXPECT_FALSE(JsonBool(j, "z"));
  EXPECT_TRUE(JsonBool(j, "t"));
  EXPECT_TRUE(JsonBool(j, "one"));
  EXPECT_FALSE(JsonBool(j, "no"));
  EXPECT_FALSE(JsonBool(j, "s"));
  EXPECT_FALSE(JsonBool(j, "arr"));
  EXPECT_TRUE(OperationSucceeded(j, "b"));
  EXPECT_FALSE(OperationSucceeded(j, "n"));
  EXPECT_FALSE(OperationSucceeded(j, "t"));
  EXPECT_FALSE(OperationSucceeded(j, "missing"));
}

}  // namespace
}  // namespace zunar::connection
