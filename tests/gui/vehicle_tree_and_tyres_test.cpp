// The vehicle tree, the applicability list, the group tree and the tyre window through the main
// window against the reference server, as a customer uses them: pick a vehicle in "Wg pojazdów",
// open its groups down to a leaf and choose a product (the offer stands on it), open
// "Powiązania własne" for it; search summer tyres 205/55 R16, open one's details with its label
// classes and order it into the basket. A customer without tyres finds "Katalog opon" disabled.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "client_run.h"
#include "core/app/dane.h"
#include "core/catalogue/sqlite_db.h"
#include "core/documents/basket_tables.h"
#include "core/tyres/tyre_pages.h"
#include "core/vehicles/group_tree_page.h"
#include "esc_on_spinner.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "support/silent_socket.h"
#include "ui/app/wait_window.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/zam_form.h"
#include "ui/tyres/tyre_label.h"
#include "ui/tyres/tyre_window.h"
#include "ui/vehicles/applicability_window.h"
#include "ui/vehicles/group_tree_window.h"
#include "ui/vehicles/vehicle_tree_window.h"

using zunar::app::TMainForm;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::Click;
using zunar::guitest::SaveScreenshot;
using zunar::guitest::WhenShown;
namespace ui = zunar::ui;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

// Chooses the entry of `list` whose text starts with `text` as a user does: a click opens the
// drop-down, a click on the entry closes it.
bool Choose(QComboBox* list, const QString& text) {
  const int at = list->findText(text, Qt::MatchStartsWith);
  if (at < 0) return false;
  QTest::mouseClick(list, Qt::LeftButton);
  QAbstractItemView* view = list->view();
  if (!QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) return false;
  QTest::qWait(QApplication::doubleClickInterval() + 100);  // a release that quick is taken for the opening click's
  const QModelIndex index = list->model()->index(at, list->modelColumn(), list->rootModelIndex());
  view->scrollTo(index);
  const QPoint centre = view->visualRect(index).center();
  QTest::mouseMove(view->viewport(), centre);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  return QTest::qWaitFor([view] { return !view->isVisible(); }, 5000) && list->currentIndex() == at;
}

// A double click of the user's mouse on the item's text.
void DoubleClickItem(QTreeWidget* tree, QTreeWidgetItem* item) {
  tree->scrollToItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
}

// A model with products linked to it, and its make, from the installation's catalogue.
struct LinkedModel {
  QString make, model, numer;
};
LinkedModel FindLinkedModel(const ClientFolder& folder) {
  using zunar::catalogue::SqliteDatabase;
  SqliteDatabase db(folder.File("db/tervin.db3"), SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT x.nazwa, y.nazwa, t.towar FROM towmod t JOIN mmt x ON x.numer = t.m1 AND x.poziom = '0' "
      "JOIN mmt y ON y.numer = t.m2 AND y.poziom = '1' ORDER BY x.nazwa, y.nazwa LIMIT 1");
  if (!st.Step()) return {};
  return {QString::fromStdString(st.Text(0)), QString::fromStdString(st.Text(1)), QString::fromStdString(st.Text(2))};
}

}  // namespace

class VehicleTreeAndTyresTest : public QObject {
  Q_OBJECT

 private slots:
  // The program's event handling: waits process the windows' events and show the spinner, which
  // disables the window it stands over until the call ends.
  void initTestCase() {
    zunar::platform::QtMainThread::Install();
    wait_ = std::make_unique<zunar::app::TForm20>();
    zunar::app::Form20 = wait_.get();
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
  }

  void cleanupTestCase() {
    zunar::app::Form20 = nullptr;
    wait_.reset();
    zunar::platform::SetMainThreadSections(nullptr);
    zunar::platform::SetEventPump(nullptr);
  }

  // Make, model, all types; a group down to a leaf; "Wybierz" positions the offer. Then the
  // applicability list of that product.
  void vehicleTreeChoosesAProduct() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    const LinkedModel linked = FindLinkedModel(folder);
    QVERIFY(!linked.model.isEmpty());
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    ui::TCataloguePage* page = form->catalogueSession()->cataloguePage();
    QVERIFY(form->WgPojazdow->isEnabled());

