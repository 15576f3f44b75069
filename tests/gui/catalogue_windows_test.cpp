// The windows of the catalogue page against the reference server, opened through the main window
// as a customer opens them: the search window ("Szukaj towar"), the group filter ("Grupy
// towarowe") with the button that switches it off, stock in all warehouses, replacements with
// "Wybierz" and "Zamów", a product's photos and its description. Screenshots of each window go to
// the artifacts folder.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <filesystem>
#include <set>

#include "client_run.h"
#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/catalogue/group_filter.h"
#include "core/catalogue/value_routines.h"
#include "core/connection/lenient_json.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/debug_sink.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/message_box.h"
#include "ui/app/navigation_column.h"
#include "ui/app/stock_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/group_filter_window.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/documents/basket_page.h"
#include "ui/catalogue/search_window.h"
#include "ui/product/info_panel.h"
#include "ui/product/photo_enlarged_window.h"
#include "ui/product/photo_view_window.h"
#include "ui/product/replacements_window.h"
#include "ui/product/zam_form.h"

using namespace zunar;
using guitest::ClientFolder;
using guitest::ClientRun;
using guitest::WhenShown;

namespace {

// Keeps the password in memory: the test needs no Secret Service.
class MemoryStore : public connection::CredentialStore {
 public:
  std::optional<std::string> ReadPassword(const std::string&) override { return password_; }
  bool WritePassword(const std::string&, const std::string& p) override {
    password_ = p;
    return true;
  }
  bool RemovePassword(const std::string&) override {
    password_.reset();
    return true;
  }

 private:
  std::optional<std::string> password_;
};

// The first row (up to `limit`) of the offer whose record satisfies `wanted`.
int FindRow(ui::TCataloguePage* page, const std::function<bool(const catalogue::OfferRow&)>& wanted, int limit = 3000) {
  for (int n = 0; n < page->offerModel()->rowCount() && n < limit; ++n) {
    const auto row = page->offerModel()->rowAt(n);
    if (row && wanted(*row)) return n;
  }
  return -1;
}

}  // namespace

class CatalogueWindowsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ClientFolder> folder;
  std::unique_ptr<ClientRun> run;
  ui::TCataloguePage* page = nullptr;
  QStringList debugLines;

  // Puts the offer cursor on row `n` and waits for the panel to show the product.
  bool SelectAndWaitForPanel(int n) {
    const int before = page->InfoPanel->refreshCount();
    QTableView* grid = page->KATALOG_OFERTA_GRID;
    grid->setCurrentIndex(grid->model()->index(n, 0));
    return QTest::qWaitFor([&] { return page->InfoPanel->refreshCount() > before; }, 20000);
  }

  std::string CurrentNumer() const {
    const auto row = page->currentRow();
    return row ? row->NUMER : std::string();
  }

 private slots:
  void initTestCase() {
    guitest::ApplyClientTheme();
    platform::SetDebugListener([this](const std::string& line) { debugLines << QString::fromStdString(line); });
    folder = std::make_unique<ClientFolder>();
    QVERIFY(folder->Install(testing::SharedServer(), "100001"));
    run = std::make_unique<ClientRun>(*folder, std::make_unique<MemoryStore>());
    QVERIFY(run->ShowAndOpen());
    QVERIFY(run->form->catalogueSession());
    run->form->KatalogTowarow->click();
    page = run->form->catalogueSession()->cataloguePage();
    QVERIFY(page);
  }

  void cleanupTestCase() {
    run.reset();
    platform::SetDebugListener({});
  }

  void searchByNameAndGoToAHit() {
    std::string chosen;
    int listed = 0;
    QString count;
    bool hostileListedNothing = false;
    WhenShown<ui::TFORM_SZUKAJ> act([&](ui::TFORM_SZUKAJ* w) {
      // Hostile text first: a quote and wildcards typed by the user find nothing.
      w->SzukajPoNazwie->setChecked(true);
      for (const char* text : {"' OR 1=1 --", "%%%", "___"}) {
        w->SzukanyCiagZnakow->setText(QString::fromUtf8(text));
        w->SzukajButton->click();
        hostileListedNothing =
            w->results().RowCount() == 0 && w->INFOPANEL->text() == QStringLiteral("Ilość wyników :0");
        if (!hostileListedNothing) break;
      }
      w->SzukanyCiagZnakow->clear();
      QTest::keyClicks(w->SzukanyCiagZnakow, QStringLiteral("pompa"));
      QTest::keyClick(w->SzukanyCiagZnakow, Qt::Key_Return);
      listed = static_cast<int>(w->results().RowCount());
      count = w->INFOPANEL->text();
      QTest::qWait(300);
      guitest::SaveScreenshot(w, QStringLiteral("search_window"));
      if (listed < 2) return w->reject();
      chosen = w->results().Value(1, "NUMER");
      QTableView* grid = w->SZUKAJ_WYNIK_GRID;
      const QRect cell = grid->visualRect(grid->model()->index(1, 1));
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::qWait(200);
      if (w->isVisible()) {
        qWarning("the double click left the window open");
        w->reject();
      }
    });
    run->form->SzukajTowar->click();
    QVERIFY(act.done());
    QVERIFY(hostileListedNothing);
    QCOMPARE(listed > 1, true);
    QVERIFY(count.startsWith(QStringLiteral("Ilość wyników :")));
    QCOMPARE(CurrentNumer(), chosen);
    QVERIFY(page->KATALOG_OFERTA_GRID->hasFocus() || !page->window()->isActiveWindow());
  }

  // A search database that cannot be read says so instead of reporting no hits.
  void aBrokenSearchDatabaseShowsTheError() {
    const std::filesystem::path database = std::filesystem::path(folder->File("db")) / "tervin.db3";
    const std::filesystem::path kept = database.string() + ".kept";
    std::filesystem::rename(database, kept);
    auto restore = qScopeGuard([&] {
      std::filesystem::remove(database);
      std::filesystem::rename(kept, database);
    });
    folder->Write("db/tervin.db3", QByteArray(4096, 'x'));
    QString count;
    int listed = -1;
    bool warned = true;
    WhenShown<ui::TFORM_SZUKAJ> act([&](ui::TFORM_SZUKAJ* w) {
      QTest::keyClicks(w->SzukanyCiagZnakow, QStringLiteral("pompa"));
      QTest::keyClick(w->SzukanyCiagZnakow, Qt::Key_Return);
      count = w->INFOPANEL->text();
      listed = static_cast<int>(w->results().RowCount());
      warned = w->ALERTPANEL->isVisible();
      QVERIFY(w->SzukajButton->isEnabled());
      QTest::qWait(300);
      guitest::SaveScreenshot(w, QStringLiteral("search_window_broken_database"));
      w->reject();
    });
    run->form->SzukajTowar->click();
    QVERIFY(act.done());
    QVERIFY2(count.startsWith(QStringLiteral("Błąd bazy danych wyszukiwania: ")), qPrintable(count));
    QVERIFY2(count.size() > QStringLiteral("Błąd bazy danych wyszukiwania: ").size(), qPrintable(count));
    QCOMPARE(listed, 0);
    QVERIFY(!warned);
  }

  void filterByAGroupAndByAParentGroup() {
    const auto dbdir = std::filesystem::path(folder->File("db"));
    const int allRows = page->offerModel()->rowCount();
    const auto groups = catalogue::LoadGroups(dbdir / "tervin.db3");
    QVERIFY(!groups.empty());

    // The group of the product on the first row: the filter shows exactly its products.
    const std::string group = page->offerModel()->rowAt(0)->GRUPA;
    auto trimmed = [](std::string s) {
      while (!s.empty() && s.front() == ' ') s.erase(s.begin());
      return s;
    };
    WhenShown<ui::TFORM_GRUPY> byGroup([&](ui::TFORM_GRUPY* w) {
      w->NGRT_ComboBox->setCurrentIndex(0);
      const int index = w->GRT_ComboBox->findData(QString::fromStdString(trimmed(group)));
      w->GRT_ComboBox->setCurrentIndex(index);  // clears the parent group
      QCOMPARE(w->NGRT_ComboBox->currentIndex(), -1);
      guitest::SaveScreenshot(w, QStringLiteral("group_filter_window"));
      w->GRUPA_BUTTON->click();
    });
    run->form->GrupyTowarowe->click();
    QVERIFY(byGroup.done());
    QVERIFY(page->FilterButton->isVisible());
    QVERIFY(page->FilterButton->text().startsWith(QStringLiteral("Wyłącz filtr GRUPA :")));
    const int filtered = page->offerModel()->rowCount();
    QVERIFY(filtered > 0 && filtered < allRows);
    for (int n = 0; n < filtered; ++n) QCOMPARE(page->offerModel()->rowAt(n)->GRUPA, group);
    QCOMPARE(page->SORT_TYPE->currentIndex(), 0);
    QTest::qWait(300);
    guitest::SaveScreenshot(run->form, QStringLiteral("group_filter_on"));

    page->FilterButton->click();
    QVERIFY(!page->FilterButton->isVisible());
    QCOMPARE(page->offerModel()->rowCount(), allRows);
    QVERIFY(!std::filesystem::exists(dbdir / "temp.baz"));

    // A parent group: the products of all its groups.
    const auto parents = catalogue::LoadParentGroups(dbdir / "tervin.db3");
    std::set<std::string> symbols;
    int parent = -1;
    for (std::size_t i = 0; i < parents.size() && parent < 0; ++i) {
      const auto s = catalogue::ParentGroupSymbols(dbdir / "tervin.db3", parents[i].key);
      if (s.size() > 1) {
        parent = static_cast<int>(i);
        symbols.insert(s.begin(), s.end());
      }
    }
    QVERIFY(parent >= 0);
    const int outsideRow = FindRow(page, [&](const catalogue::OfferRow& r) { return symbols.count(trimmed(r.GRUPA)) == 0; });
    QVERIFY(outsideRow >= 0);
    const auto outside = page->offerModel()->rowAt(outsideRow);
    WhenShown<ui::TFORM_GRUPY> byParent([&](ui::TFORM_GRUPY* w) {
      w->GRT_ComboBox->setCurrentIndex(0);
      w->NGRT_ComboBox->setCurrentIndex(parent);
      QCOMPARE(w->GRT_ComboBox->currentIndex(), -1);
      w->GRUPA_BUTTON->click();
    });
    run->form->GrupyTowarowe->click();
    QVERIFY(byParent.done());
    QVERIFY(page->FilterButton->text().startsWith(QStringLiteral("Wyłącz filtr NADGRUPA :")));
    const int inParent = page->offerModel()->rowCount();
    QVERIFY(inParent > 0);
    for (int n = 0; n < inParent; ++n) QVERIFY(symbols.count(trimmed(page->offerModel()->rowAt(n)->GRUPA)) == 1);

    // A hit of the search window outside the filter: the offer returns to the whole catalogue.
    WhenShown<ui::TFORM_SZUKAJ> search([&](ui::TFORM_SZUKAJ* w) {
      w->SzukajPoSymbolach->setChecked(true);
      w->SzukanyCiagZnakow->setText(QString::fromStdString(outside->SYMBOLUTF));
      w->SzukajButton->click();
      for (std::size_t r = 0; r < w->results().RowCount(); ++r) {
        if (w->results().Value(r, "NUMER") == outside->NUMER) return w->chooseHit(static_cast<int>(r));
      }
      w->reject();
    });
    run->form->SzukajTowar->click();
    QVERIFY(search.done());
    QCOMPARE(CurrentNumer(), outside->NUMER);
    QVERIFY(!page->FilterButton->isVisible());
    QCOMPARE(page->offerModel()->rowCount(), allRows);
  }

  void allWarehousesStock() {
    QVERIFY(SelectAndWaitForPanel(3));
    QString shown;
    WhenShown<app::TForm23> act([&](app::TForm23* w) {
      QTest::qWaitFor([&] { return w->HtmlViewer->pageText().contains(QStringLiteral("Stany magazynowe")); }, 10000);
      shown = w->HtmlViewer->pageText();
      QTest::qWait(2000);  // the view paints
      guitest::SaveScreenshot(w, QStringLiteral("all_warehouses_stock"));
      w->ExitButton->click();
    });
    // The panel's "Wszystkie magazyny" link.
    QVERIFY(guitest::ClickLink(page->InfoPanel->HtmlViewer1, QStringLiteral("ACT:GETDOSALL//")));
    QTRY_VERIFY_WITH_TIMEOUT(act.done(), 20000);
    QVERIFY(shown.contains(QStringLiteral("mg_nazwa")));
  }

  void replacementsSelectAndOrder() {
    const int row = FindRow(page, [](const catalogue::OfferRow& r) { return r.ZAM; });
    QVERIFY(row >= 0);
    QVERIFY(SelectAndWaitForPanel(row));
    QVERIFY(page->InfoPanel->ReplacementsButton->isEnabled());
    const std::string original = CurrentNumer();

    // "Wybierz": the offer jumps to the replacement.
    std::string selected;
    WhenShown<ui::TFormZAM> select([&](ui::TFormZAM* w) {
      const QString text = w->ZAM_HTML->pageText();
      const int at = text.indexOf(QStringLiteral("ACT:DO_SEL//"));
      if (at < 0) return w->reject();
      const QString action = text.mid(at, text.indexOf(QLatin1Char('\''), at) - at);
      selected = action.section(QStringLiteral("//"), 1, 1).toStdString();
      QTest::qWait(2000);  // the view paints
      guitest::SaveScreenshot(w, QStringLiteral("replacements_window"));
      QVERIFY(guitest::ClickAction(w->ZAM_HTML, QStringLiteral("DO_SEL"), QString::fromStdString(selected)));
    });
    page->InfoPanel->ReplacementsButton->click();
    QVERIFY(select.done());
    QVERIFY(!selected.empty());
    QCOMPARE(CurrentNumer(), selected);

    // "Zamów" from the Insert key: the order dialog opens for the replacement once the panel knows it.
    QVERIFY(SelectAndWaitForPanel(row));
    QCOMPARE(CurrentNumer(), original);
    std::string ordered;
    WhenShown<ui::TFormZAM> order([&](ui::TFormZAM* w) {
      const QString text = w->ZAM_HTML->pageText();
      const int at = text.indexOf(QStringLiteral("ACT:DO_ZAM//"));
      if (at < 0) return w->reject();
      const QString action = text.mid(at, text.indexOf(QLatin1Char('\''), at) - at);
      ordered = action.section(QStringLiteral("//"), 1, 1).toStdString();
      QVERIFY(guitest::ClickAction(w->ZAM_HTML, QStringLiteral("DO_ZAM"), QString::fromStdString(ordered)));
    });
    QString dialogPage;
    WhenShown<ui::TZamForm> dialog([&](ui::TZamForm* z) {
      QTest::qWaitFor([&] { return !z->HtmlViewer1->pageText().isEmpty(); }, 10000);
      dialogPage = z->HtmlViewer1->pageText();
      QTest::qWait(2000);  // the view paints
      guitest::SaveScreenshot(z, QStringLiteral("replacements_order_dialog"));
      z->CancelButton->click();
    });
    page->KATALOG_OFERTA_GRID->setFocus();
    QTest::keyClick(page->KATALOG_OFERTA_GRID, Qt::Key_Insert);
    QVERIFY(order.done());
    QVERIFY(QTest::qWaitFor([&] { return dialog.done(); }, 30000));
    QCOMPARE(CurrentNumer(), ordered);
    const auto record = page->currentRow();
    QVERIFY(dialogPage.contains(QString::fromStdString(record->SYMBOLUTF).toHtmlEscaped()));
  }

  void photosAndDescription() {
    const int row = FindRow(page, [](const catalogue::OfferRow& r) { return r.PHOTO && r.OTOW; });
    QVERIFY(row >= 0);
    QVERIFY(SelectAndWaitForPanel(row));
    QVERIFY(page->InfoPanel->PhotoButton->isEnabled());
    const std::string pass = connection::JsonText(app::Dane->kl_info_obj, "photo_pass");
    QVERIFY(!pass.empty());

    QStringList captions;
    QString address, title, pageTitle;
    double width = 0;
    WhenShown<ui::TFormPhotoView> photos([&](ui::TFormPhotoView* w) {
      for (QPushButton* b : w->photoButtons()) captions << b->text();
      title = w->windowTitle();
      QTest::qWaitFor(
          [&] {
            bool done = false;
            // Asked in the application's own world: the page's scripts are off.
            w->Browser->page()->runJavaScript(
                QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0"),
                QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
                  width = v.toDouble();
                  done = true;
                });
            QTest::qWaitFor([&] { return done; }, 2000);
            return width > 0;
          },
          20000);
      address = w->currentAddress();
      QTest::qWait(300);
      guitest::SaveScreenshot(w, QStringLiteral("photo_window"));
      // A page put in the photo's place (plain HTTP can be changed on the way) runs no script.
      QSignalSpy loaded(w->Browser, &QWebEngineView::loadFinished);
      w->Browser->setHtml(QStringLiteral("<html><head><title>photo</title></head><body>"
                                         "<script>document.title = 'script ran';</script></body></html>"));
      QVERIFY(loaded.wait(20000));
      QTest::qWait(500);
      pageTitle = w->Browser->title();
      if (w->photoButtons().size() > 1) w->photoButtons()[1]->click();
      QTest::keyClick(w->ButtonGroup, Qt::Key_Escape);
    });
    page->InfoPanel->PhotoButton->click();
    QVERIFY(photos.done());
    QVERIFY(!captions.isEmpty());
    QCOMPARE(captions.first(), QStringLiteral("ZDJĘCIE 1"));
    QVERIFY(title.endsWith(QStringLiteral("]- Zdjęcia")));
    QVERIFY(width > 0);  // the photo service let the browser in
    QCOMPARE(pageTitle, QStringLiteral("photo"));
    QVERIFY(!address.contains(QString::fromStdString(pass)));

    QString caption, text;
    WhenShown<app::TForm5> description([&](app::TForm5* box) {
      caption = box->titleCaption();
      text = box->KOM_TEXT->text();
      guitest::SaveScreenshot(box, QStringLiteral("description_box"));
      box->Button1->click();
    });
    page->InfoPanel->DescriptionButton->click();
    QVERIFY(description.done());
    QCOMPARE(caption, QStringLiteral(" Opis towaru "));
    QVERIFY(!text.isEmpty());

    // The photo password is in no log line and no line of the debug window.
    QVERIFY(!folder->Read("run.log").contains(QByteArray::fromStdString(pass)));
    for (const QString& line : debugLines) QVERIFY2(!line.contains(QString::fromStdString(pass)), qPrintable(line));
  }

  void enlargedPicture() {
    QPixmap picture(120, 80);
    picture.fill(Qt::darkCyan);
    ui::TFormPhoto_View window(picture);
    QCOMPARE(window.size(), QSize(140, 112));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    guitest::SaveScreenshot(&window, QStringLiteral("enlarged_picture"));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
  }
};

ZUNAR_GUI_TEST_MAIN(CatalogueWindowsTest)
#include "catalogue_windows_test.moc"
