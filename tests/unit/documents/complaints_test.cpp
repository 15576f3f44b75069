#include "core/documents/complaints.h"

#include <gtest/gtest.h>

#include "core/views/view_action.h"
#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

std::string Body(const views::THTmlPage& page) {
  std::string out;
  for (const auto& l : page.fbody) out += l + "\n";
  return out;
}

// The action of the first form in the page text.
std::string FirstAction(const std::string& body) {
  const std::string head = "<FORM action='";
  const auto at = body.find(head);
  if (at == std::string::npos) return "";
  const auto start = at + head.size();
  return body.substr(start, body.find('\'', start) - start);
}

TEST(Complaints, ReportedOnesCarryTheirPrintoutAndBlocksAlternate) {
  const auto answer = app::ParseJsonObject(R"({"LISTAREKLAMACJI":true,"reklamacja":[
      {"numer":"RK/1/2014","mg":"01","data":"20140110","symbol":"AB/1","nazwa":"Tarcza 'Max' <R>","ilosc":"1",
       "netto":"10.00","brutto":"12.30","status":"Zgłoszona","typ":"zgłoszona","opiswady":"Stuki // luz"},
      {"numer":"RK/2/2014","mg":"02","data":"20140111","symbol":"CD","nazwa":"Klocki","ilosc":"2",
       "netto":"1","brutto":"2","status":"W trakcie","typ":"niezakończona"}]})");
  auto page = BuildComplaintsPage(answer, views::ColorRoles());
  ASSERT_TRUE(page);
  const std::string body = Body(*page);
  EXPECT_NE(body.find("<DIV class='block0'>"), std::string::npos);
  EXPECT_NE(body.find("<DIV class='block1'>"), std::string::npos);
  EXPECT_NE(body.find("RK/1/2014/01"), std::string::npos);
  EXPECT_NE(body.find("<TD  class='akcja' >\n&nbsp;&nbsp;\n</TD>"), std::string::npos);  // not reported
  EXPECT_EQ(page->fstyle.size(), 56u);

  // The printout's action gives back the whole complaint, apostrophes, "//" and all.
  const std::string action = FirstAction(body);
  EXPECT_EQ(action.find("//", 14), action.size() - 2) << action;
  EXPECT_EQ(action.find('\''), std::string::npos);
  const auto parsed = views::ParseAction(action);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->command, "DO_PRINT");
  const app::Json back = app::ParseJsonObject(parsed->Param(0));
  EXPECT_EQ(back["nazwa"], "Tarcza 'Max' <R>");
  EXPECT_EQ(back["opiswady"], "Stuki // luz");
  EXPECT_EQ(back, answer["reklamacja"][0]);

  EXPECT_FALSE(BuildComplaintsPage(app::ParseJsonObject(R"({"LISTAREKLAMACJI":false})"), views::ColorRoles()));
  auto header = BuildComplaintsPage(app::ParseJsonObject(R"({"LISTAREKLAMACJI":true})"), views::ColorRoles());
  ASSERT_TRUE(header);
  EXPECT_EQ(Body(*header).find("block0"), std::string::npos);
}

TEST(Complaints, DocumentsWithTheProduct) {
  testing::DebugCapture debug;
  auto page = BuildComplaintDocumentsPage(app::ParseJsonObject(R"({"LISTADOREK":true,"wynik":[
      {"mg":"01","dokument":"FV/1/2014","data":"20140101","unidok":"41"},
      {"mg":"02","dokument":"WZ/2/2014","data":"20140102","unidok":"42"}]})"),
                                          views::ColorRoles());
  ASSERT_TRUE(page);
  const std::string body = Body(*page);
  EXPECT_NE(body.find("<TR class='poz1'>"), std::string::npos);
  EXPECT_EQ(FirstAction(body), R"(ACT:DO_SEL//"41"//)");
  const auto first = views::ParseAction(FirstAction(body));
  ASSERT_TRUE(first);
  EXPECT_EQ(ChosenComplaintDocument(*first), "41");
  bool counted = false;
  for (const auto& m : debug.Messages()) counted |= m == "LISTADOREK : 1";
  EXPECT_TRUE(counted);
  EXPECT_FALSE(BuildComplaintDocumentsPage(app::ParseJsonObject(R"({"LISTADOREK":false})"), views::ColorRoles()));
}