    std::string chosen;
    bool checked = false;
    WhenShown<ui::TFormTREE> act([&](ui::TFormTREE* tree) {
      QTRY_VERIFY(tree->MARKI->count() > 0);
      QVERIFY(Choose(tree->MARKI, linked.make));
      QVERIFY(Choose(tree->MODELE, linked.model));
      QCOMPARE(tree->TYPY->itemText(0), QStringLiteral("* [Wszystkie typy modelu]"));
      QVERIFY(tree->TYPY->count() > 1);
      tree->TYPY->setFocus();
      QTest::mouseClick(tree->WczytajDrzewko, Qt::LeftButton);
      QVERIFY(tree->mmt.ends_with("%%%%%"));
      QTRY_VERIFY(tree->HtmlTree->pageText().contains(QStringLiteral("ChildView")));

      // Down the tree: the first node at each level until a leaf shows its products.
      for (int depth = 0; depth < 4 && !tree->HtmlParts->pageText().contains(QStringLiteral("DO_SEL")); ++depth) {
        const auto elements = zunar::vehicles::TreeElements(zunar::app::Dane->tree_info_obj);
        const QString text = tree->HtmlTree->pageText();
        const QString selector = depth == 0 ? QStringLiteral("input.butnwk_c") : QStringLiteral("td.poz1 input");
        const QString before = text;
        QVERIFY(Click(tree->HtmlTree, selector));
        QTRY_VERIFY_WITH_TIMEOUT(tree->HtmlTree->pageText() != before ||
                                     tree->HtmlParts->pageText().contains(QStringLiteral("DO_SEL")),
                                 15000);
        if (depth == 0) {
          QTest::qWait(500);
          SaveScreenshot(tree, QStringLiteral("vehicle_tree_level"));
        }
      }
      const QString parts = tree->HtmlParts->pageText();
      QVERIFY2(parts.contains(QStringLiteral("ACT:DO_SEL//")), qPrintable(parts));
      const int at = parts.indexOf(QStringLiteral("ACT:DO_SEL//")) + 12;
      chosen = parts.mid(at, parts.indexOf(QStringLiteral("//"), at) - at).toStdString();
      QTest::qWait(800);
      SaveScreenshot(tree, QStringLiteral("vehicle_tree_parts"));
      QVERIFY(Click(tree->HtmlParts, QStringLiteral("td.akcja_w input")));
      QTRY_VERIFY(!tree->isVisible());
      checked = true;
    });
    QTest::mouseClick(form->WgPojazdow, Qt::LeftButton);
    QTRY_VERIFY(act.done());
    QVERIFY(checked);
    QCOMPARE(page->currentRow()->NUMER, chosen);
    QVERIFY(page->KATALOG_OFERTA_GRID->hasFocus() || QApplication::focusWidget() == nullptr);

