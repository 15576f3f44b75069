// The catalogue page, the order dialog and the basket page against the reference server, as a
// customer uses them: type a symbol, wait for the panel, order with Enter a quantity the multiple
// corrects, see the position and its totals in the basket, edit the comment, check availability
// and confirm the document ("Realizuj"), which leaves the basket for the reservations. Once against
// the server with all its answers and once against `serve --minimal`, which sends only what the
// protocol requires: the order is still confirmed without a refusal, and the comment's Polish
// letters reach the server unchanged.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <memory>

#include "core/app/dane.h"
#include "core/app/log.h"
#include "core/catalogue/catalogue_layout.h"
#include "core/catalogue/index_builder.h"
#include "core/catalogue/xor_file.h"
#include "core/connection/authorisation.h"
#include "core/connection/lenient_json.h"
#include "core/connection/tls_trust.h"
#include "core/documents/basket_calls.h"
#include "core/documents/basket_requests.h"
#include "core/documents/currency.h"
#include "core/product/catalogue_lookups.h"
#include "core/product/panel_page.h"
#include "client_run.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/async_call.h"
#include "platform/qt/qt_main_thread.h"
#include "support/server_client.h"
#include "support/server_process.h"
#include "support/temp_dir.h"
#include "ui/app/availability_window.h"
#include "ui/app/reservation_comment_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/zam_form.h"

using namespace zunar;

namespace {

// Runs `act` on the first visible top-level window of type W once it shows (the caller is about
// to open it modally).
template <class W>
void WhenShown(std::function<void(W*)> act) {
  auto* timer = new QTimer;
  timer->setInterval(50);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) {
        timer->stop();
        timer->deleteLater();
        act(window);
        // A failed check inside `act` must not leave the modal window open.
        if (QTest::currentTestFailed() && window->isVisible()) window->reject();
        return;
      }
    }
  });
  timer->start();
}

// The page text's form action that starts with "ACT:" + command.
QString ActionOf(const QString& page, const QString& command) {
  const QString head = QStringLiteral("<FORM action='ACT:") + command + QStringLiteral("//");
  const int at = page.indexOf(head);
  if (at < 0) return {};
  const int start = at + static_cast<int>(QStringLiteral("<FORM action='").size());
  return page.mid(start, page.indexOf(QLatin1Char('\''), start) - start);
}

}  // namespace

class OrderingFlowTest : public QObject {
  Q_OBJECT

  testing::ServerProcess* server = nullptr;
  std::unique_ptr<testing::TempDir> dir;
  std::unique_ptr<app::TDane> dane;
  connection::TMainFormConnection form;
  std::unique_ptr<catalogue::DbfTable> table;
  std::unique_ptr<catalogue::MdxFile> index;
  std::unique_ptr<catalogue::OfferRowModel> offer;
  std::unique_ptr<product::TCatalogueLookups> lookups;
  ui::TOrderingContext context;

 private slots:
  void initTestCase() {
    platform::QtMainThread::Install();
    server = &testing::SharedServer();
    connection::SetExtraCaFile(server->CaFile());
    dir = std::make_unique<testing::TempDir>();
    app::SetLogPath(dir->File("run.log"));
    dane = std::make_unique<app::TDane>(dir->path());
    // Customer 100002 ("ŁĄKA"): its basket is free for ordering tests.
    form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(server->Port());
    form.settings.dbfd_cl = "100002";
    form.settings.dbfd_pp = "ŁĄKA";
    QVERIFY(connection::Authorise(form, *dane).switches.verified);

    const std::string key = catalogue::XorKeyFromAccountText(connection::JsonText(dane->kl_info_obj, "xorstr"));
    const auto dbdir = std::filesystem::path(server->World()) / "catalogue" / "db";
    const auto path = dbdir / catalogue::kOfferTable;
    table = std::make_unique<catalogue::DbfTable>(path, key);
    index = std::make_unique<catalogue::MdxFile>(catalogue::IndexPathOf(path), false);
    offer = std::make_unique<catalogue::OfferRowModel>(*table, *index);
    lookups = std::make_unique<product::TCatalogueLookups>(dbdir, key);
    context.settings = &form.settings;
    context.dane = dane.get();
    context.offer = offer.get();
    context.lookups = lookups.get();
    context.account = ui::PanelAccountOf(*dane);
  }

  void cleanupTestCase() {
    app::SetLogPath("");
    connection::SetExtraCaFile(std::nullopt);
  }

  void fromTheInlineSearchToAConfirmedReservation_data() {
    QTest::addColumn<bool>("minimal");
    QTest::newRow("full answers") << false;
    QTest::newRow("minimal answers") << true;
  }

