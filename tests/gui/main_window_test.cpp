// The main window against the reference server: a client folder installed for a demo customer,
// the window shown, its opening sequence run (authorisation, catalogue, data age). Checks the
// caption and status bar, the navigation each account's switches give, the pages the entries show,
// the timers, the menu commands (forget client data, language), closing with the question, the
// first data download, and where the password ends up.
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>
#include <QTableView>
#include <QWebEngineView>

#include <ctime>

#include "client_run.h"
#include "core/app/culture.h"
#include "core/catalogue/sqlite_db.h"
#include "core/connection/lenient_json.h"
#include "gui_test_main.h"
#include "platform/qt/keychain_credential_store.h"
#include "ui/app/about_window.h"
#include "ui/app/basket_badge.h"
#include "ui/app/catalogue_session.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/app/installation_trust.h"
#include "ui/app/language_window.h"
#include "ui/app/navigation_column.h"
#include "ui/app/start_page_browser.h"
#include "ui/update/updater_window.h"

#include <QListWidget>
#include <QPushButton>

using zunar::app::TMainForm;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

bool UsesSystemStore(TMainForm* form) {
  return dynamic_cast<zunar::platform::KeychainCredentialStore*>(&form->credentialStore()) != nullptr;
}

// Sets the catalogue database's update time to `daysAgo` days before now.
void SetDataAge(const ClientFolder& folder, int daysAgo) {
  using zunar::catalogue::SqliteDatabase;
  SqliteDatabase db(folder.File("db/tervin.db3"), SqliteDatabase::Mode::kReadWrite);
  const std::time_t moment = std::time(nullptr) - static_cast<std::time_t>(daysAgo) * 86400 - 60;
  char text[32];
  std::tm local{};
  localtime_r(&moment, &local);  // the catalogue tools write local wall-clock time
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  db.Exec(std::string("UPDATE updatetime SET date_added = '") + text + "';");
}

