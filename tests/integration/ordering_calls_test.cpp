// The ordering routines against the reference server through the client's connection layer: the
// panel refresh with "/DOS2/", "/ZAM2/", the basket load and the basket actions run from the
// action texts of the basket page itself, "/ISORNOT/", and a server that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/authorisation.h"
#include "core/connection/lenient_json.h"
#include "core/connection/server_call.h"
#include "core/connection/tls_trust.h"
#include "core/documents/basket_calls.h"
#include "core/documents/basket_requests.h"
#include "core/product/catalogue_lookups.h"
#include "core/product/order_dialog.h"
#include "core/product/product_calls.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "support/debug_capture.h"
#include "support/answer_modes.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

using testing::DebugCapture;

// The window side of the basket actions: answers every question with yes, saves the editor with
// fixed texts, chooses "Realizuj" in the availability window and reloads the basket for real.
class AutoHost : public documents::TBasketHost {
 public:
  std::function<void()> load;
  std::vector<std::string> steps;
  std::vector<std::string> availabilityBody;

  bool Question(const std::string&, const std::string& text) override {
    steps.push_back("? " + text);
    return true;
  }
  void Information(const std::string&, const std::string& text) override { steps.push_back("i " + text); }
  void RememberFocus() override {}
  void RestoreFocus() override {}
  void ShowWaitWindow() override {}
  void HideWaitWindow() override {}
  void DisableMainWindow() override {}
  void EnableAndRaiseMainWindow() override {}
  void LoadBasket() override {
    steps.push_back("load");
    load();
  }
  bool ShowAvailability(const views::THTmlPage* page) override {
    if (page != nullptr) availabilityBody = page->fbody;
    return true;
  }
  std::optional<documents::TDescriptionEdit> EditDescription(const std::string& caption, const std::string& komentarz,
                                                             const std::string& opis) override {
    steps.push_back("edit " + caption + "|" + komentarz + "|" + opis);
    return documents::TDescriptionEdit{"Zażółć gęślą jaźń", "Dostawa na środę"};
  }
};

// Customer 100002 (password "ŁĄKA"): its basket belongs to these tests, the demo customer's stays as seeded.
// Against the server with all its answers and against `serve --minimal`.
class OrderingCallsTest : public ::testing::TestWithParam<testing::AnswerMode> {
 protected:
  bool Minimal() const { return GetParam() == testing::AnswerMode::kMinimal; }

  void SetUp() override {
    connection::SetExtraCaFile(server.CaFile());
    platform::SetMainThreadSections(&main);
    platform::SetEventPump(&main);
    app::SetLogPath(dir.File("run.log"));
    dane = std::make_unique<app::TDane>(dir.path());
    form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    form.settings.dbfd_cl = " 100002 ";
    form.settings.dbfd_pp = "ŁĄKA";
    ASSERT_TRUE(connection::Authorise(form, *dane).switches.verified);

    const std::string key = catalogue::XorKeyFromAccountText(connection::JsonText(dane->kl_info_obj, "xorstr"));
    const auto dbdir = std::filesystem::path(server.World()) / "catalogue" / "db";
    const auto path = dbdir / catalogue::kOfferTable;
    table = std::make_unique<catalogue::DbfTable>(path, key);
    index = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
    model = std::make_unique<catalogue::OfferRowModel>(*table, *index);
    lookups = std::make_unique<product::TCatalogueLookups>(dbdir, key);
    account.czykatalogowe = dane->czykatalogowe;
    account.czyceny = dane->czyceny;
    account.allmg = dane->allmg;
    account.defwaluta = dane->walutka;
    account.mglist = dane->mglist;
    account.md = dane->md;
    product::ReadAccountDisplayKeys(dane->kl_info_obj, account);

    // Start from an empty basket.
    Load();
    for (const auto& doc : tables.BAZA_BASKET_NG) documents::AsyncSqlCall_delrez(form.settings, doc.UNIDOK);
    Load();
    ASSERT_EQ(tables.PositionCount(), 0u);
  }
  void TearDown() override {
    platform::SetMainThreadSections(nullptr);
    platform::SetEventPump(nullptr);
    app::SetLogPath("");
    connection::SetExtraCaFile(std::nullopt);
  }

