#include "core/product/product_info.h"

#include <gtest/gtest.h>

#include "core/app/wire_json.h"

namespace zunar::product {
namespace {

TEST(Dos2Request, MembersInOrder) {
  EXPECT_EQ(app::ToWireJson(Dos2Members("PL", "S-1", "000123")),
            R"({"langid":"PL","sessionId":"S-1","uni":"000123"})");
  EXPECT_FALSE(ShouldAskDos2("   "));
  EXPECT_FALSE(ShouldAskDos2(""));
  EXPECT_TRUE(ShouldAskDos2(" 1 "));
}

TEST(Dos2Answer, StoredOnlyForANonEmptyProductObject) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool stored;
    const char* session;  // nullptr: none taken
  };
  const Case cases[] = {
      {"product", 200, R"({"sessionId":"N","getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1"}}}})", true, "N"},
      {"a 401 with an object is an answer", 401, R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"x":1}}}})", true, nullptr},
      {"empty product object", 200, R"({"sessionId":"N","getProductsInfoResponse":{"productInfoList":{"productInfo":{}}}})", false, "N"},
      {"product is an array", 200, R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":[{"id":"1"}]}}})", false, nullptr},
      {"no product", 200, R"({"DOS2":true})", false, nullptr},
      {"404", 404, R"({"sessionId":"N","getProductsInfoResponse":{"productInfoList":{"productInfo":{"id":"1"}}}})", false, nullptr},
      {"500", 500, R"({"sessionId":"N"})", false, nullptr},
      {"not JSON", 200, "<html>oops</html>", false, nullptr},
  };
  for (const Case& c : cases) {
    const TDos2Result r = ReadDos2Answer(c.status, app::ParseJsonObject(c.body));
    EXPECT_EQ(r.info.has_value(), c.stored) << c.name;
    EXPECT_EQ(r.sessionId.has_value(), c.session != nullptr) << c.name;
    if (c.session != nullptr && r.sessionId) {
      EXPECT_EQ(*r.sessionId, c.session) << c.name;
    }
  }
}

TEST(Dos2Answer, ValuesAndLogLines) {
  const auto answer = app::ParseJsonObject(R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{
      "id":"000123","currency":" ","priceCatExclTax":"12.34567","priceCatInclTax":15.185,"hasDeposit":"1",
      "depositPriceExclTax":2,"unit":"szt","tax":"23",
      "stockInfoList":{"stockInfo":[
        {"warehouseId":"01","quantityShow":"5","quantity":5,"priceExclTax":"9.9999","quantityMultiplier":"4"},
        {"warehouseId":"02","quantity":"x","viewOnly":"1","externalStockInfo":{"warehouseShow":{},"deliveryTimeShow":"2 dni"}},
        "not an object"]}}}}})");
  const TDos2Result r = ReadDos2Answer(200, answer);
  ASSERT_TRUE(r.info);
  const TProductInfo& i = *r.info;
  EXPECT_TRUE(i.hasId);
  EXPECT_EQ(i.CurrencyOr("PLN"), "PLN");
  EXPECT_EQ(i.priceCatExclTax, Currency::FromRaw(123457));
  EXPECT_EQ(i.priceCatInclTax, Currency::FromRaw(151850));
  EXPECT_TRUE(i.hasDeposit);
  EXPECT_EQ(i.TaxPercent(), 23);
  ASSERT_EQ(i.stock.size(), 2u);
  EXPECT_EQ(i.stock[0].priceExclTax, Currency::FromRaw(99999));
  EXPECT_EQ(i.stock[0].quantityMultiplier, 4);
  EXPECT_FALSE(i.stock[0].viewOnly);  // no mark: orderable
  EXPECT_FALSE(i.stock[0].external);
  EXPECT_TRUE(i.stock[1].viewOnly);
  EXPECT_EQ(i.stock[1].quantity, 0);
  ASSERT_TRUE(i.stock[1].external);
  EXPECT_EQ(i.stock[1].external->warehouseShow, "");
  EXPECT_EQ(i.stock[1].external->deliveryTimeShow, "2 dni");
  EXPECT_EQ(r.log, (std::vector<std::string>{"12.35", "15.19", "Ilosc : +5", "Ilosc : +0"}));
}

TEST(Dos2Answer, WithoutIdThePricesAreAbsent) {
  const TDos2Result r = ReadDos2Answer(
      200, app::ParseJsonObject(R"({"getProductsInfoResponse":{"productInfoList":{"productInfo":{"currency":"EUR"}}}})"));
  ASSERT_TRUE(r.info);
  EXPECT_FALSE(r.info->hasId);
  EXPECT_FALSE(r.info->hasStockList);
  EXPECT_EQ(r.info->CurrencyOr("PLN"), "EUR");
}

}  // namespace
}  // namespace zunar::product