QString ConfigText(const ClientFolder& folder) { return QString::fromLatin1(folder.Read("zunar2.cfg")); }

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
    qInfo("credential store under test: %s",
          qEnvironmentVariable("ZUNAR_PRIVATE_KEYRING") == QLatin1String("inside")
              ? "private Secret Service"
              : "whatever this session offers");
  }

  // The navigation reflects each demo account's switches; caption and status bar show the account.
  void navigationFollowsTheAccount_data() {
    QTest::addColumn<QString>("customer");
    QTest::addColumn<bool>("tecdoc");
    QTest::addColumn<bool>("grupy");
    QTest::addColumn<bool>("opony");
    QTest::addColumn<bool>("jezyki");
    QTest::addColumn<QString>("nazwa");
    QTest::addColumn<bool>("prices");  // the grid's NETTO and BRUTTO columns
    QTest::newRow("100001 everything on")
        << "100001" << true << true << true << true << "Auto-Serwis Kowalski s.c." << true;
    QTest::newRow("100002 no TecDoc")
        << "100002" << false << true << true << true << "Sklep Motoryzacyjny Łąka" << true;
    QTest::newRow("100003 hidden prices")
        << "100003" << true << true << true << true << "Hurtownia Detaliczna Nowak" << false;
    QTest::newRow("100004 no tyres") << "100004" << true << true << false << true
                                     << "Mechanika Pojazdowa Wiśniewski" << true;
    QTest::newRow("100005 no languages")
        << "100005" << true << true << true << false << "Serwis Ogumienia Zając" << true;
    QTest::newRow("100006 one warehouse")
        << "100006" << true << true << true << true << "Auto-Części Lewandowski" << true;
    QTest::newRow("100007 EUR, no groups")
        << "100007" << true << false << true << true << "Autohandel Dvořák s.r.o." << true;
    QTest::newRow("100008 all optional off")
        << "100008" << false << false << false << false << "Warsztat Podstawowy" << false;
  }

  void navigationFollowsTheAccount() {
    QFETCH(QString, customer);
    QFETCH(bool, tecdoc);
    QFETCH(bool, grupy);
    QFETCH(bool, opony);
    QFETCH(bool, jezyki);
    QFETCH(QString, nazwa);
    QFETCH(bool, prices);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), customer.toStdString()));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    QCOMPARE(run.closed->count(), 0);

    // Caption: "Zunar2" + four blanks + the account line.
    const QString caption = form->windowTitle();
    QVERIFY2(caption.startsWith(QStringLiteral("Zunar2       ") + nazwa + QLatin1Char(' ')),
             qPrintable(caption));
    QVERIFY2(caption.contains(QStringLiteral("  magazyny: ")), qPrintable(caption));
    QCOMPARE(QString::fromStdString(form->connection.danekl), caption.mid(10).chopped(1));
    // Status bar: version, build date, data date.
    const QString status = form->VersionText->text();
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^ Ver:\\d+\\.\\d+\\.\\d+\\.\\d+\\(\\d{8}\\) DB:\\d\\d-\\d\\d-\\d{4}$"))
                 .match(status)
                 .hasMatch(),
             qPrintable(status));
    QVERIFY(status.endsWith(
        QDateTime::fromSecsSinceEpoch(std::stoll(form->dbdate)).toString(QStringLiteral("dd-MM-yyyy"))));
    QVERIFY2(form->dataAgeText().startsWith(QStringLiteral("Dane katalogu są")),
             qPrintable(form->dataAgeText()));
    QCOMPARE(form->statusBar()->height(), TMainForm::kStatusHeight);

    // Always there and enabled.
    for (QWidget* entry :
         {static_cast<QWidget*>(form->StronaGlowna), static_cast<QWidget*>(form->KatalogTowarow),
          static_cast<QWidget*>(form->SzukajTowar), static_cast<QWidget*>(form->Zamowienia),
          static_cast<QWidget*>(form->Rezerwacje), static_cast<QWidget*>(form->Asygnaty),
          static_cast<QWidget*>(form->Faktury), static_cast<QWidget*>(form->Rozrachunki),
          static_cast<QWidget*>(form->Reklamacje)}) {
      QVERIFY2(entry->isVisible() && entry->isEnabled(), qPrintable(entry->objectName()));
    }
    QVERIFY(form->WgPojazdow->isEnabled());  // always after a successful authorisation
    QVERIFY(!form->GrupyDrzewo->isVisible());
    QCOMPARE(form->TecDocSection->isVisible(), tecdoc);
    QCOMPARE(form->TecDocPicture->isVisible(), tecdoc);
    QCOMPARE(form->GrupyTowarowe->isEnabled(), grupy);
    QCOMPARE(form->KatalogOpon->isEnabled(), opony);
    QCOMPARE(form->ZmienJezyk->isVisible(), jezyki);
    QVERIFY(form->AktualizacjaDanych->isVisible() && form->Zmiedaneklienta1->isVisible());
    QVERIFY(!form->ParametryLokalne->isVisible());
    QCOMPARE(form->connection.switches.tecdoc, tecdoc);

    // The catalogue page shows the offer; the panel's TecDoc button follows the account.
    QVERIFY(form->catalogueSession());
    zunar::ui::TCataloguePage* page = form->catalogueSession()->cataloguePage();
    QVERIFY(page->KATALOG_OFERTA_GRID->model()->rowCount() > 0);
    QCOMPARE(page->InfoPanel->TecDocButton->isVisibleTo(page->InfoPanel), tecdoc);
    QCOMPARE(page->KATALOG_OFERTA_GRID->isColumnHidden(2), !prices);
    QCOMPARE(page->KATALOG_OFERTA_GRID->isColumnHidden(3), !prices);
    QCOMPARE(page->InfoPanel->parentWidget(), form->informationPanelSlot());

    // The catalogue was opened on "SYMBOL"; the start page shows.
    QVERIFY(zunar::app::Dane->BAZA_OFERTA.Active());
    QCOMPARE(QString::fromStdString(zunar::app::Dane->BAZA_OFERTA.IndexName()), QStringLiteral("SYMBOL"));
    QVERIFY(!zunar::app::Dane->errorOPEN);
    QCOMPARE(form->currentPage(), TMainForm::Page::Start);
  }

  // The opening sequence's log lines, the vehicle index it creates and the switches it applies.
  void openingSequenceLogsAndIndexes() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    {
      using zunar::catalogue::SqliteDatabase;
      SqliteDatabase db(folder.File("db/tervin.db3"), SqliteDatabase::Mode::kReadWrite);
      db.Exec("DROP INDEX IF EXISTS mmt1;");
    }
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    const QString log = QString::fromLatin1(folder.Read("run.log"));
    const qsizetype start = log.indexOf(QStringLiteral("|OpenDBF:Start"));
    const qsizetype stop = log.indexOf(QStringLiteral("|OpenDBF:Stop"));
    const qsizetype basket = log.indexOf(QStringLiteral("|OpenDBF:GetBasket"));
    QVERIFY2(start > 0 && start < stop && stop < basket, qPrintable(log));
    QVERIFY(log.indexOf(QStringLiteral("|AsyncSqlCall_Ver:Stop")) < start);
    zunar::catalogue::SqliteDatabase db(folder.File("db/tervin.db3"),
                                        zunar::catalogue::SqliteDatabase::Mode::kReadOnly);
    QVERIFY(db.IndexExists("mmt1"));
    // The world has the tyre tables, which also switch `opony` on.
    QVERIFY(zunar::app::Dane->opony);
  }

  // The password an installation wrote into zunar2.cfg moves into the credential store at the first
  // start and leaves the file; the next starts log in with the stored one. Without a working store
  // it stays in the owner-only file, and that is remembered.
  void theInstallersPasswordMovesIntoTheStore() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100002"));  // "ŁĄKA"
    for (int start = 1; start <= 2; ++start) {
      ClientRun run(folder);
      if (qEnvironmentVariable("ZUNAR_PRIVATE_KEYRING") == QLatin1String("inside")) QVERIFY(UsesSystemStore(run.form));
      QVERIFY(run.ShowAndOpen());
      QCOMPARE(run.closed->count(), 0);
      QVERIFY(zunar::connection::OperationSucceeded(zunar::app::Dane->kl_info_obj, "ATH"));
      const QString cfg = ConfigText(folder);
      QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_cl\":\"100002\"")), qPrintable(cfg));
      if (UsesSystemStore(run.form)) {
        QVERIFY2(!cfg.contains(QStringLiteral("dbfd_pp")) && !cfg.contains(QStringLiteral("passwordStore")), qPrintable(cfg));
        QCOMPARE(run.form->credentialStore().ReadPassword(folder.Path()).value_or(""), std::string("ŁĄKA"));
      } else {
        QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_pp\":\"\\u0141\\u0104KA\"")), qPrintable(cfg));
      }
      // Owner-only, as it may hold the password.
      const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
      QVERIFY(!(QFile::permissions(QString::fromStdString(folder.File("zunar2.cfg"))) & others));
    }
  }

  // The entries show their pages and call the windows of the other parts.
  void entriesShowTheirPages() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    TMainForm* form = run.form;
    QStringList calls;
    auto record = [&calls](const char* name) { return [&calls, name] { calls << QLatin1String(name); }; };
    form->hooks.showSearchWindow = record("search");
    form->hooks.showGroupFilter = record("groups");
    form->hooks.showVehicleTree = record("tree");
    form->hooks.showTyreWindow = record("tyres");
    form->hooks.showTdVehicleWindow = record("tdvehicle");
    form->hooks.showTdNumberSearch = record("tdsearch");
    form->hooks.WczytajREZ = record("REZ");
    form->hooks.WczytajDD = record("DD");
    form->hooks.WczytajFAK = record("FAK");
    form->hooks.WczytajROZ = record("ROZ");
    form->hooks.WczytajREKL = record("REKL");
    form->hooks.WczytajBASKET = record("BASKET");
    form->hooks.catalogueOpened = record("opened");
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(calls, (QStringList{"opened", "BASKET"}));
    calls.clear();

    struct Step {
      QPushButton* entry;
      TMainForm::Page page;
      const char* call;
    } steps[] = {
        {form->KatalogTowarow, TMainForm::Page::Catalogue, nullptr},
        {form->StronaGlowna, TMainForm::Page::Start, nullptr},
        {form->SzukajTowar, TMainForm::Page::Catalogue, "search"},
        {form->GrupyTowarowe, TMainForm::Page::Catalogue, "groups"},
        {form->WgPojazdow, TMainForm::Page::Catalogue, "tree"},
        {form->KatalogOpon, TMainForm::Page::Catalogue, "tyres"},
        {form->Zamowienia, TMainForm::Page::Basket, nullptr},
        {form->TdPojazd, TMainForm::Page::Catalogue, "tdvehicle"},
        {form->TdSymbol, TMainForm::Page::Catalogue, "tdsearch"},
        {form->Rezerwacje, TMainForm::Page::Documents, "REZ"},
        {form->Rezerwacje, TMainForm::Page::Documents, "REZ"},  // loads again
        {form->Asygnaty, TMainForm::Page::Documents, "DD"},
        {form->Faktury, TMainForm::Page::Documents, "FAK"},
        {form->Rozrachunki, TMainForm::Page::Documents, "ROZ"},
        {form->Rozrachunki, TMainForm::Page::Documents, nullptr},  // already shown: nothing
        {form->Reklamacje, TMainForm::Page::Documents, "REKL"},
        {form->Reklamacje, TMainForm::Page::Documents, nullptr},
        {form->Rozrachunki, TMainForm::Page::Documents, "ROZ"},
    };
    for (const Step& step : steps) {
      calls.clear();
      step.entry->click();
      QCOMPARE(form->currentPage(), step.page);
      QCOMPARE(form->Navigation->currentEntry(), step.entry);
      QCOMPARE(calls, step.call ? QStringList{QLatin1String(step.call)} : QStringList{});
    }
    QCOMPARE(form->currentDocumentTab(), TMainForm::DocumentTab::Settlements);

    // Without the catalogue database the catalogue page shows and no window opens.
    QVERIFY(QFile::remove(QString::fromStdString(folder.File("db/tervin.db3"))));
    calls.clear();
    form->SzukajTowar->click();
    form->WgPojazdow->click();
    form->TdSymbol->click();  // needs no database
    QCOMPARE(calls, QStringList{"tdsearch"});
    QCOMPARE(form->currentPage(), TMainForm::Page::Catalogue);

    // A section header folds its entries away.
    form->DokumentySection->header()->click();
    QVERIFY(!form->Rezerwacje->isVisible());
    form->DokumentySection->header()->click();
    QVERIFY(form->Rezerwacje->isVisible());
  }

  // The badge paints the basket's count only while the basket table is open; zamTimer clicks the
  // order button once.
  void badgeAndDeferredOrder() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    TMainForm* form = run.form;
    int orders = 0;
    form->hooks.orderButtonClick = [&orders] { ++orders; };
    QVERIFY(run.ShowAndOpen());
    // The basket page loaded the basket: its count on the badge, "Zamówienia" bold with positions.
    QVERIFY(form->catalogueSession());
    const zunar::documents::TBasketBadge basket = form->catalogueSession()->basketPage()->badge();
    QCOMPARE(form->BasketBadge->count(), std::optional<int>(static_cast<int>(basket.count)));
    QVERIFY(form->BasketBadge->drawn());
    QCOMPARE(form->Zamowienia->property("bold").toBool(), basket.count > 0);
    QCOMPARE(form->BasketBadge->size(), QSize(23, 23));
    const QImage shown = form->BasketBadge->grab().toImage();
    form->setBasketCount(std::nullopt);  // the basket table is not open
    QVERIFY(!form->BasketBadge->drawn());
    QVERIFY(form->BasketBadge->grab().toImage() != shown);
    form->setBasketCount(12, true);
    QVERIFY(form->BasketBadge->drawn());
    QVERIFY(form->Zamowienia->property("bold").toBool());
    form->hide();
    QVERIFY(!form->BasketBadge->drawn());  // only while the window is visible
    form->show();

    QVERIFY(!form->zamTimer->isActive());
    form->zamTimer->start();
    QVERIFY(QTest::qWaitFor([&] { return orders > 0; }, 5000));
    QTest::qWait(1300);
    QCOMPARE(orders, 1);
    QVERIFY(!form->zamTimer->isActive());
  }

  // A week-old catalogue: the warning about a second after showing; six days: none. Then the start
  // page, whose certificate the installation's CA vouches for.
  void dataAgeWarningAndStartPage_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("warning");
    QTest::newRow("7 days") << 7 << true;
    QTest::newRow("6 days") << 6 << false;
  }

  void dataAgeWarningAndStartPage() {
    QFETCH(int, days);
    QFETCH(bool, warning);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    SetDataAge(folder, days);
    MessageBoxAnswers answers;
    ClientRun run(folder);
    run.stopTimer1 = false;
    QSignalSpy loaded(run.form->StartBrowser, &QWebEngineView::loadFinished);
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(run.form->dbold, days);
    QCOMPARE(run.form->dataAgeText(),
             QStringLiteral("Dane katalogu są starsze niż %1 dzień/dni. ").arg(days));
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return loaded.count() > 0; }, 30000));
    if (warning) {
      QCOMPARE(answers.boxes.size(), 1);
      QCOMPARE(answers.boxes[0].caption, QStringLiteral(" Informacja "));
      QCOMPARE(answers.boxes[0].text,
               QStringLiteral("Dane katalogu są starsze niż 7 dzień/dni. \nZalecana aktualizacja danych."));
    } else {
      QCOMPARE(answers.boxes.size(), 0);
    }
    QCOMPARE(run.form->StartBrowser->url().toString(),
             QString::fromStdString(zunar::connection::JsonText(zunar::app::Dane->kl_info_obj, "start")));
    QCOMPARE(loaded.first().first().toBool(), true);
    QVERIFY(!run.form->Timer1->isActive());
  }

  // The main window as a customer sees it, with the start page loaded.
  void mainWindowScreenshot() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    SetDataAge(folder, 0);
    ClientRun run(folder);
    run.stopTimer1 = false;
    QSignalSpy loaded(run.form->StartBrowser, &QWebEngineView::loadFinished);
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(run.form->dataAgeText(), QStringLiteral("Dane katalogu są aktualne.  "));
    QVERIFY(QTest::qWaitFor([&] { return loaded.count() > 0; }, 30000));
    QTest::qWait(1500);  // the page paints
    zunar::guitest::SaveScreenshot(run.form, QStringLiteral("main_window"));
    // The catalogue page with a product's information.
    run.form->KatalogTowarow->click();
    zunar::ui::TCataloguePage* page = run.form->catalogueSession()->cataloguePage();
    QTableView* grid = page->KATALOG_OFERTA_GRID;
    grid->setCurrentIndex(grid->model()->index(3, 0));
    QVERIFY(QTest::qWaitFor([&] { return page->InfoPanel->refreshCount() > 0; }, 20000));
    QTest::qWait(1000);
    zunar::guitest::SaveScreenshot(run.form, QStringLiteral("main_window_catalogue_page"));
  }

  // Closing a verified session asks first; "Nie" keeps the program running.
  void closingAsksWhenVerified() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    {
      MessageBoxAnswers answers({false});
      run.form->Koniec->trigger();
      QCOMPARE(answers.boxes.size(), 1);
      QCOMPARE(answers.boxes[0].caption, QStringLiteral(" Pytanie "));
      QCOMPARE(answers.boxes[0].text, QStringLiteral("Czy zakończyć pracę programu ?"));
      QVERIFY(answers.boxes[0].question);
    }
    QVERIFY(run.form->isVisible());
    QCOMPARE(run.closed->count(), 0);
    QVERIFY(zunar::app::Dane->BAZA_OFERTA.Active());
    {
      MessageBoxAnswers answers({true});
      run.form->close();
      QCOMPARE(answers.boxes.size(), 1);
    }
    QCOMPARE(run.closed->count(), 1);
    QVERIFY(!zunar::app::Dane->BAZA_OFERTA.Active());
    QVERIFY(run.form->StartBrowser == nullptr);
  }

  // "Zmień dane klienta": the client number becomes "XXXXXX", the password leaves both the store
  // and the file, the report, then the program closes.
  void forgettingClientData() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    MessageBoxAnswers answers({true});
    run.form->Zmiedaneklienta1->trigger();
    QCOMPARE(answers.boxes.size(), 2);
    QCOMPARE(answers.boxes[0].caption, QStringLiteral(" Informacja "));
    QCOMPARE(answers.boxes[0].text, QStringLiteral("Dane klienta usunięte. Uruchom ponownie program."));
    QCOMPARE(answers.boxes[1].text, QStringLiteral("Czy zakończyć pracę programu ?"));
    QCOMPARE(run.closed->count(), 1);
    const QString cfg = ConfigText(folder);
    QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_cl\":\"XXXXXX\"")), qPrintable(cfg));
    QVERIFY2(!cfg.contains(QStringLiteral("dbfd_pp")), qPrintable(cfg));
    QVERIFY(!run.form->credentialStore().ReadPassword(folder.Path()).has_value());
  }

  // The language window: another language is stored as "langID", Polish removes it.
  void languageSwitch() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QVERIFY(run.form->ZmienJezyk->isVisible());
    auto choose = [&](int lcid) {
      WhenShown<zunar::app::TForm22> pick([lcid](zunar::app::TForm22* window) {
        QTimer::singleShot(0, window, [window, lcid] {
          for (int i = 0; i < window->CultureList->count(); ++i) {
            if (window->CultureList->item(i)->data(Qt::UserRole).toInt() == lcid)
              window->CultureList->setCurrentRow(i);
          }
          window->Button1->click();
        });
      });
      run.form->ZmienJezyk->trigger();
      QVERIFY(pick.done());
    };
    choose(1029);
    QVERIFY2(ConfigText(folder).contains(QStringLiteral("\"langID\":1029")), qPrintable(ConfigText(folder)));
    QCOMPARE(zunar::app::CurrentLang(), std::string("PL"));  // takes effect at the next start
    choose(1045);
    QVERIFY2(!ConfigText(folder).contains(QStringLiteral("langID")), qPrintable(ConfigText(folder)));
    QVERIFY(ConfigText(folder).contains(QStringLiteral("\"dbfd_adr\"")));
  }

  // "O katalogu" shows the maker's page, or the program's own page where that cannot be reached.
  void aboutWindow() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    bool pageShown = false;
    WhenShown<zunar::app::TForm24> about([&pageShown](zunar::app::TForm24* window) {
      // The maker's address is a deployment value that does not resolve here.
      pageShown =
          QTest::qWaitFor([window] { return window->Browser->title() == QLatin1String("Zunar2"); }, 30000);
      QTest::qWait(500);
      zunar::guitest::SaveScreenshot(window, QStringLiteral("about_window"));
      QTimer::singleShot(0, window->ExitButton, &QPushButton::click);
    });
    run.form->OKatalogu->trigger();
    QVERIFY(about.done());
    QVERIFY(pageShown);
    QVERIFY(run.form->isEnabled());
  }

  // The embedded browsers accept a refused certificate only when the installation's CA file
  // vouches for it and it names the host.
  void installationCaVouchesForTheServer_data() {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("caFile");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("server by address") << "server.pem"
                                       << "127.0.0.1"
                                       << "ca.pem" << true;
    QTest::newRow("server by name") << "server.pem"
                                    << "localhost"
                                    << "ca.pem" << true;
    QTest::newRow("another host") << "server.pem"
                                  << "zunar.example"
                                  << "ca.pem" << false;
    QTest::newRow("another address") << "server.pem"
                                     << "10.0.0.1"
                                     << "ca.pem" << false;
    QTest::newRow("CA file that is no CA") << "server.pem"
                                           << "127.0.0.1"
                                           << "server.pem" << false;
    QTest::newRow("no CA file") << "server.pem"
                                << "127.0.0.1"
                                << "missing.pem" << false;
    QTest::newRow("CA certificate as the server's") << "ca.pem"
                                                    << "127.0.0.1"
                                                    << "ca.pem" << false;
    QTest::newRow("garbage instead of a certificate") << "garbage"
                                                      << "127.0.0.1"
                                                      << "ca.pem" << false;
    QTest::newRow("empty chain") << ""
                                 << "127.0.0.1"
                                 << "ca.pem" << false;
  }

  void installationCaVouchesForTheServer() {
    QFETCH(QString, chain);
    QFETCH(QString, host);
    QFETCH(QString, caFile);
    QFETCH(bool, trusted);
    const std::string tls = Server().World() + "/tls/";
    std::vector<std::string> pems;
    if (chain == QLatin1String("garbage"))
      pems.push_back("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n");
    if (chain.endsWith(QLatin1String(".pem"))) {
      QFile f(QString::fromStdString(tls) + chain);
      QVERIFY(f.open(QIODevice::ReadOnly));
      pems.push_back(f.readAll().toStdString());
    }
    QCOMPARE(zunar::app::ChainTrustedByCaFile(pems, host.toStdString(), tls + caFile.toStdString()), trusted);
  }

  // Without the catalogue tables the first data download runs and the program ends unasked.
  void missingCatalogueStartsTheFirstDownload() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    QVERIFY(QFile::remove(QString::fromStdString(folder.File("db/noferta.dbf"))));
    ClientRun run(folder);
    run.form->firstDownloadPauseMs = 300;
    QString title, text;
    WhenShown<zunar::update::TForm13> updater([&](zunar::update::TForm13* window) {
      title = window->windowTitle();
      QTimer::singleShot(150, window, [&, window] { text = window->text(); });
    });
    MessageBoxAnswers answers;
    QVERIFY(run.ShowAndOpen());
    QVERIFY(updater.done());
    QCOMPARE(title, QStringLiteral("Zunar pobieranie danych"));
    QCOMPARE(text, QStringLiteral("Dane pobrano uruchom ponownie program."));
    QVERIFY(zunar::app::Dane->errorOPEN);
    QCOMPARE(run.closed->count(), 1);
    QVERIFY(answers.boxes.isEmpty());  // no exit question
  }
};

ZUNAR_GUI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
