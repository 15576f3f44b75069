// Ordering through the main window against the reference server, as a new customer does it: the
// order dialog never shows or sends the answer of the product the cursor was on before, a refused
// order shows the server's message, the basket page reloads when shown, numbers use "." under a
// Polish locale, the captions fit a 1400x900 screen in every language, and the inline search and
// the sort choice behave in both orders.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include "client_run.h"
#include "core/app/culture.h"
#include "core/documents/basket_requests.h"
#include "core/documents/currency.h"
#include "core/product/product_calls.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/async_call.h"
#include "platform/qt/qt_translator.h"
#include "platform/qt/web_engine_html_view.h"
#include "support/server_client.h"
#include "ui/app/basket_badge.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/zam_form.h"

using zunar::app::TMainForm;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;
namespace documents = zunar::documents;
namespace product = zunar::product;
namespace ui = zunar::ui;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

const char* const kCustomer = "100001";
const char* const kPassword = "DEMO";

nlohmann::json Credentials() { return {{"klient", kCustomer}, {"pass", kPassword}}; }

zunar::testing::ServerClient Client() { return {Server().BaseUrl(), Server().CaFile()}; }

// The customer's basket as the server holds it.
nlohmann::json ServerBasket() {
  nlohmann::json dane = Credentials();
  dane.update({{"id", "KOSZYK"}, {"dataod", "20000101"}, {"datado", documents::TodayYyyymmdd()}});
  return Client().Post("/LDO/", dane).Json();
}

// The quantity of `numer` in the server's basket (0 when absent).
double ServerQuantity(const std::string& numer) {
  double total = 0;
  for (const auto& doc : ServerBasket().value("dokument", nlohmann::json::array()))
    for (const auto& p : doc.value("pozycja", nlohmann::json::array()))
      if (p.value("unitow", "") == numer) {
        const auto& q = p["ilosc"];
        total += q.is_number() ? q.get<double>() : std::stod(q.get<std::string>());
      }
  return total;
}

void EmptyServerBasket() {
  for (const auto& doc : ServerBasket().value("dokument", nlohmann::json::array())) {
    nlohmann::json dane = Credentials();
    dane["unidok"] = doc.value("unidok", "");
    Client().Post("/DELREZ/", dane);
  }
}

// Puts a product into the basket the way another workstation of the customer would.
void OrderElsewhere(const std::string& numer, const std::string& ilosc) {
  nlohmann::json dane = Credentials();
  std::string mg = zunar::app::Dane->md;
  if (mg.empty()) mg = zunar::app::Dane->mglist.substr(0, 2);
  dane.update({{"mg", mg}, {"kom", ""}, {"new", 0}, {"ok", 0}, {"sessionId", ""},
               {"towary", {{"uni", numer}, {"ilosc", ilosc}, {"typdok", "0"}}}});
  const nlohmann::json answer = Client().Post("/ZAM2/", dane).Json();
  QVERIFY2(answer.value("ZAM2", false), answer.dump().c_str());
}

ui::TCataloguePage* CataloguePage(TMainForm* form) { return form->catalogueSession()->cataloguePage(); }

// The panel's answer for a product, asked the way the panel asks.
std::optional<product::TProductInfo> Ask(TMainForm* form, const std::string& numer) {
  product::TProductPanelState probe;
  zunar::platform::RunCall<int>(
      "DOS", [&] { return product::AsyncSqlCall_DOS(form->connection.settings, *zunar::app::Dane, numer, probe); },
      500);
  if (!probe.towar_info_obj2 || !probe.towar_info_obj2->hasId || probe.towar_info_obj2->stock.empty())
    return std::nullopt;
  return probe.towar_info_obj2;
}

int Multiple(const product::TProductInfo& info) {
  return std::max<int>(1, static_cast<int>(info.stock.front().quantityMultiplier));
}

QString Money(const documents::Currency& value, const product::TProductInfo& info) {
  return QString::fromStdString(documents::FormatMoney(value) + " " + info.CurrencyOr("PLN"));
}

// Waits until the panel has been filled once more than `before`.
bool PanelRefreshedAfter(ui::TCataloguePage* page, int before) {
  return QTest::qWaitFor([&] { return page->InfoPanel->refreshCount() > before; }, 20000);
}

