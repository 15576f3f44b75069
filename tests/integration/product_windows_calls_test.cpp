// The calls behind the stock, replacements, photo and description windows against the reference
// server: "/DOS/", "/DOZ/", "/FOTKA/" and "/OTOW/" for real products, for a product the server does
// not know, and against a server that cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/offer_row_model.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/authorisation.h"
#include "core/connection/lenient_json.h"
#include "core/connection/tls_trust.h"
#include "core/product/all_warehouses_stock.h"
#include "core/product/catalogue_lookups.h"
#include "core/product/photos_and_description.h"
#include "core/product/replacements.h"
#include "platform/async_call.h"
#include "platform/main_thread.h"
#include "support/debug_capture.h"
#include "support/answer_modes.h"
#include "support/server_process.h"
#include "support/temp_dir.h"

namespace zunar {
namespace {

// Against the server with all its answers and against `serve --minimal`.
class ProductWindowsCallsTest : public ::testing::TestWithParam<testing::AnswerMode> {
 protected:
  // Order matters here: Authorise fills dane->kl_info_obj, and the catalogue key is read from its
  // "xorstr" member, so the table, index, row model and lookups can only be opened after a
  // verified login. The extra CA file and the log path are process-wide settings, and TearDown
  // undoes them.
  void SetUp() override {
    connection::SetExtraCaFile(server.CaFile());
    app::SetLogPath(dir.File("run.log"));
    dane = std::make_unique<app::TDane>(dir.path());
    form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(server.Port());
    form.settings.dbfd_cl = "100001";
    form.settings.dbfd_pp = "DEMO";
    // If the login is not verified, SetUp stops here, so no test runs against a half-built
    // fixture.
    ASSERT_TRUE(connection::Authorise(form, *dane).switches.verified);
    const std::string key = catalogue::XorKeyFromAccountText(connection::JsonText(dane->kl_info_obj, "xorstr"));
    const auto dbdir = std::filesystem::path(server.World()) / "catalogue" / "db";
    table = std::make_unique<catalogue::DbfTable>(dbdir / catalogue::kOfferTable, key);
    index = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(dbdir / catalogue::kOfferTable), false);
    model = std::make_unique<catalogue::OfferRowModel>(*table, *index);
    lookups = std::make_unique<product::TCatalogueLookups>(dbdir, key);
  }
  // Resets the process-wide log path and CA file, so later suites in the same run do not keep this
  // fixture's temporary log or this server's trust settings.
  void TearDown() override {
    app::SetLogPath("");
    connection::SetExtraCaFile(std::nullopt);
  }

  // The first product in symbol order that `wanted` accepts.
  std::shared_ptr<const catalogue::OfferRow> First(const std::function<bool(const catalogue::OfferRow&)>& wanted) {
    // Walks the rows in the model's order from 0 to RowCount()-1 and returns the first one the
    // predicate accepts. It returns nullptr when none matches, which is why each test does
    // ASSERT_TRUE on the result.
    for (std::uint64_t n = 0; n < model->RowCount(); ++n) {
      auto row = model->Row(n);
      if (wanted(*row)) return row;
    }
    return nullptr;
  }

  // There is one shared server process per answer mode. GetParam is already valid while members
  // are initialised, so each instance binds to the server of its own mode.
  testing::ServerProcess& server = testing::SharedServer(GetParam());
  testing::TempDir dir;
  std::unique_ptr<app::TDane> dane;
  connection::TMainFormConnection form;
  std::unique_ptr<catalogue::DbfTable> table;
  std::unique_ptr<catalogue::MdxFile> index;
  std::unique_ptr<catalogue::OfferRowModel> model;
  std::unique_ptr<product::TCatalogueLookups> lookups;
};

TEST_P(ProductWindowsCallsTest, StockEverywhereAndReplacements) {
  // ZAM marks a product that can be ordered. The first such product is used for both the stock
  // call and the replacements call.
  const auto row = First([](const catalogue::OfferRow& r) { return r.ZAM; });
  ASSERT_TRUE(row);
  const auto page = product::AsyncSqlCall_DOSALL(form.settings, row->NUMER, row->JM, *lookups, views::ColorRoles());
  ASSERT_TRUE(page);
  // The "/DOS/" call yields HTML when it succeeds, and this only checks that the warehouse-name
  // column's style made it into the page.
  EXPECT_NE(page->find("td.mg_nazwa"), std::string::npos);

  const auto replacements = product::AsyncSqlCall_DOZ(form.settings, row->NUMER);
  ASSERT_TRUE(replacements);
  ASSERT_FALSE(replacements->empty());
  // Each replacement number is resolved to its catalogue record through the row model. The first
  // replacement's uni must appear in a DO_SEL action of the page.
  const std::string html = product::ReplacementsPage(
      *replacements, [&](const std::string& n) { return model->RecordOfNumer(n); }, true, "PLN", views::ColorRoles());
  EXPECT_NE(html.find("ACT:DO_SEL//" + replacements->front().uni + "//"), std::string::npos);

  // A product the server does not know, and a blank number: nothing to show.
  EXPECT_FALSE(product::AsyncSqlCall_DOSALL(form.settings, "ZZZZZZ", "szt", *lookups, views::ColorRoles()));
  EXPECT_FALSE(product::AsyncSqlCall_DOSALL(form.settings, "  ", "szt", *lookups, views::ColorRoles()));
  // Only the unknown number is tried for "/DOZ/", and the answer is nullopt, the same as for
  // "/DOS/".
  EXPECT_FALSE(product::AsyncSqlCall_DOZ(form.settings, "ZZZZZZ"));
}

// Looks warehouses up in the catalogue and notes the threads that asked.
class ThreadNotingLookups : public product::TProductLookups {
 public:
  explicit ThreadNotingLookups(product::TProductLookups& inner) : inner_(inner) {}
  std::optional<std::string> GroupName(const std::string& symbol) override { return inner_.GroupName(symbol); }
  // Only warehouse names note the asking thread, because the stock page is the only caller under
  // test. The mutex guards the set in case the lookup is reached from more than one thread.
  std::optional<std::string> WarehouseName(const std::string& code) override {
    std::lock_guard lock(mutex_);
    askedFrom.insert(std::this_thread::get_id());
    return inner_.WarehouseName(code);
  }
  std::vector<product::TOriginalSymbol> OriginalSymbols(const std::string& numer) override {
    return inner_.OriginalSymbols(numer);
  }
  std::optional<std::int64_t> VehicleLinkCount(const std::string& numer) override {
    return inner_.VehicleLinkCount(numer);
  }
  // This is read only after RunCall has returned, when no lookup can still be running.
  std::set<std::thread::id> askedFrom;

