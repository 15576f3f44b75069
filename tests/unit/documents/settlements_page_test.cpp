#include "core/documents/settlements_page.h"

#include <gtest/gtest.h>

#include <ctime>

#include "support/debug_capture.h"

namespace zunar::documents {
namespace {

using std::chrono::system_clock;

std::string Body(const views::THTmlPage& page) {
  std::string out;
  for (const auto& l : page.fbody) out += l + "\n";
  return out;
}

// Local noon of the day `days` from today, and that day as "yyyymmdd".
system_clock::time_point Noon() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = 12, tm.tm_min = 0, tm.tm_sec = 0, tm.tm_isdst = -1;
  return system_clock::from_time_t(std::mktime(&tm));
}
std::string Day(int days) {
  std::time_t t = system_clock::to_time_t(Noon()) + days * 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
  return buf;
}

TEST(Settlements, DaysPastDue) {
  const auto now = Noon();
  EXPECT_EQ(DaysPastDue(Day(-1), now), 1);
  EXPECT_EQ(DaysPastDue(Day(3), now), -2);
  EXPECT_EQ(DaysPastDue(Day(0), now), 0);
  EXPECT_EQ(DaysPastDue(Day(1), now), 0);  // less than a day ahead
  EXPECT_EQ(DaysPastDue(Day(-30), now), 30);
  EXPECT_FALSE(DaysPastDue("2014", now));
  EXPECT_FALSE(DaysPastDue("abcdefgh", now));
}

// Due dates of a hostile "/ROZ/" answer: no day that is not in the calendar, and no overflow for
// one far from today.
TEST(Settlements, DaysPastDueOfDatesOutsideTheCalendar) {
  const auto now = Noon();
  for (const char* due : {"00000000", "20261313", "20260230", "20261200", "20~61106", "-2147483648", "2026 1 1",
                          "+2026010"})
    EXPECT_FALSE(DaysPastDue(due, now)) << due;
  const auto farAhead = DaysPastDue("99991231", now);
  ASSERT_TRUE(farAhead);
  EXPECT_LT(*farAhead, -2'500'000);
  EXPECT_GT(*farAhead, -3'000'000);
  const auto longAgo = DaysPastDue("00010101", now);
  ASSERT_TRUE(longAgo);
  EXPECT_GT(*longAgo, 700'000);
}

TEST(Settlements, BalancePerCurrency) {
  const auto answer = app::ParseJsonObject(R"({"ROZ":true,"dok":[
      {"data_wystawienia":"20140101","data_zaplaty":"20140115","doksymbol":"FV/1/2014","kwota":"100","dozap":"100","waluta":"PLN"},
      {"data_wystawienia":"20140102","data_zaplaty":"20140116","doksymbol":"KOR/1/2014","kwota":"-40","dozap":"-40","waluta":" "},
      {"data_wystawienia":"20140103","data_zaplaty":"20140117","doksymbol":"FE/1/2014","kwota":"50","dozap":"0","waluta":"EUR"},
      {"data_wystawienia":"20140104","data_zaplaty":"20140118","doksymbol":"FE/2/2014","kwota":"1234.5","dozap":"1234.5","waluta":"CZK"}]})");
  testing::DebugCapture debug;
  auto pages = BuildSettlementPages(answer, "PLN", Noon(), views::ColorRoles());
  ASSERT_TRUE(pages);
  const std::string list = Body(pages->settlements);
  EXPECT_NE(list.find("2014-01-15"), std::string::npos);
  EXPECT_NE(list.find("KOR/1/2014"), std::string::npos);
  EXPECT_NE(list.find("<TD  class='waluta' >\nPLN\n</TD>\n</TR>\n<TR>\n<TD  class='data' >\n2014-01-03"),
            std::string::npos);  // the blank currency became the default one
  const std::string balance = Body(pages->balance);
  EXPECT_NE(balance.find("Waluta \nPLN"), std::string::npos);
  EXPECT_NE(balance.find("Należności :\n</TD>\n<TD  class='cena_w' colspan='1' >\n-40\n"), std::string::npos)
      << balance;
  EXPECT_NE(balance.find("Zobowiązania :\n</TD>\n<TD  class='cena_w' colspan='1' >\n100\n"), std::string::npos);
  EXPECT_NE(balance.find("Saldo :\n</TD>\n<TD  class='cena_w' colspan='1' >\n60.00\n"), std::string::npos);
  // EUR has only a settled document: no record. CZK has no receivables: "0.00".
  EXPECT_EQ(balance.find("EUR"), std::string::npos);
  EXPECT_NE(balance.find("Zobowiązania :\n</TD>\n<TD  class='cena_w' colspan='1' >\n1234.5\n"), std::string::npos);
  EXPECT_NE(balance.find("Saldo :\n</TD>\n<TD  class='cena_w' colspan='1' >\n1234.50\n"), std::string::npos);

  for (const char* bad : {R"({"ROZ":false,"dok":[]})", R"({"ROZ":true})", R"({"ROZ":true,"dok":{}})", "{}"})
    EXPECT_FALSE(BuildSettlementPages(app::ParseJsonObject(bad), "PLN", Noon(), views::ColorRoles())) << bad;
  // An empty list still builds both pages; the card has no currency.
  auto empty = BuildSettlementPages(app::ParseJsonObject(R"({"ROZ":true,"dok":[]})"), "PLN", Noon(), views::ColorRoles());
  ASSERT_TRUE(empty);
  EXPECT_EQ(Body(empty->balance).find("Waluta"), std::string::npos);
}

}  // namespace
}  // namespace zunar::documents
