#include "core/documents/currency.h"

#include <gtest/gtest.h>

namespace zunar::documents {
namespace {

TEST(Currency, Parse) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> raw;
  };
  const Case cases[] = {
      {"10.005", 100050},   {" 2 ", 20000},       {"-1.5", -15000},    {"+3", 30000},
      {"0.00004", 0},       {"0.00005", 1},       {"1.23456", 12346},  {".5", 5000},
      {"5.", 50000},        {"", std::nullopt},   {"1,5", std::nullopt}, {"abc", std::nullopt},
      {"1.2.3", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"1e3", std::nullopt},
      {"900000000001", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto v = Currency::Parse(c.text);
    EXPECT_EQ(v.has_value(), c.raw.has_value()) << c.text;
    if (v && c.raw) {
      EXPECT_EQ(v->Raw(), *c.raw) << c.text;
    }
  }
}

TEST(Currency, FromJsonReadsNumbersAndTexts) {
  EXPECT_EQ(Currency::FromJson(app::Json(10.005)).Raw(), 100050);  // not 10.0049...
  EXPECT_EQ(Currency::FromJson(app::Json(3)).Raw(), 30000);
  EXPECT_EQ(Currency::FromJson(app::Json("12.5")).Raw(), 125000);
  EXPECT_EQ(Currency::FromJson(app::Json("x")).Raw(), 0);
  EXPECT_EQ(Currency::FromJson(app::Json()).Raw(), 0);
  EXPECT_EQ(Currency::FromJson(app::Json(true)).Raw(), 0);
  EXPECT_EQ(Currency::Member(app::ParseJsonObject(R"({"a":"1.25"})"), "a").Raw(), 12500);
  EXPECT_EQ(Currency::Member(app::Json::array(), "a").Raw(), 0);
}

TEST(Currency, ProductsAndSumsStayExact) {
  const Currency q = *Currency::Parse("2");
  const Currency price = *Currency::Parse("10.005");
  EXPECT_EQ(FormatMoney(q * price), "20.01");
  // 0.1 ten times is 1 exactly.
  Currency sum;
  for (int i = 0; i < 10; ++i) sum += *Currency::Parse("0.1");
  EXPECT_EQ(sum, Currency::FromUnits(1));
  // The product is rounded to four decimals, halves to even.
  EXPECT_EQ((*Currency::Parse("0.0001") * *Currency::Parse("0.5")).Raw(), 0);      // 0.00005 -> 0.0000
  EXPECT_EQ((*Currency::Parse("0.0003") * *Currency::Parse("0.5")).Raw(), 2);      // 0.00015 -> 0.0002
  EXPECT_EQ((*Currency::Parse("-0.0003") * *Currency::Parse("0.5")).Raw(), -2);
  EXPECT_EQ((*Currency::Parse("1.2345") * *Currency::Parse("3")).Raw(), 37035);
  EXPECT_EQ((*Currency::Parse("100000000") * *Currency::Parse("1000")).Raw(), 1000000000000000LL);
}

TEST(Currency, Format) {
  struct Case {
    std::int64_t raw;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {200100, 2, "20.01"}, {200050, 2, "20.01"}, {200049, 2, "20.00"}, {-200050, 2, "-20.01"},
      {-49, 2, "0.00"},     {0, 2, "0.00"},       {12345, 4, "1.2345"}, {15000, 0, "2"},
      {5, 3, "0.001"},
  };
  for (const Case& c : cases) EXPECT_EQ(Currency::FromRaw(c.raw).Format(c.decimals), c.text) << c.raw;
  EXPECT_EQ(Currency::FromRaw(15000).Format(2, ','), "1,50");
}

}  // namespace
}  // namespace zunar::documents
