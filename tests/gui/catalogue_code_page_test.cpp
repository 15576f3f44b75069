// Catalogue text keeps its own code page (Windows-1250) whatever the interface language: with the
// interface in English or Czech the offer grid shows the Polish names exactly as in Polish, and the
// inline search by name finds a product from a Polish letter typed. Through the main window against
// the reference server.
#include <QLineEdit>
#include <QTableView>

#include "client_run.h"
#include "core/app/culture.h"
#include "gui_test_main.h"
#include "platform/code_page.h"
#include "platform/qt/qt_translator.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"

using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

const QString kPolishCapitals = QStringLiteral("ĄĆĘŁÓŚŹŻ");  // Ń is not typed into the box

}  // namespace

class CatalogueCodePageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
    zunar::platform::FollowCultureChanges();  // the interface in the configured language, as started
  }

  void cleanup() { zunar::app::SetCurrentCulture(0); }

  void polishNamesReadTheSameInEveryLanguage_data() {
    QTest::addColumn<int>("lcid");
    QTest::addColumn<QString>("lang");
    QTest::newRow("English") << 1033 << QStringLiteral("EN");
    QTest::newRow("Czech") << 1029 << QStringLiteral("CZ");
  }

  void polishNamesReadTheSameInEveryLanguage() {
    QFETCH(int, lcid);
    QFETCH(QString, lang);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    {
      zunar::app::TConfig config(folder.File("zunar2.cfg"));
      config.PutInt(zunar::app::kCfgLangId, lcid);
      QVERIFY(config.WriteConfig());
    }
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(run.closed->count(), 0);
    // The interface language and what the server is told stay as configured.
    QCOMPARE(QString::fromStdString(zunar::app::CurrentLang()), lang);

    run.form->KatalogTowarow->click();
    zunar::ui::TCataloguePage* page = run.form->catalogueSession()->cataloguePage();
    QTableView* grid = page->KATALOG_OFERTA_GRID;
    page->setSort(QStringLiteral("NAZWA"));

    // A product whose name begins with a Polish capital, as the grid shows it.
    int row = -1;
    QString shown;
    for (int r = 0; r < grid->model()->rowCount() && row < 0; ++r) {
      const QString name = grid->model()->index(r, 1).data().toString();
      if (!name.isEmpty() && kPolishCapitals.contains(name.front())) {
        row = r;
        shown = name;
      }
    }
    QVERIFY2(row >= 0, "the demo catalogue has a name beginning with a Polish letter");
    grid->setCurrentIndex(grid->model()->index(row, 1));
    QVERIFY(page->currentRow());
    const std::string polish = zunar::platform::CodePageToUtf8(page->currentRow()->NAZWA, "WINDOWS-1250");
    QCOMPARE(shown, QString::fromStdString(polish));

    // The inline search by name finds it from its first letter, typed as the user types it.
    page->resetView();
    QVERIFY(grid->currentIndex().row() != row);
    zunar::guitest::Type(grid, shown.left(1));
    QCOMPARE(page->Search_Inline_Edit->text(), shown.left(1));
    QVERIFY(page->currentRow());
    const QString found = QString::fromStdString(page->currentRow()->NAZWAUTF);
    QVERIFY2(found.startsWith(shown.left(1)), qPrintable(found));
    QVERIFY(QTest::qWaitFor([&] { return page->InfoPanel->refreshCount() > 0; }, 20000));
    QTest::qWait(500);
    zunar::guitest::SaveScreenshot(run.form, QStringLiteral("catalogue_code_page_") + lang.toLower());
  }
};

ZUNAR_GUI_TEST_MAIN(CatalogueCodePageTest)
#include "catalogue_code_page_test.moc"
