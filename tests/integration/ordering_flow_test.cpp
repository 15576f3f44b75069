// The ordering spine against the reference server: the offer and its inline search over the
// world's catalogue files, the panel's "/DOS2/", the order dialog's rules and "/ZAM2/", the basket
// page with its totals, the comment, the availability page, the confirmation and "/ISORNOT/".
// Requests are built and answers read by the client's own routines.
#include "core/documents/basket_text.h"
#include "support/server_fixture.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_inline_search.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/xor_file.h"
#include "core/documents/availability_page.h"
#include "core/documents/basket_page.h"
#include "core/documents/basket_requests.h"
#include "core/product/catalogue_lookups.h"
#include "core/product/order_dialog.h"
#include "core/product/panel_page.h"
#include "core/product/product_calls.h"
#include "core/product/product_info.h"

namespace zunar::testing {
namespace {

using nlohmann::json;

// Customer 100002 (password "ŁĄKA"): its basket belongs to these tests, the demo customer's stays as seeded.
// Against the server with all its answers and against `serve --minimal`.
class OrderingFlowTest : public ServerTest, public ::testing::WithParamInterface<AnswerMode> {
 protected:
  OrderingFlowTest() : ServerTest(SharedServer(GetParam())) {}
  bool Minimal() const { return GetParam() == AnswerMode::kMinimal; }

  static constexpr const char* kKlient = "100002";
  static constexpr const char* kPass = "ŁĄKA";

  void SetUp() override {
    account_ = PostJson("/ATH/", Dane(kKlient, ClientPasswordDigest(kPass)));
    ASSERT_EQ(account_["ATH"], true) << account_.dump();
    key_ = catalogue::XorKeyFromAccountText(account_.value("xorstr", ""));
    dbdir_ = std::filesystem::path(server_.World()) / "catalogue" / "db";
    const auto path = dbdir_ / catalogue::kOfferTable;
    table_ = std::make_unique<catalogue::DbfTable>(path, key_);
    index_ = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
    model_ = std::make_unique<catalogue::OfferRowModel>(*table_, *index_);
    lookups_ = std::make_unique<product::TCatalogueLookups>(dbdir_, key_);
    account.czykatalogowe = true;
    account.czyceny = account_.value("czyceny", false);
    account.allmg = account_.value("allmg", false);
    account.defwaluta = account_.value("walutka", "PLN");
    account.mglist = account_.value("mglist", "");
    account.md = account_.value("md", "");
    product::ReadAccountDisplayKeys(account_, account);
    // Start from an empty basket.
    for (const json& d : Basket().value("dokument", json::array())) Post("/DELREZ/", documents::DelRezMembers(d["unidok"]));
  }

  // Posts the client's members under "dane" after "klient" and "pass".
  json Post(const std::string& path, const app::Json& members) {
    return PostJson(path, Dane(kKlient, kPass, json::parse(members.dump())));
  }
  json Basket() { return Post("/LDO/", documents::BasketRequestMembers("PL", documents::TodayYyyymmdd())); }
  void TakeSession(const json& answer) {
    if (answer.contains("sessionId")) session_ = answer["sessionId"];
  }

  std::optional<product::TProductInfo> Dos2(const std::string& numer) {
    const json raw = Post("/DOS2/", product::Dos2Members("PL", session_, numer));
    const product::TDos2Result r = product::ReadDos2Answer(200, app::ParseJsonObject(raw.dump()));
    if (r.sessionId) session_ = *r.sessionId;
    return r.info;
  }

  // The first product of the offer (in symbol order) with an order multiple above 1.
  std::pair<std::shared_ptr<const catalogue::OfferRow>, product::TProductInfo> ProductWithMultiple() {
    for (std::uint64_t n = 0; n < model_->RowCount(); ++n) {
      auto row = model_->Row(n);
      auto info = Dos2(row->NUMER);
      if (info && info->hasId && !info->stock.empty() && info->stock.front().quantityMultiplier > 1) return {row, *info};
    }
    ADD_FAILURE() << "no product with an order multiple";
    return {};
  }