QVariant RunScript(zunar::views::HtmlView* view, const QString& script) {
  auto* engine = static_cast<zunar::views::WebEngineHtmlView*>(view)->engineView();
  QVariant result;
  bool done = false;
  engine->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
    result = v;
    done = true;
  });
  (void)QTest::qWaitFor([&] { return done; }, 10000);
  return result;
}

// The widget shows its whole caption: the layout gave it at least the room its text asks for.
bool ShowsWholeCaption(QWidget* widget) { return widget->width() >= widget->sizeHint().width(); }

}  // namespace

class OrderingMainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
    zunar::platform::InstallQtTranslationHook();
    zunar::platform::FollowCultureChanges();
  }

  // Move to A, let the panel fill, move to B and press Enter at once: the dialog shows B's prices
  // and multiple, and ordering 1 piece puts B's multiple into the server's basket. A refused order
  // then shows the server's message, and the basket is reloaded all the same.
  void theDialogUsesTheAnswerOfItsOwnProduct() {
    EmptyServerBasket();
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), kCustomer));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    form->KatalogTowarow->click();
    ui::TCataloguePage* page = CataloguePage(form);
    ui::TBasketPage* basket = form->catalogueSession()->basketPage();

    // Two neighbours in symbol order: A without a multiple, B with one and another price.
    int rowA = -1;
    std::optional<product::TProductInfo> a, b;
    for (int n = 0; n < 400 && rowA < 0; ++n) {
      const auto first = page->offerModel()->rowAt(n);
      const auto second = page->offerModel()->rowAt(n + 1);
      if (!first || !second) break;
      auto infoA = Ask(form, first->NUMER);
      if (!infoA || Multiple(*infoA) != 1) continue;
      auto infoB = Ask(form, second->NUMER);
      if (!infoB || Multiple(*infoB) < 2 || infoB->priceCatExclTax == infoA->priceCatExclTax) continue;
      rowA = n;
      a = infoA;
      b = infoB;
    }
    QVERIFY(rowA >= 0);
    const auto productA = page->offerModel()->rowAt(rowA);
    const auto productB = page->offerModel()->rowAt(rowA + 1);
    const int k = Multiple(*b);

    QTableView* grid = page->KATALOG_OFERTA_GRID;
    grid->setFocus();
    int refreshes = page->InfoPanel->refreshCount();
    grid->setCurrentIndex(page->offerModel()->index(rowA, 0));
    QVERIFY(PanelRefreshedAfter(page, refreshes));
    QVERIFY(page->InfoPanel->HtmlViewer1->pageText().contains(Money(a->priceCatExclTax, *a)));
    QVERIFY(page->InfoPanel->OrderButton->isEnabled());

    QString dialogPage, multipleLabel;
    double quantityAfterRule = 0;
    WhenShown<ui::TZamForm> order([&](ui::TZamForm* dialog) {
      dialogPage = dialog->HtmlViewer1->pageText();
      multipleLabel = dialog->Label_kr->text();
      dialog->ILOSC_EDIT->setFocus();
      dialog->ILOSC_EDIT->selectAll();
      QTest::keyClicks(dialog->ILOSC_EDIT, QStringLiteral("1"));
      dialog->ILOSC_EDIT->interpretText();
      quantityAfterRule = dialog->ILOSC_EDIT->value();
      // A dialog left open by a failed check must not hang the test.
      QTimer::singleShot(15000, dialog, [dialog] { dialog->reject(); });
      zunar::guitest::SaveScreenshot(dialog, QStringLiteral("ordering_dialog_of_b"));
      QTest::mouseClick(dialog->OrderButton, Qt::LeftButton);
    });
    const int loads = basket->loadCount();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(order.done());
    QCOMPARE(page->currentRow()->NUMER, productB->NUMER);
    QVERIFY2(dialogPage.contains(Money(b->priceCatExclTax, *b)), qPrintable(dialogPage));
    QVERIFY(!dialogPage.contains(Money(a->priceCatExclTax, *a)));
    QCOMPARE(multipleLabel, QStringLiteral("Krotność [%1]").arg(k));
    QCOMPARE(quantityAfterRule, double(k));
    QTRY_VERIFY_WITH_TIMEOUT(basket->loadCount() > loads, 20000);
    QCOMPARE(ServerQuantity(productB->NUMER), double(k));
    QCOMPARE(ServerQuantity(productA->NUMER), 0.0);

    // A quantity the server refuses: its message shows, the basket still reloads.
    MessageBoxAnswers boxes;
    WhenShown<ui::TZamForm> refused([&](ui::TZamForm* dialog) {
      dialog->ILOSC_EDIT->setValue(200000.0 * k);
      QTimer::singleShot(15000, dialog, [dialog] { dialog->reject(); });
      QTest::mouseClick(dialog->OrderButton, Qt::LeftButton);
    });
    QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->OrderButton->isEnabled(), 20000);
    const int loadsBefore = basket->loadCount();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(refused.done());
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral(" Informacja "));
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("Nieprawidłowa ilość."));
    QVERIFY(!boxes.boxes[0].question);
    QTRY_VERIFY_WITH_TIMEOUT(basket->loadCount() > loadsBefore, 20000);
    QCOMPARE(ServerQuantity(productB->NUMER), double(k));

    // Changed elsewhere: showing the basket page shows the change.
    OrderElsewhere(productA->NUMER, "1");
    QVERIFY(basket->tables().BAZA_BASKET.size() == 1);
    const int shownLoads = basket->loadCount();
    form->Zamowienia->click();
    QTRY_VERIFY_WITH_TIMEOUT(basket->loadCount() > shownLoads, 20000);
    QCOMPARE(basket->tables().BAZA_BASKET.size(), std::size_t(2));
    QCOMPARE(form->BasketBadge->count(), std::optional<int>(2));
    QVERIFY(basket->HtmlViewer2->pageText().contains(QString::fromStdString(productA->NAZWAUTF)));
  }

  // Every number on screen uses "." whatever the system's locale.
  void numbersUseAPointUnderAPolishLocale() {
    struct RestoreLocale {
      QLocale before = QLocale();
      ~RestoreLocale() { QLocale::setDefault(before); }
    } restore;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));

    ClientFolder folder;
    QVERIFY(folder.Install(Server(), kCustomer));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    form->KatalogTowarow->click();
    ui::TCataloguePage* page = CataloguePage(form);

    // A product sold in hundredths (a fluid), so the quantity shows decimals.
    int row = -1;
    for (int n = 0; n < 2000 && row < 0; ++n) {
      const auto r = page->offerModel()->rowAt(n);
      if (!r) break;
      if (r->ILDEC == 2 && r->k_netto > 0) row = n;
    }
    QVERIFY(row >= 0);
    const QString price = page->offerModel()->index(row, 2).data().toString();
    QVERIFY2(price.contains(QLatin1Char('.')) && !price.contains(QLatin1Char(',')), qPrintable(price));
    QCOMPARE(price, ui::OfferPriceText(page->offerModel()->rowAt(row)->k_netto));

    QTableView* grid = page->KATALOG_OFERTA_GRID;
    grid->setFocus();
    const int refreshes = page->InfoPanel->refreshCount();
    grid->setCurrentIndex(page->offerModel()->index(row, 0));
    QVERIFY(PanelRefreshedAfter(page, refreshes));
    QString quantity, calculated;
    WhenShown<ui::TZamForm> dialog([&](ui::TZamForm* d) {
      quantity = d->ILOSC_EDIT->text();
      calculated = d->c_n_dk->text();
      d->reject();
    });
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(dialog.done());
    QVERIFY2(quantity.contains(QLatin1Char('.')) && !quantity.contains(QLatin1Char(',')), qPrintable(quantity));
    QVERIFY2(!calculated.contains(QLatin1Char(',')), qPrintable(calculated));
  }

  // At 1400x900 no caption of the panel's buttons and no title of the grid is cut, nor any
  // button of the basket page, in Polish, English and Czech.
  void captionsFitInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("pl") << "pl";
    QTest::newRow("en") << "en";
    QTest::newRow("cs") << "cs";
  }

  void captionsFitInEveryLanguage() {
    QFETCH(QString, language);
    int lcid = 0;
    for (const zunar::app::Culture& c : zunar::app::Cultures())
      if (language != QLatin1String("pl") && QString::fromStdString(c.name).startsWith(language)) lcid = c.lcid;
    QVERIFY(language == QLatin1String("pl") || lcid != 0);
    struct RestoreCulture {
      ~RestoreCulture() { zunar::app::SetCurrentCulture(0); }
    } restore;
    zunar::app::SetCurrentCulture(lcid);

    EmptyServerBasket();
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), kCustomer));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    form->showNormal();
    form->resize(1400, 900);
    form->KatalogTowarow->click();
    ui::TCataloguePage* page = CataloguePage(form);
    QCOMPARE(page->InfoPanel->OrderButton->text() == QStringLiteral("Zamów towar"), language == QLatin1String("pl"));
    QTest::qWait(300);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("ordering_catalogue_1400_") + language);

    for (QPushButton* button : page->InfoPanel->findChildren<QPushButton*>()) {
      if (!button->isVisibleTo(page->InfoPanel)) continue;
      QVERIFY2(ShowsWholeCaption(button), qPrintable(button->text()));
    }
    QHeaderView* header = page->KATALOG_OFERTA_GRID->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
      QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
               qPrintable(page->offerModel()->headerData(c, Qt::Horizontal).toString()));

    // The basket page with one document: its four buttons show their captions whole.
    const auto first = page->offerModel()->rowAt(0);
    OrderElsewhere(first->NUMER, "100");
    form->Zamowienia->click();
    ui::TBasketPage* basket = form->catalogueSession()->basketPage();
    QTRY_VERIFY_WITH_TIMEOUT(basket->tables().BAZA_BASKET.size() == 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        RunScript(basket->HtmlViewer2, QStringLiteral("document.querySelectorAll('input.butnwk').length")).toInt() == 4,
        20000);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("ordering_basket_1400_") + language);
    const QStringList cut = zunar::guitest::ClippedCaptions(basket->HtmlViewer2);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
  }

  // Every keystroke of the inline search is logged once; choosing the order keeps the product;
  // in the name order the first letters of a name find it.
  void inlineSearchAndSortChoice() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), kCustomer));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    form->KatalogTowarow->click();
    ui::TCataloguePage* page = CataloguePage(form);
    QTableView* grid = page->KATALOG_OFERTA_GRID;
    grid->setFocus();

    const QString symbol = QString::fromStdString(page->offerModel()->rowAt(120)->SYMBOLUTF);
    QTest::keyClicks(grid, symbol.left(3));
    const QStringList lines = QString::fromUtf8(folder.Read("run.log")).split(QLatin1Char('\n'));
    for (int n = 1; n <= 3; ++n) {
      const QString entry = QStringLiteral("|se:") + symbol.left(n).toUpper();
      QCOMPARE(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.trimmed().endsWith(entry); }),
               1);
    }

    // The drop-down changes the order only: the product under the cursor stays.
    QTest::keyClick(page->Search_Inline_Edit, Qt::Key_Escape);
    grid->setCurrentIndex(page->offerModel()->index(77, 0));
    const std::string numer = page->currentRow()->NUMER;
    QTest::keyClick(page->SORT_TYPE, Qt::Key_Down);
    QCOMPARE(QString::fromStdString(page->offerModel()->rows().ActiveTag()), QStringLiteral("NAZWA"));
    QCOMPARE(page->currentRow()->NUMER, numer);
    QVERIFY(page->currentRowNumber() != 77 || page->offerModel()->rowAt(77)->NUMER == numer);

    // Names as the catalogue stores them (mixed case) are reached by their first letters.
    const int rows = page->offerModel()->rowCount();
    for (int n : {5, rows / 3, rows - 2}) {
      const QString name = QString::fromStdString(page->offerModel()->rowAt(n)->NAZWAUTF);
      QTest::keyClick(page->Search_Inline_Edit, Qt::Key_Escape);
      grid->setFocus();
      // Typed key by key (Polish letters too): the first goes to the grid, which hands it on.
      const QString typed = name.left(4);
      for (int i = 0; i < typed.size(); ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed.mid(i, 1));
        QApplication::sendEvent(i == 0 ? static_cast<QWidget*>(grid) : page->Search_Inline_Edit, &press);
      }
      QCOMPARE(page->Search_Inline_Edit->text(), name.left(4).toUpper());
      QVERIFY2(QString::fromStdString(page->currentRow()->NAZWAUTF).toUpper().startsWith(name.left(4).toUpper()),
               qPrintable(name));
    }
  }
};

ZUNAR_GUI_TEST_MAIN(OrderingMainWindowTest)
#include "ordering_main_window_test.moc"