  void Load() { basket = documents::WczytajBASKET(form.settings, *dane, tables, documents::OfferNameLookup(*model), views::ColorRoles()); }

  // The action texts of the basket page's forms.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    if (!basket.page) return out;
    for (const std::string& line : basket.page->page.fbody) {
      const std::string head = "<FORM action='";
      if (line.rfind(head, 0) == 0) out.push_back(line.substr(head.size(), line.size() - head.size() - 2));
    }
    return out;
  }
  std::string ActionOf(const std::string& command) const {
    for (const std::string& a : Actions()) {
      if (a.rfind("ACT:" + command + "//", 0) == 0) return a;
    }
    return "";
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(dir.File("run.log"), std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto bar = line.find('|');
      lines.push_back(bar == std::string::npos ? line : line.substr(bar + 1));
    }
    return lines;
  }

  testing::ServerProcess& server = testing::SharedServer(GetParam());
  testing::TempDir dir;
  platform::QueuedMainThread main;
  std::unique_ptr<app::TDane> dane;
  connection::TMainFormConnection form;
  std::unique_ptr<catalogue::DbfTable> table;
  std::unique_ptr<catalogue::MdxFile> index;
  std::unique_ptr<catalogue::OfferRowModel> model;
  std::unique_ptr<product::TCatalogueLookups> lookups;
  product::TPanelAccount account;
  product::TProductPanelState panel;
  documents::TBasketTables tables;
  documents::TBasketLoad basket;
};

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST_P(OrderingCallsTest, PanelOrderBasketAndItsActions) {
  // The first product in symbol order whose multiple is above 1, as the panel refresh finds it.
  std::shared_ptr<const catalogue::OfferRow> row;
  product::TPanelPage page;
  for (std::uint64_t n = 0; n < model->RowCount() && !row; ++n) {
    auto candidate = model->Row(n);
    DebugCapture debug;
    page = product::RefreshProductPanel(form.settings, *dane, *candidate, panel, account, *lookups, false,
                                        views::ColorRoles());
    ASSERT_TRUE(panel.towar_info_obj2) << candidate->NUMER;
    if (panel.krotnosc > 1) {
      row = candidate;
      const auto messages = debug.Messages();
      EXPECT_TRUE(Has(messages, "AsyncSqlCall_DOS:Start"));
      EXPECT_TRUE(Has(messages, "AsyncSqlCall_DOS:Finished"));
      EXPECT_TRUE(Has(messages, "AsyncSqlCall_nazwa:Finished"));
    }
  }
  ASSERT_TRUE(row);
  EXPECT_EQ(dane->session.size(), Minimal() ? 0u : 32u);  // an optional member
  EXPECT_TRUE(Has(page.page.fbody, "Klienta"));
  EXPECT_TRUE(Has(page.page.fbody, "Krotność"));
  EXPECT_TRUE(page.buttons.complaint);
  const auto log = LogLines();
  EXPECT_TRUE(Has(log, "FROM QX4:" + row->NUMER));
  EXPECT_TRUE(Has(log, "200"));
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.rfind("Ilosc : +", 0) == 0; }));

  // "Zamów" with twice the multiple into the default warehouse.
  const product::TOrderDialogView dialog = product::BuildOrderDialogView(
      *row, &*panel.towar_info_obj2, account, *lookups, product::TZamFormState{}, views::ColorRoles());
  const auto items = product::WarehouseItems(account.mglist, dialog.state.viewOnlymg, *lookups);
  ASSERT_FALSE(items.empty());
  product::TZamowOrder order;
  order.mg = items[static_cast<std::size_t>(product::DefaultWarehouseItem(items, account.md))];
  order.uni = row->NUMER;
  order.ilosc = product::QuantityText(2.0 * dialog.state.krotka, dialog.state.decimals);
  order.typdok = product::TypDok(account.zamRodzDok, 1);
  const auto zamow = [&](const product::TZamowOrder& o) {
    return platform::RunCall<product::TZamowResult>(
        "zamow", [&] { return product::AsyncSqlCall_zamow(form.settings, *dane, o); }, product::TZamowResult{});
  };
  const product::TZamowResult result = zamow(order);
  EXPECT_EQ(result.status, 200);
  EXPECT_FALSE(result.refused || result.failed);
  // A refusal comes back with the server's message; a server that sends only what is required
  // says nothing, and the reloaded basket shows that nothing was ordered.
  product::TZamowOrder tooMany = order;
  tooMany.ilosc = "1000000";
  const product::TZamowResult refused = zamow(tooMany);
  EXPECT_EQ(refused.refused, !Minimal());
  EXPECT_EQ(refused.komunikat, Minimal() ? "" : "Nieprawidłowa ilość.");
  const auto orderLog = LogLines();
  EXPECT_TRUE(std::any_of(orderLog.begin(), orderLog.end(), [](const std::string& l) {
    return l.rfind("a{\"dane\":{\"klient\":\"100002\",\"pass\":\"***\",\"mg\":", 0) == 0;
  }));

  Load();
  ASSERT_TRUE(basket.page);
  EXPECT_EQ(basket.badge.count, 1u);
  EXPECT_TRUE(basket.badge.bold);
  ASSERT_EQ(tables.BAZA_BASKET.size(), 1u);
  EXPECT_EQ(tables.BAZA_BASKET[0].ILOSC, std::to_string(2 * dialog.state.krotka));
  EXPECT_EQ(tables.BAZA_BASKET[0].NAZWA, row->NAZWA);
  EXPECT_EQ(basket.page->sumaNetto, *documents::Currency::Parse(tables.BAZA_BASKET[0].ILOSC) *
                                         *documents::Currency::Parse(tables.BAZA_BASKET[0].NETTO));
  const std::string unidok = tables.BAZA_BASKET_NG[0].UNIDOK;

  documents::TBasketServerCalls calls(form.settings, *dane);
  AutoHost host;
  host.load = [this] { Load(); };

  // "Opis ": the editor's texts reach the server and come back in the header.
  ASSERT_TRUE(documents::HandleBasketAction(ActionOf("DO_OPIS"), host, calls));
  EXPECT_EQ(host.steps.front(), "edit Dokument : " + unidok + "||");
  EXPECT_TRUE(Has(basket.page->page.fbody, "KOMENTARZ : Zażółć gęślą jaźń"));
  EXPECT_TRUE(Has(basket.page->page.fbody, "OPIS : Dostawa na środę"));
  EXPECT_EQ(ActionOf("DO_OPIS"), "ACT:DO_OPIS//" + unidok + "//Zażółć gęślą jaźń//Dostawa na środę//");
  // The server holds the texts as typed.
  {
    connection::TRequest ldo(form.settings, connection::Endpoint::LDO);
    const app::Json members = documents::BasketRequestMembers("PL", documents::TodayYyyymmdd());
    for (auto it = members.begin(); it != members.end(); ++it) ldo.Put(it.key(), it.value());
    const auto stored = connection::PostRequest(form.settings, ldo);
    ASSERT_EQ(stored.object.value("dokument", app::Json::array()).size(), 1u) << stored.text;
    EXPECT_EQ(connection::JsonText(stored.object["dokument"][0], "komentarz"), "Zażółć gęślą jaźń");
    EXPECT_EQ(connection::JsonText(stored.object["dokument"][0], "opis"), "Dostawa na środę");
  }

  // "Dostępność", then "Realizuj" in the availability window: the document leaves the basket.
  ASSERT_TRUE(documents::HandleBasketAction(ActionOf("DO_NFO"), host, calls));
  EXPECT_TRUE(Has(host.availabilityBody, "<TR class='poz0'>"));
  EXPECT_TRUE(Has(host.availabilityBody, row->SYMBOLUTF));
  EXPECT_EQ(basket.badge.count, 0u);
  EXPECT_FALSE(basket.badge.bold);
  app::Json list = app::Json::object();
  list["id"] = "LISTAREZERWACJI";
  list["dataod"] = "20000101";
  list["datado"] = documents::TodayYyyymmdd();
  connection::TRequest request(form.settings, connection::Endpoint::LDO);
  for (auto it = list.begin(); it != list.end(); ++it) request.Put(it.key(), it.value());
  const auto reservations = connection::PostRequest(form.settings, request);
  bool listed = false;
  for (const auto& d : reservations.object.value("dokument", app::Json::array())) {
    listed = listed || connection::JsonText(d, "unidok") == unidok;
  }
  EXPECT_TRUE(listed);

  // Ordering again and removing the position from its own button.
  order.isNew = true;
  order.kom = "nowa";
  ASSERT_EQ(product::AsyncSqlCall_zamow(form.settings, *dane, order).status, 200);
  Load();
  ASSERT_EQ(basket.badge.count, 1u);
  host.steps.clear();
  ASSERT_TRUE(documents::HandleBasketAction(ActionOf("POZ_DEL"), host, calls));
  EXPECT_EQ(host.steps, (std::vector<std::string>{"? Czy usunąć pozycję zamówienia ?", "i Pozycja została skasowana",
                                                  "load"}));
  EXPECT_EQ(basket.badge.count, 0u);
}