    // "Powiązania własne" of a product with vehicle links.
    QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->refreshCount() > 0 && page->InfoPanel->OrderButton->isEnabled(), 20000);
    const std::string withLinks = linked.numer.toStdString();
    QVERIFY(ui::PositionOfferOn(ui::CataloguePageOf(*form), withLinks));
    QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->VehicleLinksButton->isEnabled(), 20000);
    int lines = 0;
    WhenShown<ui::TForm_pow_wl> links([&](ui::TForm_pow_wl* window) {
      lines = window->Lista->count();
      QTest::qWait(300);
      SaveScreenshot(window, QStringLiteral("vehicle_links"));
      QTest::mouseClick(window->Wyjscie, Qt::LeftButton);
    });
    QTest::mouseClick(page->InfoPanel->VehicleLinksButton, Qt::LeftButton);
    QTRY_VERIFY(links.done());
    QVERIFY(lines > 0);
  }

  // The hidden group-tree entry: the whole tree, a leaf's products, "Wybierz" positions the offer.
  void groupTreeListsALeafsProducts() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    std::string chosen;
    WhenShown<ui::TForm30> act([&](ui::TForm30* window) {
      QTRY_VERIFY_WITH_TIMEOUT(window->Drzewo->topLevelItemCount() > 0 && window->isEnabled(), 20000);
      QTreeWidgetItem* top = window->Drzewo->topLevelItem(0);
      QVERIFY(top->childCount() > 0);
      // A node with children only folds: nothing is asked.
      DoubleClickItem(window->Drzewo, top);
      QTest::qWait(300);
      QVERIFY(!window->HtmlParts->pageText().contains(QStringLiteral("DO_SEL")));
      top->setExpanded(true);
      QTreeWidgetItem* leaf = top->child(0);
      DoubleClickItem(window->Drzewo, leaf);
      QTRY_VERIFY_WITH_TIMEOUT(window->HtmlParts->pageText().contains(QStringLiteral("DO_SEL")), 15000);
      const QString parts = window->HtmlParts->pageText();
      const int at = parts.indexOf(QStringLiteral("ACT:DO_SEL//")) + 12;
      chosen = parts.mid(at, parts.indexOf(QStringLiteral("//"), at) - at).toStdString();
      QTest::qWait(800);
      SaveScreenshot(window, QStringLiteral("group_tree"));
      QVERIFY(Click(window->HtmlParts, QStringLiteral("td.akcja_w input")));
      QTRY_VERIFY(!window->isVisible());
    });
    form->GrupyDrzewo->click();
    QTRY_VERIFY(act.done());
    QCOMPARE(form->catalogueSession()->cataloguePage()->currentRow()->NUMER, chosen);
  }

  // Summer tyres 205/55 R16: the list, one's details with its label classes, ordered into the
  // basket through the order dialog.
  void tyreSearchDetailsAndOrder() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    ui::TBasketPage* basket = form->catalogueSession()->basketPage();
    QVERIFY(form->KatalogOpon->isEnabled());

    std::string ordered;
    bool orderedInDialog = false;
    WhenShown<ui::TZamForm> dialog([&](ui::TZamForm* zam) {
      QTest::qWait(1200);
      QVERIFY(zam->LISTA_MG->count() > 0);
      SaveScreenshot(zam, QStringLiteral("tyres_order_dialog"));
      QTest::mouseClick(zam->OrderButton, Qt::LeftButton);
      orderedInDialog = true;
    });
    WhenShown<ui::TFormOpony> act([&](ui::TFormOpony* tyres) {
      QVERIFY(!tyres->Szukaj->isEnabled());
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPSZE], QStringLiteral("205")));
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPPRO], QStringLiteral("55")));
      QVERIFY(!tyres->Szukaj->isEnabled());  // two lists are not enough
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPSRE], QStringLiteral("R16")));
      QVERIFY(Choose(tyres->Lists[zunar::tyres::SEZON], QStringLiteral("Lato")));
      QVERIFY(tyres->Szukaj->isEnabled());
      QTest::mouseClick(tyres->Szukaj, Qt::LeftButton);
      QVERIFY(!tyres->hits().empty());
      QTRY_VERIFY_WITH_TIMEOUT(tyres->availabilityKnown(), 30000);
      QTRY_VERIFY(tyres->HtmlResults->pageText().contains(QStringLiteral("name='DO_i'")));
      QTest::qWait(1000);
      SaveScreenshot(tyres, QStringLiteral("tyres_results"));

      // Details of the first tyre listed.
      const zunar::tyres::TTyreHit first = tyres->hits().front();
      QVERIFY(Click(tyres->HtmlResults, QStringLiteral("input[name=DO_i]")));
      QTRY_VERIFY_WITH_TIMEOUT(tyres->DetailsPanel->isVisible(), 30000);
      QCOMPARE(tyres->detailsProduct(), first.numer);
      QCOMPARE(form->catalogueSession()->cataloguePage()->currentRow()->NUMER, first.numer);
      const auto tyre = zunar::tyres::ReadTyreDetails(folder.File("db/tervin.db3"), first.numer);
      QVERIFY(tyre);
      QCOMPARE(tyres->Label->FuelArrow->text(), QString::fromStdString(tyre->kep));
      if (const auto top = zunar::tyres::LabelArrowTop(tyre->kep)) QCOMPARE(tyres->Label->FuelArrow->y(), *top);
      if (const auto top = zunar::tyres::LabelArrowTop(tyre->kpnmn)) QCOMPARE(tyres->Label->GripArrow->y(), *top);
      const QString details = tyres->HtmlDetails->pageText();
      QVERIFY2(details.contains(QStringLiteral("205/55/R16/")), qPrintable(details));
      QVERIFY(details.contains(QStringLiteral("Stany magazynowe")));
      QVERIFY(details.contains(QStringLiteral("Katalogowa")));
      QTest::qWait(1000);
      SaveScreenshot(tyres, QStringLiteral("tyres_details"));
      ordered = first.numer;
      QTest::mouseClick(tyres->ZamowTowar, Qt::LeftButton);
      const bool closed = !tyres->isVisible();
      if (!closed) tyres->done(0);  // a failure must not leave the modal window open
      QVERIFY(closed);
    });
    const unsigned before = basket->badge().count;
    QTest::mouseClick(form->KatalogOpon, Qt::LeftButton);
    QTRY_VERIFY(act.done());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.done(), 20000);
    QVERIFY(orderedInDialog);
    QTRY_VERIFY_WITH_TIMEOUT(basket->badge().count > before || !basket->tables().BAZA_BASKET.empty(), 20000);
    bool inBasket = false;
    for (const auto& position : basket->tables().BAZA_BASKET) inBasket = inBasket || position.UNITOW == ordered;
    QVERIFY2(inBasket, ordered.c_str());
  }

  // The order server stalls while the tyres' availability is checked and the user presses Esc on
  // the spinner: the search stops with nothing listed and nothing reported, and the window stays
  // open for the next search, which lists the tyres once the server answers again.
  void tyreSearchStoppedByEsc() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    TMainForm* form = run.form;
    zunar::guitest::MessageBoxAnswers boxes;
    bool stopped = false;
    WhenShown<ui::TFormOpony> act([&](ui::TFormOpony* tyres) {
      auto finish = qScopeGuard([tyres] {
        if (tyres->isVisible()) tyres->done(0);
      });
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPSZE], QStringLiteral("205")));
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPPRO], QStringLiteral("55")));
      QVERIFY(Choose(tyres->Lists[zunar::tyres::OPSRE], QStringLiteral("R16")));
      QVERIFY(tyres->Szukaj->isEnabled());
      {
        zunar::testing::SilentSocket silent;
        std::string& server = form->connection.settings.dbfd_addr;
        const std::string working = server;
        auto restore = qScopeGuard([&] { server = working; });
        server = "127.0.0.1:" + std::to_string(silent.port());
        zunar::guitest::EscOnSpinner esc;
        QTest::mouseClick(tyres->Szukaj, Qt::LeftButton);
        QCOMPARE(esc.presses, 1);
      }
      QVERIFY(tyres->hits().empty());
      QVERIFY(!tyres->HtmlResults->pageText().contains(QStringLiteral("name='DO_i'")));
      QVERIFY(tyres->isVisible());
      QVERIFY(tyres->isEnabled());
      QTRY_VERIFY(!wait_->isVisible());
      QVERIFY(boxes.boxes.isEmpty());
      QTest::mouseClick(tyres->Szukaj, Qt::LeftButton);
      QVERIFY(!tyres->hits().empty());
      QTRY_VERIFY_WITH_TIMEOUT(tyres->HtmlResults->pageText().contains(QStringLiteral("name='DO_i'")), 30000);
      stopped = true;
    });
    QTest::mouseClick(form->KatalogOpon, Qt::LeftButton);
    QTRY_VERIFY(act.done());
    QVERIFY(stopped);
  }

  void noTyresNoTyreCatalogue() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100004"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QVERIFY(!run.form->KatalogOpon->isEnabled());
    SaveScreenshot(run.form, QStringLiteral("tyres_customer_without_tyres"));
  }

 private:
  std::unique_ptr<zunar::app::TForm20> wait_;
};

ZUNAR_GUI_TEST_MAIN(VehicleTreeAndTyresTest)
#include "vehicle_tree_and_tyres_test.moc"