 private:
  product::TProductLookups& inner_;
  std::mutex mutex_;
};

// The stock page of "/DOS/" reads nmg.dbf, whose tables belong to the main thread: the call runs on
// a worker, the warehouse names are read on the main thread.
TEST_P(ProductWindowsCallsTest, StockEverywhereReadsWarehouseNamesOnTheMainThread) {
  const auto row = First([](const catalogue::OfferRow& r) { return r.ZAM; });
  ASSERT_TRUE(row);
  // The queued main thread is installed as both the section runner and the event pump. This lets
  // RunCall run the lambda on a worker while the test thread serves queued main-thread work.
  platform::QueuedMainThread main;
  platform::SetMainThreadSections(&main);
  platform::SetEventPump(&main);
  ThreadNotingLookups noting(*lookups);
  const auto page = platform::RunCall<std::optional<std::string>>("DOSALL", [&] {
    return product::AsyncSqlCall_DOSALL(form.settings, row->NUMER, row->JM, noting, views::ColorRoles());
  });
  // Both are cleared before any assertion, so a failed ASSERT cannot leave the globals pointing at
  // the stack-local queue.
  platform::SetMainThreadSections(nullptr);
  platform::SetEventPump(nullptr);
  ASSERT_TRUE(page);
  // Exactly one id is expected, the test's own thread. A lookup made on the worker would add the
  // worker's id and fail the test.
  EXPECT_EQ(noting.askedFrom, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_P(ProductWindowsCallsTest, PhotosAndDescription) {
  // The row needs both the photo mark and the description mark, because the calls below are made
  // with the mark set to true.
  const auto row = First([](const catalogue::OfferRow& r) { return r.PHOTO && r.OTOW; });
  ASSERT_TRUE(row);
  // Collects the debug messages written during the calls, so they can be searched for the photo
  // password afterwards.
  testing::DebugCapture debug;
  const auto names = product::AsyncSqlCall_foto(form.settings, row->NUMER, true);
  ASSERT_TRUE(names);
  EXPECT_FALSE(names->empty());
  const auto text = product::AsyncSqlCall_otow(form.settings, row->NUMER, true);
  ASSERT_TRUE(text);
  EXPECT_FALSE(text->empty());
  // Without the mark nothing is asked.
  EXPECT_FALSE(product::AsyncSqlCall_foto(form.settings, row->NUMER, false));
  EXPECT_FALSE(product::AsyncSqlCall_otow(form.settings, row->NUMER, false));
  EXPECT_FALSE(product::AsyncSqlCall_foto(form.settings, "ZZZZZZ", true));

  // The photo password comes from the account answer stored by Authorise. Neither the captured
  // debug lines nor run.log may contain it.
  const std::string pass = connection::JsonText(dane->kl_info_obj, "photo_pass");
  ASSERT_FALSE(pass.empty());
  for (const std::string& line : debug.Messages()) EXPECT_EQ(line.find(pass), std::string::npos) << line;
  EXPECT_EQ(testing::ReadFileBytes(dir.File("run.log")).find(pass), std::string::npos);
}

TEST_P(ProductWindowsCallsTest, AServerThatCannotBeReachedShowsNothing) {
  connection::TServerSettings down = form.settings;
  // Loopback port 1 stands for an address nothing answers on. Each call must then yield nullopt
  // rather than fail the test.
  down.dbfd_addr = "127.0.0.1:1";
  EXPECT_FALSE(product::AsyncSqlCall_DOSALL(down, "000001", "szt", *lookups, views::ColorRoles()));
  EXPECT_FALSE(product::AsyncSqlCall_DOZ(down, "000001"));
  EXPECT_FALSE(product::AsyncSqlCall_foto(down, "000001", true));
  EXPECT_FALSE(product::AsyncSqlCall_otow(down, "000001", true));
}

INSTANTIATE_TEST_SUITE_P(Modes, ProductWindowsCallsTest,
                         ::testing::Values(testing::AnswerMode::kFull, testing::AnswerMode::kMinimal),
                         testing::AnswerModeName);

}  // namespace
}  // namespace zunar