TEST_P(OrderingCallsTest, RemovingADocumentAndTheAvailabilityCheck) {
  const auto row = model->Row(0);
  ASSERT_TRUE(row);
  ASSERT_EQ(product::AsyncSqlCall_DOS(form.settings, *dane, row->NUMER, panel), 200);
  ASSERT_TRUE(panel.towar_info_obj2);
  product::TZamowOrder order;
  order.mg = panel.towar_info_obj2->stock.front().warehouseId;
  order.uni = row->NUMER;
  order.ilosc = std::to_string(std::max<std::int64_t>(1, panel.towar_info_obj2->stock.front().quantityMultiplier));
  order.typdok = "0";
  ASSERT_EQ(product::AsyncSqlCall_zamow(form.settings, *dane, order).status, 200);
  Load();
  ASSERT_EQ(basket.badge.count, 1u);
  documents::TBasketServerCalls calls(form.settings, *dane);
  AutoHost host;
  host.load = [this] { Load(); };
  ASSERT_TRUE(documents::HandleBasketAction(ActionOf("DO_DEL"), host, calls));
  EXPECT_EQ(host.steps, (std::vector<std::string>{"? Czy usunąć całe zamówienie ?", "load"}));
  EXPECT_EQ(basket.badge.count, 0u);
  ASSERT_TRUE(basket.page);
  EXPECT_EQ(basket.page->page.fbody.size(), 1u);  // an empty basket: the style sheet only

  const bool available = product::AsyncSqlCall_isornot(form.settings, dane->mglist, row->NUMER);
  double stock = 0;
  for (const auto& s : panel.towar_info_obj2->stock) stock += static_cast<double>(s.quantity);
  EXPECT_EQ(available, stock > 0);
  EXPECT_FALSE(product::AsyncSqlCall_isornot(form.settings, dane->mglist, "XXXXXX"));
}