  json account_;
  std::string key_;
  std::filesystem::path dbdir_;
  std::unique_ptr<catalogue::DbfTable> table_;
  std::unique_ptr<catalogue::MdxFile> index_;
  std::unique_ptr<catalogue::OfferRowModel> model_;
  std::unique_ptr<product::TCatalogueLookups> lookups_;
  product::TPanelAccount account;
  std::string session_;
};

bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_P(OrderingFlowTest, FromTheInlineSearchToAConfirmedReservation) {
  auto [product, info] = ProductWithMultiple();
  ASSERT_TRUE(product);

  // The user types the start of the symbol: the grid lands on the first product with it.
  const std::string typed = product->SYMBOLUTF.substr(0, 4);
  const catalogue::InlineSearchResult found = catalogue::RunInlineSearch(*model_, typed);
  ASSERT_EQ(found.kind, catalogue::InlineSearchResult::Kind::kFound);
  EXPECT_EQ(model_->Row(found.row)->SYMBOLUTF.substr(0, 4), typed);
  EXPECT_EQ(catalogue::RunInlineSearch(*model_, typed + "#").kind, catalogue::InlineSearchResult::Kind::kNotFound);

  // The panel: prices and stock from the server, warehouse names from the catalogue. The session id
  // is an optional member.
  EXPECT_EQ(session_.size(), Minimal() ? 0u : 32u);
  const product::TPanelPage panel =
      product::BuildFilledPanel(*product, &info, account, *lookups_, false, 1, views::ColorRoles());
  const auto& body = panel.page.fbody;
  EXPECT_TRUE(Contains(body, "Klienta"));
  EXPECT_TRUE(Contains(body, documents::FormatMoney(info.stock.front().priceExclTax) + " " + info.CurrencyOr("PLN")));
  EXPECT_TRUE(Contains(body, "Krotność"));
  EXPECT_TRUE(Contains(body, std::to_string(info.stock.front().quantityMultiplier)));
  const std::string firstWarehouse = info.stock.front().warehouseId;
  EXPECT_TRUE(Contains(body, product::WarehouseLabel(firstWarehouse, *lookups_)));
  EXPECT_NE(product::WarehouseLabel(firstWarehouse, *lookups_), firstWarehouse);  // the name is known
  EXPECT_EQ(panel.krotnosc, info.stock.front().quantityMultiplier);

  // The order dialog: warehouses without the view-only ones, the multiple and its hint.
  const product::TOrderDialogView dialog =
      product::BuildOrderDialogView(*product, &info, account, *lookups_, product::TZamFormState{}, views::ColorRoles());
  const int k = dialog.state.krotka;
  ASSERT_GT(k, 1);
  const auto items = product::WarehouseItems(account.mglist, dialog.state.viewOnlymg, *lookups_);
  ASSERT_FALSE(items.empty());
  for (const std::string& v : dialog.state.viewOnlymg) {
    for (const std::string& item : items) EXPECT_NE(product::WarehouseCodeOfItem(item), v);
  }
  const int chosen = product::DefaultWarehouseItem(items, account.md);
  ASSERT_GE(chosen, 0);
  double quantity = product::ApplyQuantityRule(1, k);
  EXPECT_EQ(quantity, k);
  EXPECT_TRUE(product::MultipleHint(k + 1, k));  // "Zamów" with a wrong quantity stays in the dialog
  quantity = 2 * k;
  ASSERT_FALSE(product::MultipleHint(quantity, k));

  const json ordered = Post("/ZAM2/", product::Zam2Members(items[static_cast<std::size_t>(chosen)], "", false, session_,
                                                           product->NUMER, product::QuantityText(quantity, dialog.state.decimals),
                                                           product::TypDok(account.zamRodzDok, -1)));
  // Any object is an accepted order; the minimal server sends an empty one.
  EXPECT_FALSE(product::ReadZam2Answer(200, false, app::ParseJsonObject(ordered.dump())).refused) << ordered.dump();
  EXPECT_EQ(ordered.contains("ZAM2"), !Minimal()) << ordered.dump();
  TakeSession(ordered);

  // The basket: one document, one position, the totals in currency arithmetic.
  documents::TBasketTables tables;
  auto names = [&](const std::string& numer) -> std::optional<std::string> {
    const auto hit = model_->FindNumer(numer);
    if (!hit) return std::nullopt;
    return hit->record->NAZWA;
  };
  const json basket = Basket();
  auto page = documents::BuildBasketPage(app::ParseJsonObject(basket.dump()), tables, names, account.czyceny,
                                         views::ColorRoles());
  ASSERT_TRUE(page);
  ASSERT_EQ(tables.BAZA_BASKET_NG.size(), 1u);
  ASSERT_EQ(tables.BAZA_BASKET.size(), 1u);
  EXPECT_EQ(documents::BasketBadge(tables).count, 1u);
  const documents::TBasketPositionRow& position = tables.BAZA_BASKET[0];
  EXPECT_EQ(position.UNITOW, product->NUMER);
  EXPECT_EQ(position.NAZWA, product->NAZWA);
  EXPECT_EQ(position.ILOSC, std::to_string(2 * k));
  const documents::Currency expectedNet =
      documents::Currency::Parse(position.ILOSC).value() * documents::Currency::Parse(position.NETTO).value();
  EXPECT_EQ(page->sumaNetto, expectedNet);
  EXPECT_TRUE(Contains(page->page.fbody, documents::FormatMoney(expectedNet)));
  EXPECT_TRUE(Contains(page->page.fbody, product->NAZWAUTF));
  const std::string unidok = basket["dokument"][0]["unidok"];

  // The comment and description, edited with Polish letters.
  Post("/WSTAWOPIS/", documents::OpisRezMembers(unidok, documents::ServerUtf8Encoding("Dostawa na środę"),
                                                documents::ServerUtf8Encoding("Pilne – Łódź")));
  tables.Clear();
  page = documents::BuildBasketPage(app::ParseJsonObject(Basket().dump()), tables, names, true, views::ColorRoles());
  ASSERT_TRUE(page);
  EXPECT_TRUE(Contains(page->page.fbody, "KOMENTARZ : Pilne – Łódź"));
  EXPECT_TRUE(Contains(page->page.fbody, "OPIS : Dostawa na środę"));
  const std::string opisAction = "<FORM action='ACT:DO_OPIS//" + unidok + "//Pilne – Łódź//Dostawa na środę//'>";
  EXPECT_TRUE(Contains(page->page.fbody, opisAction));

  // Availability of the document's positions.
  const json nfo = Post("/NFO/", documents::NfoMembers(session_, unidok));
  EXPECT_EQ(nfo.contains("NFO"), !Minimal()) << nfo.dump();
  TakeSession(nfo);
  const views::THTmlPage availability = documents::BuildAvailabilityPage(app::ParseJsonObject(nfo.dump()), views::ColorRoles());
  EXPECT_TRUE(Contains(availability.fbody, "<TR class='poz0'>"));
  EXPECT_TRUE(Contains(availability.fbody, product->SYMBOLUTF));

  // "Realizuj": the document leaves the basket and is among the reservations.
  const json confirmed = Post("/WSTAWOK2/", documents::WstawOkMembers(unidok, session_));
  EXPECT_EQ(confirmed.contains("WSTAWOK2"), !Minimal()) << confirmed.dump();
  tables.Clear();
  page = documents::BuildBasketPage(app::ParseJsonObject(Basket().dump()), tables, names, true, views::ColorRoles());
  ASSERT_TRUE(page);
  EXPECT_EQ(documents::BasketBadge(tables).count, 0u);
  app::Json list = app::Json::object();
  list["id"] = "LISTAREZERWACJI";
  list["dataod"] = "20000101";
  list["datado"] = documents::TodayYyyymmdd();
  const json reservations = Post("/LDO/", list);
  bool listed = false;
  for (const json& d : reservations.value("dokument", json::array())) listed = listed || d.value("unidok", "") == unidok;
  EXPECT_TRUE(listed) << reservations.dump();
}

TEST_P(OrderingFlowTest, RemovingAPositionAndADocument) {
  auto row = model_->Row(0);
  ASSERT_TRUE(row);
  auto info = Dos2(row->NUMER);
  ASSERT_TRUE(info);
  const int k = static_cast<int>(std::max<std::int64_t>(1, info->stock.empty() ? 1 : info->stock.front().quantityMultiplier));
  const json ordered =
      Post("/ZAM2/", product::Zam2Members(info->stock.front().warehouseId + "//x//", "", false, session_, row->NUMER,
                                          std::to_string(k), "0"));
  ASSERT_FALSE(product::ReadZam2Answer(200, false, app::ParseJsonObject(ordered.dump())).refused) << ordered.dump();
  const json basket = Basket();
  const json& pos = basket["dokument"][0]["pozycja"][0];
  const std::string unidok = basket["dokument"][0]["unidok"];
  const json removed = Post("/DELPOZ/", documents::DelPozMembers(unidok, pos["unitow"], pos["ilosc"], pos["typdok"]));
  EXPECT_EQ(documents::DelPozResult(200, app::ParseJsonObject(removed.dump())), 1) << removed.dump();
  EXPECT_TRUE(Basket().value("dokument", json::array()).empty());
  // Removing what is gone gives no status 1.
  const json again = Post("/DELPOZ/", documents::DelPozMembers(unidok, pos["unitow"], pos["ilosc"], pos["typdok"]));
  EXPECT_EQ(documents::DelPozResult(200, app::ParseJsonObject(again.dump())), 0);

  Post("/ZAM2/", product::Zam2Members(info->stock.front().warehouseId, "opis", true, session_, row->NUMER,
                                      std::to_string(k), "0"));
  const json withNew = Basket();
  ASSERT_EQ(withNew["dokument"].size(), 1u);
  EXPECT_EQ(withNew["dokument"][0]["opis"], "opis");  // a new reservation carries its description
  Post("/DELREZ/", documents::DelRezMembers(withNew["dokument"][0]["unidok"]));
  EXPECT_TRUE(Basket().value("dokument", json::array()).empty());
}

TEST_P(OrderingFlowTest, AvailabilityCheckAndUnknownProduct) {
  auto row = model_->Row(0);
  ASSERT_TRUE(row);
  // No password in the body: "klient" and the members only; the password goes as Basic
  // authentication.
  client_.SetBasicAuth(kKlient, kPass);
  json dane = json::parse(product::IsOrNotMembers(row->NUMER, account.mglist).dump());
  dane["klient"] = kKlient;
  const json isOrNot = PostJson("/ISORNOT/", dane);
  const bool available = product::IsOrNotResult(200, app::ParseJsonObject(isOrNot.dump()));
  EXPECT_EQ(available, isOrNot.value("ISORNOT", false) && isOrNot.value("ilosc", 0.0) > 0);
  EXPECT_FALSE(product::IsOrNotResult(
      200, app::ParseJsonObject(PostJson("/ISORNOT/", Dane(kKlient, kPass, {{"towar", "XXXXXX"}, {"mglist", ""}})).dump())));

  // An unknown product: an answer without a product object, so the panel keeps the local part.
  EXPECT_FALSE(Dos2("XXXXXX"));
  const product::TPanelPage panel =
      product::BuildFilledPanel(*row, nullptr, account, *lookups_, false, 1, views::ColorRoles());
  EXPECT_FALSE(Contains(panel.page.fbody, "Ceny"));
  EXPECT_EQ(panel.buttons, product::TPanelButtons{});
}

INSTANTIATE_TEST_SUITE_P(Modes, OrderingFlowTest, ::testing::Values(AnswerMode::kFull, AnswerMode::kMinimal),
                         AnswerModeName);

}  // namespace
}  // namespace zunar::testing
