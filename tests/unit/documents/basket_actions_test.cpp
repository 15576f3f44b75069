#include "core/documents/basket_actions.h"

#include <gtest/gtest.h>

#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

// Records every step of the host and the calls in one list.
class Recorder : public TBasketHost, public TBasketCalls {
 public:
  std::vector<std::string> steps;
  bool answerYes = true;
  bool realizuj = false;
  std::optional<TDescriptionEdit> edit;
  int delpozResult = 1;

  bool Question(const std::string& title, const std::string& text) override {
    steps.push_back("Question" + title + "/" + text);
    return answerYes;
  }
  void Information(const std::string& title, const std::string& text) override {
    steps.push_back("Information" + title + "/" + text);
  }
  void RememberFocus() override { steps.push_back("RememberFocus"); }
  void RestoreFocus() override { steps.push_back("RestoreFocus"); }
  void ShowWaitWindow() override { steps.push_back("ShowWait"); }
  void HideWaitWindow() override { steps.push_back("HideWait"); }
  void DisableMainWindow() override { steps.push_back("DisableMain"); }
  void EnableAndRaiseMainWindow() override { steps.push_back("EnableMain"); }
  void LoadBasket() override { steps.push_back("LoadBasket"); }
  bool ShowAvailability(const views::THTmlPage* page) override {
    steps.push_back(page ? "ShowAvailability" : "ShowAvailability(empty)");
    return realizuj;
  }
  std::optional<TDescriptionEdit> EditDescription(const std::string& caption, const std::string& komentarz,
                                                  const std::string& opis) override {
    steps.push_back("Edit " + caption + "|" + komentarz + "|" + opis);
    return edit;
  }

  int delpoz(const std::string& d, const std::string& t, const std::string& i, const std::string& k) override {
    steps.push_back("delpoz " + d + "|" + t + "|" + i + "|" + k);
    return delpozResult;
  }
  void delrez(const std::string& d) override { steps.push_back("delrez " + d); }
  void wstawok(const std::string& d) override { steps.push_back("wstawok " + d); }
  void opisrez(const std::string& d, const std::string& o, const std::string& k) override {
    steps.push_back("opisrez " + d + "|" + o + "|" + k);
  }
  std::optional<views::THTmlPage> nfo(const std::string& d) override {
    steps.push_back("nfo " + d);
    return views::THTmlPage();
  }
};

using Steps = std::vector<std::string>;

Steps WaitProtocol(const std::string& call) {
  return {"RememberFocus", "ShowWait", "DisableMain", call, "EnableMain", "HideWait", "RestoreFocus", "LoadBasket"};
}

Steps Concat(Steps a, const Steps& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(BasketActions, Commands) {
  struct Case {
    const char* name;
    std::string action;
    bool yes, realizuj, saved;
    int delpoz;
    Steps expected;
  };
  const std::string delQ = "Question Pytanie /Czy usunąć pozycję zamówienia ?";
  const Case cases[] = {
      {"position removed", "ACT:POZ_DEL//501//000001//2// //", true, false, false, 1,
       {delQ, "RememberFocus", "ShowWait", "DisableMain", "delpoz 501|000001|2| ", "EnableMain", "HideWait",
        "RestoreFocus", "Information Informacja /Pozycja została skasowana", "LoadBasket"}},
      {"position not removed", "ACT:POZ_DEL//501//000001//2//F//", true, false, false, 0,
       {delQ, "RememberFocus", "ShowWait", "DisableMain", "delpoz 501|000001|2|F", "EnableMain", "HideWait",
        "RestoreFocus"}},
      {"position kept", "ACT:POZ_DEL//501//000001//2//F//", false, false, false, 1, {delQ}},
      {"confirm", "ACT:DO_WSTAWOK//501", true, false, false, 1,
       Concat({"Question Pytanie /Czy zatwierdzić zamówienie ?"}, WaitProtocol("wstawok 501"))},
      {"not confirmed", "ACT:DO_WSTAWOK//501", false, false, false, 1,
       {"Question Pytanie /Czy zatwierdzić zamówienie ?"}},
      {"availability then Realizuj", "ACT:DO_NFO//501", true, true, false, 1,
       Concat({"ShowWait", "DisableMain", "nfo 501", "HideWait", "ShowAvailability"}, WaitProtocol("wstawok 501"))},
      {"availability cancelled", "ACT:DO_NFO//501", true, false, false, 1,
       {"ShowWait", "DisableMain", "nfo 501", "HideWait", "ShowAvailability", "EnableMain"}},
      {"delete document", "ACT:DO_DEL//501", true, false, false, 1,
       Concat({"Question Pytanie /Czy usunąć całe zamówienie ?"}, WaitProtocol("delrez 501"))},
      {"description saved", "ACT:DO_OPIS//501////stary opis//", true, false, true, 1,
       Concat({"Edit Dokument : 501||stary opis"}, WaitProtocol("opisrez 501|nowy opis|nowy kom"))},
      {"description not saved", "ACT:DO_OPIS//501//kom//opis//", true, false, false, 1,
       {"Edit Dokument : 501|kom|opis"}},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.answerYes = c.yes;
    r.realizuj = c.realizuj;
    r.delpozResult = c.delpoz;
    if (c.saved) r.edit = TDescriptionEdit{"nowy kom", "nowy opis"};
    testing::DebugCapture debug;
    EXPECT_TRUE(HandleBasketAction(c.action, r, r)) << c.name;
    EXPECT_EQ(r.steps, c.expected) << c.name;
    ASSERT_FALSE(debug.Messages().empty());
    EXPECT_EQ(debug.Messages().front(), c.action) << c.name;
  }
}

TEST(BasketActions, OtherTextsRunNothing) {
  for (const char* text : {"act:DO_DEL//1", "ACT:do_del//1", "ACT:DO_SEL//1//", "DO_DEL//1", ""}) {
    Recorder r;
    testing::DebugCapture debug;
    EXPECT_FALSE(HandleBasketAction(text, r, r)) << text;
    EXPECT_TRUE(r.steps.empty()) << text;
    EXPECT_EQ(debug.Messages(), (std::vector<std::string>{text}));
  }
}

TEST(BasketActions, ParsedParameters) {
  const auto a = ParseBasketAction("ACT:POZ_DEL//501//000001//2.5// //");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->command, TBasketCommand::kPozDel);
  EXPECT_EQ(a->unidok, "501");
  EXPECT_EQ(a->unitow, "000001");
  EXPECT_EQ(a->ilosc, "2.5");
  EXPECT_EQ(a->typdok, " ");
  // A comment holding "//" shifts the description: the texts travel unescaped.
  const auto o = ParseBasketAction("ACT:DO_OPIS//7//a//b//c//");
  ASSERT_TRUE(o);
  EXPECT_EQ(o->komentarz, "a");
  EXPECT_EQ(o->opis, "b");
  const auto shortOne = ParseBasketAction("ACT:POZ_DEL//501");
  ASSERT_TRUE(shortOne);
  EXPECT_EQ(shortOne->unitow, "");
}

}  // namespace
}  // namespace zunar::documents