TEST_P(OrderingCallsTest, UnreachableServerLeavesTheViews) {
  const auto row = model->Row(0);
  ASSERT_EQ(product::AsyncSqlCall_DOS(form.settings, *dane, row->NUMER, panel), 200);
  ASSERT_TRUE(panel.towar_info_obj2);
  connection::TServerSettings down = form.settings;
  down.dbfd_addr = "127.0.0.1:1";
  EXPECT_EQ(product::AsyncSqlCall_DOS(down, *dane, row->NUMER, panel), 500);
  EXPECT_FALSE(panel.towar_info_obj2);  // cleared before the request
  EXPECT_EQ(product::AsyncSqlCall_DOS(down, *dane, "   ", panel), 0);  // an empty number sends nothing
  Load();
  const documents::TBasketLoad failed =
      documents::WczytajBASKET(down, *dane, tables, documents::OfferNameLookup(*model), views::ColorRoles());
  EXPECT_FALSE(failed.page);
  EXPECT_EQ(failed.badge.count, 0u);
  EXPECT_EQ(documents::AsyncSqlCall_delpoz(down, "1", "2", "3", "4"), 0);
  EXPECT_FALSE(documents::AsyncSqlCall_nfo(down, *dane, "1", views::ColorRoles()));
  EXPECT_FALSE(product::AsyncSqlCall_isornot(down, dane->mglist, row->NUMER));
}

INSTANTIATE_TEST_SUITE_P(Modes, OrderingCallsTest,
                         ::testing::Values(testing::AnswerMode::kFull, testing::AnswerMode::kMinimal),
                         testing::AnswerModeName);

}  // namespace
}  // namespace zunar