  void fromTheInlineSearchToAConfirmedReservation() {
    QFETCH(bool, minimal);
    server = &testing::SharedServer(minimal ? testing::AnswerMode::kMinimal : testing::AnswerMode::kFull);
    form.settings.dbfd_addr = "127.0.0.1:" + std::to_string(server->Port());
    dane->session.clear();
    QVERIFY(connection::Authorise(form, *dane).switches.verified);
    // The first product (symbol order) whose multiple is above 1, asked the way the panel asks.
    std::shared_ptr<const catalogue::OfferRow> product;
    product::TProductPanelState probe;
    for (std::uint64_t n = 0; n < offer->RowCount() && n < 300 && !product; ++n) {
      auto row = offer->Row(n);
      platform::RunCall<int>("DOS", [&] { return product::AsyncSqlCall_DOS(form.settings, *dane, row->NUMER, probe); }, 500);
      if (probe.towar_info_obj2 && probe.towar_info_obj2->hasId && !probe.towar_info_obj2->stock.empty() &&
          probe.towar_info_obj2->stock.front().quantityMultiplier > 1)
        product = row;
    }
    QVERIFY(product);
    const product::TProductInfo info = *probe.towar_info_obj2;
    const int k = static_cast<int>(info.stock.front().quantityMultiplier);

    QTabWidget window;
    auto* catalogue = new ui::TCataloguePage(context);
    auto* basket = new ui::TBasketPage(context);
    window.addTab(catalogue, QStringLiteral("Katalog"));
    window.addTab(basket, QStringLiteral("Zamówienia"));
    catalogue->InfoPanel->cataloguePageActive = [&] { return window.currentIndex() == 0; };
    QObject::connect(catalogue, &ui::TCataloguePage::ordered, basket, &ui::TBasketPage::LoadBasket);
    window.resize(1280, 720);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Start from an empty basket.
    basket->LoadBasket();
    for (const auto& doc : basket->tables().BAZA_BASKET_NG)
      platform::RunCall<void>("delrez", [&] { documents::AsyncSqlCall_delrez(form.settings, doc.UNIDOK); });
    basket->LoadBasket();
    QCOMPARE(basket->badge().count, 0u);

    // Typing into the grid goes to the search box, which shows it in upper case.
    QTableView* grid = catalogue->KATALOG_OFERTA_GRID;
    grid->setFocus();
    const QString symbol = QString::fromStdString(product->SYMBOLUTF);
    QTest::keyClicks(grid, symbol.left(1).toLower());
    QTest::keyClicks(catalogue->Search_Inline_Edit, symbol.mid(1));
    QCOMPARE(catalogue->Search_Inline_Edit->text(), symbol.toUpper());
    QCOMPARE(catalogue->currentRow()->NUMER, product->NUMER);
    // A character with which no symbol goes on flashes the marker and is taken back.
    const int flashes = catalogue->flashCount();
    QTest::keyClicks(catalogue->Search_Inline_Edit, QStringLiteral("\\"));
    QCOMPARE(catalogue->flashCount(), flashes + 1);
    QCOMPARE(catalogue->Search_Inline_Edit->text(), symbol.toUpper());
    QCOMPARE(catalogue->currentRow()->NUMER, product->NUMER);

    // The panel: prices and stock once the cursor has rested.
    // On a slow machine a refresh may first come for a product the typing passed over: the panel
    // shows this one's answer once the cursor has rested on it.
    const QString currency = QString::fromStdString(info.CurrencyOr(context.account.defwaluta));
    const QString price =
        QString::fromStdString(documents::FormatMoney(info.stock.front().priceExclTax)) + QStringLiteral(" ") + currency;
    QTRY_VERIFY2_WITH_TIMEOUT(catalogue->InfoPanel->HtmlViewer1->pageText().contains(price),
                              qPrintable(catalogue->InfoPanel->HtmlViewer1->pageText()), 15000);
    QVERIFY(catalogue->InfoPanel->OrderButton->isEnabled());
    const QString panel = catalogue->InfoPanel->HtmlViewer1->pageText();
    QVERIFY(panel.contains(QString::fromStdString(product::WarehouseLabel(info.stock.front().warehouseId, *lookups))));
    QVERIFY(panel.contains(QString::fromStdString(info.stock.front().quantityShow)));
    QVERIFY(panel.contains(QStringLiteral("Krotność")));
    QTest::qWait(800);
    guitest::SaveScreenshot(&window, QStringLiteral("ordering_catalogue_page"));

    // Enter opens the order dialog; 2 becomes the multiple, k + 1 is refused with the hint,
    // 2k goes to the basket.
    bool checkedDialog = false;
    QPointer<ui::TZamForm> orderDialog;
    WhenShown<ui::TZamForm>([&](ui::TZamForm* dialog) {
      orderDialog = dialog;
      QTest::qWait(1200);
      dialog->ILOSC_EDIT->setValue(2);
      QCOMPARE(dialog->ILOSC_EDIT->value(), double(k));
      QVERIFY(dialog->LISTA_MG->count() > 0);
      guitest::SaveScreenshot(dialog, QStringLiteral("ordering_order_dialog"));
      dialog->ILOSC_EDIT->setValue(k + 1);
      QTest::mouseClick(dialog->OrderButton, Qt::LeftButton);
      QVERIFY(dialog->isVisible());
      QVERIFY(dialog->lastHint().endsWith(QStringLiteral("Zmień ilość na wielokrotność ") + QString::number(k)));
      dialog->ILOSC_EDIT->setValue(2 * k);
      QTest::mouseClick(dialog->OrderButton, Qt::LeftButton);
      checkedDialog = true;
    });
    QTest::keyClick(catalogue->Search_Inline_Edit, Qt::Key_Return);
    QVERIFY(checkedDialog);
    // Accepted whatever object the server answered with: no refusal was told.
    if (orderDialog) QCOMPARE(orderDialog->lastRefusal(), QString());
    QVERIFY(catalogue->Search_Inline_Edit->text().isEmpty());

    // The basket: one position with the quantity and totals in currency arithmetic.
    QTRY_COMPARE(basket->badge().count, 1u);
    const documents::TBasketPositionRow position = basket->tables().BAZA_BASKET.at(0);
    QCOMPARE(position.UNITOW, product->NUMER);
    QCOMPARE(position.ILOSC, std::to_string(2 * k));
    const documents::Currency net =
        documents::Currency::Parse(position.ILOSC).value() * documents::Currency::Parse(position.NETTO).value();
    QString page = basket->HtmlViewer2->pageText();
    QVERIFY(page.contains(QString::fromStdString(documents::FormatMoney(net))));
    QVERIFY(page.contains(QString::fromStdString(product->NAZWAUTF)));
    window.setCurrentIndex(1);
    QTest::qWait(1000);
    guitest::SaveScreenshot(&window, QStringLiteral("ordering_basket_page"));

    // The comment and description through the editor.
    WhenShown<app::TOPIS_KOM_FORM>([](app::TOPIS_KOM_FORM* editor) {
      guitest::Type(editor->Komentarz, QStringLiteral("Zażółć gęślą jaźń"));
      editor->Opis->setPlainText(QStringLiteral("Dostawa na środę"));
      QTest::mouseClick(editor->SaveButton, Qt::LeftButton);
    });
    const int loads = basket->loadCount();
    QVERIFY(guitest::ClickAction(basket->HtmlViewer2, QStringLiteral("DO_OPIS")));
    QTRY_COMPARE_WITH_TIMEOUT(basket->loadCount(), loads + 1, 20000);
    page = basket->HtmlViewer2->pageText();
    QVERIFY2(page.contains(QStringLiteral("KOMENTARZ : Zażółć gęślą jaźń")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("OPIS : Dostawa na środę")));

    // Availability, then "Realizuj" in its window: the document leaves the basket.
    QString availability;
    WhenShown<app::TForm26>([&](app::TForm26* form26) {
      QTest::qWait(1000);
      availability = form26->HtmlViewer->pageText();
      guitest::SaveScreenshot(form26, QStringLiteral("ordering_availability"));
      QTest::mouseClick(form26->CarryOutButton, Qt::LeftButton);
    });
    const QString unidok = ActionOf(page, QStringLiteral("DO_NFO")).section(QStringLiteral("//"), 1, 1);
    QVERIFY(guitest::ClickAction(basket->HtmlViewer2, QStringLiteral("DO_NFO")));
    QTRY_VERIFY_WITH_TIMEOUT(availability.contains(symbol), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(basket->badge().count, 0u, 20000);
    QVERIFY(basket->tables().BAZA_BASKET_NG.empty());

    // Among the reservations on the server.
    testing::ServerClient client(server->BaseUrl(), server->CaFile());
    nlohmann::json list = {{"klient", "100002"}, {"pass", "ŁĄKA"}, {"id", "LISTAREZERWACJI"},
                           {"dataod", "20000101"}, {"datado", documents::TodayYyyymmdd()}};
    const nlohmann::json reservations = client.Post("/LDO/", list).Json();
    bool listed = false;
    for (const auto& d : reservations.value("dokument", nlohmann::json::array())) {
      if (QString::fromStdString(d.value("unidok", "")) != unidok) continue;
      listed = true;
      // The server holds the comment as typed.
      QCOMPARE(QString::fromStdString(d.value("komentarz", "")), QStringLiteral("Zażółć gęślą jaźń"));
    }
    QVERIFY2(listed, reservations.dump().c_str());
  }
};

ZUNAR_GUI_TEST_MAIN(OrderingFlowTest)
#include "ordering_flow_test.moc"