// Whatever the unidok holds, "Wybierz" gives back that document and no other.
TEST(Complaints, ChosenDocumentSurvivesAnyUnidok) {
  for (const std::string unidok : {"7//8", "//", "a/b//c///", "FV 1/2014", "x\\//y", "'&amp;<b>\"", "Łódź//Ž", ""}) {
    app::Json answer = app::ParseJsonObject(R"({"LISTADOREK":true})");
    answer["wynik"] = app::Json::array({app::Json{{"mg", "01"}, {"dokument", "FV"}, {"data", "20140101"}, {"unidok", unidok}}});
    auto page = BuildComplaintDocumentsPage(answer, views::ColorRoles());
    ASSERT_TRUE(page) << unidok;
    // What the browser hands back: the attribute with its one character reference undone.
    std::string action = FirstAction(Body(*page));
    for (std::size_t at; (at = action.find("&#39;")) != std::string::npos;) action.replace(at, 5, "'");
    const auto parsed = views::ParseAction(action);
    ASSERT_TRUE(parsed) << action;
    EXPECT_EQ(parsed->params.size(), 2u) << action;
    EXPECT_EQ(ChosenComplaintDocument(*parsed), unidok) << action;
  }
  for (const char* other : {"ACT:DO_SEL//41//", "ACT:DO_SEL//", "ACT:DO_SEL//{}//", R"(ACT:DO_PRINT//"41"//)"}) {
    EXPECT_FALSE(ChosenComplaintDocument(*views::ParseAction(other))) << other;
  }
}

TEST(Complaints, RequestAndAnswer) {
  TComplaintForm form;
  form.cardata_model = "Škoda";
  form.datamont = "20140105";
  form.osr = 1;
  const app::Json m = ComplaintMembers(form, "000123", "41");
  std::vector<std::string> keys;
  for (auto it = m.begin(); it != m.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected = {
      "towar", "nrrejestracyjny", "markamodel", "nrsilnika", "vin", "rok", "pojemnosc", "licznikmontaz",
      "licznikmontazdata", "licznikdemontaz", "licznikdemontazdata", "ilosc", "nrseryjny", "opiswady", "unidok",
      "formazwrotu", "formareklamacji"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(m["formazwrotu"], "notakredytowa");
  EXPECT_EQ(m["formareklamacji"], "odeslanie");
  EXPECT_EQ(m["ilosc"], "1");

  struct Case {
    int http;
    const char* answer;
    int status;
    const char* message;
  };
  const Case cases[] = {{200, R"({"DODAJREKLAMACJE":true,"status":1})", 1, "Reklamacje dodano."},
                        {200, R"({"DODAJREKLAMACJE":true,"status":2,"errkom":"X"})", 2, "Błąd dodawania reklamacji.\nX"},
                        {200, R"({"DODAJREKLAMACJE":false,"status":1})", -1, "Błąd dodawania reklamacji.\nX"},
                        {500, "{}", -1, "Błąd dodawania reklamacji.\nX"}};
  TComplaintSending sending;
  for (const Case& c : cases) {
    ReadComplaintAnswer(c.http, app::ParseJsonObject(c.answer), sending);
    EXPECT_EQ(sending.dodajreklamacjestatus, c.status) << c.answer;
    EXPECT_EQ(ComplaintSentMessage(sending), c.message) << c.answer;
  }
}

TEST(Complaints, ComplainantAndVariables) {
  EXPECT_EQ(ComplainantName(app::ParseJsonObject(R"({"nazwa":" AUTO-SERWIS ","nazwa2":""})")), "AUTO-SERWIS ");
  EXPECT_EQ(ComplainantName(app::ParseJsonObject(R"({"nazwa":"A","nazwa2":" B "})")), "A B");
  const app::Json complaint = app::ParseJsonObject(R"({"numer":"RK/1","ilosc":"2"})");
  EXPECT_EQ(ComplaintVariable(complaint, "numer", "N"), "RK/1");
  EXPECT_EQ(ComplaintVariable(complaint, "nrseryjny", "N"), "");
  EXPECT_EQ(ComplaintVariable(complaint, "nazwarekl", "N"), "N");
}

}  // namespace
}  // namespace zunar::documents
