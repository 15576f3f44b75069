#include <gtest/gtest.h>

#include <map>

#include "core/app/wire_json.h"
#include "core/product/all_warehouses_stock.h"
#include "core/product/photos_and_description.h"
#include "core/product/replacements.h"
#include "product_test_support.h"

namespace zunar::product {
namespace {

using app::Json;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(AllWarehousesStockTest, ReadsTheWarehousesOfTheFirstProduct) {
  const Json answer = Json::parse(R"({"DOS":true,"towar0":[{"towar":[{"mg":[
      {"symbol":"01","ilosc":"12"},{"symbol":"XX","ilosc":5},{"ilosc":"9"}]}]}]})");
  const auto stock = ReadDosAllAnswer(answer);
  ASSERT_TRUE(stock);
  ASSERT_EQ(stock->size(), 2u);
  EXPECT_EQ((*stock)[1].ilosc, "5");

  for (const char* refused : {R"({"DOS":false,"towar0":[{"towar":[{"mg":[]}]}]})", R"({"DOS":true})",
                              R"({"DOS":true,"towar0":[]})", R"({"DOS":true,"towar0":[{}]})", "[]"})
    EXPECT_FALSE(ReadDosAllAnswer(Json::parse(refused))) << refused;
}

TEST(AllWarehousesStockTest, PageNamesKnownWarehousesAndShowsUnknownCodesBare) {
  MapLookups lookups;
  lookups.warehouses["01"] = "Centrala";
  const std::string page =
      AllWarehousesPage({{"01", "12"}, {"XX", "5"}}, "szt", lookups, views::ColorRoles{});
  EXPECT_TRUE(Contains(page, "Stany magazynowe"));
  EXPECT_TRUE(Contains(page, "Centrala  [01]"));
  EXPECT_TRUE(Contains(page, "\r\nXX\r\n"));
  EXPECT_TRUE(Contains(page, "12 szt"));
  EXPECT_TRUE(Contains(page, "div.to_right"));
}

TEST(AllWarehousesStockTest, RequestMembers) {
  const Json m = DosAllMembers("CZ", "000123");
  EXPECT_EQ(m["wszystkiemagazyny"], 1);
  EXPECT_EQ(m["uni"], "000123");
  EXPECT_EQ(m["langid"], "CZ");
  EXPECT_FALSE(DozMembers("PL", "   ").contains("uni"));
}

// A replacement answer with the fields of one entry replaced by `entry`.
std::vector<TReplacement> ReadOne(const std::string& entry) {
  const auto r = ReadDozAnswer(Json::parse(R"({"DOZ":true,"towar0":[{"towar":[)" + entry + "]}]}"));
  return r ? *r : std::vector<TReplacement>{};
}

TEST(ReplacementsTest, PricesCurrencyAndMissingProducts) {
  std::map<std::string, catalogue::OfferRow> offer;
  offer["000002"].JM = "kpl";
  offer["000003"].JM = "szt";
  const catalogue::OfferRecordLookup lookup = [&](const std::string& n) -> std::shared_ptr<const catalogue::OfferRow> {
    const auto it = offer.find(n);
    return it == offer.end() ? nullptr : std::make_shared<catalogue::OfferRow>(it->second);
  };
  std::vector<TReplacement> reps = ReadOne(
      R"({"uni":"000002","symbol":"AB","nazwa":"Pompa","waluta":"EUR","vat":23,"stan":"4","mg":[{"cena":"10"}]},
         {"uni":"000003","symbol":"CD","nazwa":"Filtr","vat":0,"stan":"1","mg":[{"cena":"abc"}]},
         {"uni":"999999","symbol":"EF","nazwa":"Brak","vat":23,"stan":"1","mg":[]})");
  ASSERT_EQ(reps.size(), 3u);
  EXPECT_EQ(reps[1].cena, 0);
  const std::string page = ReplacementsPage(reps, lookup, true, "PLN", views::ColorRoles{});
  EXPECT_TRUE(Contains(page, "10.00 EUR"));
  EXPECT_TRUE(Contains(page, "12.30 EUR"));
  EXPECT_TRUE(Contains(page, "0.00 PLN"));  // no "waluta": the account's currency
  EXPECT_TRUE(Contains(page, "4 kpl"));
  EXPECT_TRUE(Contains(page, "ACT:DO_SEL//000002//"));
  EXPECT_TRUE(Contains(page, "ACT:DO_ZAM//000003//"));
  EXPECT_FALSE(Contains(page, "000009"));
  EXPECT_FALSE(Contains(page, "Brak"));  // not in the local offer

  const std::string hidden = ReplacementsPage(reps, lookup, false, "PLN", views::ColorRoles{});
  EXPECT_FALSE(Contains(hidden, "10.00"));
  EXPECT_TRUE(Contains(hidden, "&nbsp;&nbsp;\r\n</TD>"));
}

TEST(ReplacementsTest, GrossAndRefusedAnswers) {
  EXPECT_DOUBLE_EQ(ReplacementGross(10, 23), 12.3);
  EXPECT_DOUBLE_EQ(ReplacementGross(10, 0), 10);
  EXPECT_FALSE(ReadDozAnswer(Json::parse(R"({"DOZ":false})")));
  EXPECT_FALSE(ReadDozAnswer(Json::object()));
  EXPECT_TRUE(ReadOne(R"({"uni":"1","mg":{}})").front().cena == 0);
}

TEST(PhotosTest, AddressCarriesNoCredentials) {
  const TPhotoService service =
      TPhotoService::FromAccount(Json::parse(R"({"photo_www":"127.0.0.1:81","photo_user":"u","photo_pass":"tajne"})"));
  EXPECT_EQ(service.pass, "tajne");
  EXPECT_EQ(service.Address("foto/000001/1.jpg"), "http://127.0.0.1:81/foto/000001/1.jpg");
  const auto names = ReadPhotoList(Json::parse(R"({"img":[{"nazwa":"a/1.jpg"},{"x":1},{"nazwa":"a/2.jpg"}]})"));
  ASSERT_TRUE(names);
  EXPECT_EQ(*names, (std::vector<std::string>{"a/1.jpg", "a/2.jpg"}));
  EXPECT_TRUE(ReadPhotoList(Json::parse(R"({"img":[]})"))->empty());
  EXPECT_FALSE(ReadPhotoList(Json::parse(R"({"komunikat":"x"})")));
}

}  // namespace
}  // namespace zunar::product
