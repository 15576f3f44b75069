// The TecDoc windows through the main window against the reference server, in the order a
// mechanic works: "Pojazd" -> passenger car, make, model, type -> category tree -> suppliers ->
// criteria filter -> parts -> item window (all four pages) -> order; then "Symbol" finds the same
// part by its OE number and by its EAN. Screenshots of each step go to the artifacts folder.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QListWidget>
#include <QTabBar>
#include <QTreeWidget>

#include <filesystem>

#include "client_run.h"
#include "core/catalogue/sqlite_db.h"
#include "core/vehicles/td_history.h"
#include "gui_test_main.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/item_window.h"
#include "ui/product/zam_form.h"
#include "ui/vehicles/td_search_window.h"
#include "ui/vehicles/td_vehicle_window.h"

using namespace zunar;
using guitest::ClientFolder;
using guitest::ClientRun;
using guitest::SaveScreenshot;
using guitest::WhenShown;

namespace {

testing::ServerProcess& Server() { return testing::SharedServer(); }

// A passenger-car part that the offer holds, has OE and EAN numbers and pictures, and whose
// category is a leaf; with the vehicle it fits and a supplier with more than one article there.
struct Article {
  std::string dlnr, artnr, numer, make, model, type, node, genart, oe, ean;
};

std::optional<Article> PickArticle() {
  catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "tecdoc" / "tecdoc.db3",
                               catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT a.dlnr, a.artnr, a.numer, m.make, m.id, (SELECT t.id FROM types t WHERE t.model = m.id AND "
      "(l.type = 0 OR t.id = l.type) ORDER BY t.name, t.id LIMIT 1), g.node, g.id, "
      "(SELECT display FROM numbers n WHERE n.article = a.id AND n.kind = 'O' LIMIT 1), "
      "(SELECT display FROM numbers n WHERE n.article = a.id AND n.kind = 'E' LIMIT 1) "
      "FROM articles a JOIN genarts g ON g.id = a.genart JOIN links l ON l.article = a.id "
      "JOIN models m ON m.id = l.model WHERE a.numer <> '' AND m.kind = 0 "
      "AND NOT EXISTS (SELECT 1 FROM nodes c WHERE c.parent = g.node) "
      "AND EXISTS (SELECT 1 FROM numbers n WHERE n.article = a.id AND n.kind = 'O') "
      "AND EXISTS (SELECT 1 FROM numbers n WHERE n.article = a.id AND n.kind = 'E') "
      "AND EXISTS (SELECT 1 FROM files f WHERE f.article = a.id) "
      "AND (SELECT count(*) FROM links l2 JOIN articles a2 ON a2.id = l2.article WHERE l2.model = l.model "
      "     AND l2.genart = a.genart AND a2.dlnr = a.dlnr) > 1 "
      "ORDER BY a.id LIMIT 1");
  if (!st.Step()) return std::nullopt;
  return Article{st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4),
                 st.Text(5), st.Text(6), st.Text(7), st.Text(8), st.Text(9)};
}

int IndexOfKey(QComboBox* list, const std::string& key) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemData(i, Qt::UserRole).toString() == QString::fromStdString(key)) return i;
  return -1;
}

// The first link target of the page that starts with `head`.
QString HrefStarting(const QString& page, const QString& head) {
  const int at = page.indexOf(QStringLiteral("HREF='") + head);
  if (at < 0) return {};
  const int start = at + 6;
  return page.mid(start, page.indexOf(QLatin1Char('\''), start) - start);
}

// The check boxes of the criteria page as (name, value).
QList<views::HtmlFormField> CheckBoxes(const QString& page) {
  QList<views::HtmlFormField> boxes;
  static const QRegularExpression box(QStringLiteral("type='checkbox' name='([^']*;-;[^']*)' value='([^']*)'"));
  for (auto it = box.globalMatch(page); it.hasNext();) {
    const auto m = it.next();
    boxes.append({m.captured(1), m.captured(2)});
  }
  return boxes;
}

views::HtmlFormFields PartFields(const Article& a, const char* button, const QString& page) {
  views::HtmlFormFields fields{{QLatin1String(button), QStringLiteral("x")},
                               {QStringLiteral("artnr"), QString::fromStdString(a.artnr)},
                               {QStringLiteral("dlnr"), QString::fromStdString(a.dlnr)},
                               {QStringLiteral("nazwa"), QStringLiteral("Część")},
                               {QStringLiteral("producent"), QStringLiteral("Producent")},
                               {QStringLiteral("tdcarindex"), QStringLiteral("0")},
                               {QStringLiteral("tdtype"), QString::fromStdString(a.type)}};
  if (page.contains(QStringLiteral("type='hidden' name='uninum' value='") + QString::fromStdString(a.numer)))
    fields.append({QStringLiteral("uninum"), QString::fromStdString(a.numer)});
  return fields;
}

}  // namespace

class TecdocTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::QtMainThread::Install();
    QVERIFY(Server().Port() > 0);
    guitest::ApplyClientTheme();
  }

  void vehiclePartsItemAndOrder() {
    const auto article = PickArticle();
    QVERIFY(article);
    const Article a = *article;
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    app::TMainForm* form = run.form;
    QVERIFY(form->catalogueSession());
    guitest::MessageBoxAnswers boxes;

    bool walked = false;
    WhenShown<ui::TTDFormpoj> vehicle([&](ui::TTDFormpoj* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QTRY_VERIFY(w->Marki->count() > 0);  // passenger-car makes on opening
      SaveScreenshot(w, QStringLiteral("tecdoc_1_opened"));
      w->SelectMake(IndexOfKey(w->Marki, a.make));
      QVERIFY(w->Modele->count() > 0);
      w->SelectModel(IndexOfKey(w->Modele, a.model));
      QVERIFY(w->Typy->count() > 0);
      w->SelectType(IndexOfKey(w->Typy, a.type));
      QTRY_VERIFY(w->InfoView->pageText().contains(QStringLiteral("[ccm]")));
      QTest::qWait(500);
      SaveScreenshot(w, QStringLiteral("tecdoc_2_vehicle"));

      QTest::mouseClick(w->KategorieButton, Qt::LeftButton);
      QVERIFY(w->Tree->topLevelItemCount() > 0);
      QVERIFY(w->ProducenciButton->isEnabled());
      QVERIFY(w->FindINTree(a.node, true));
      QCOMPARE(w->Tree->currentItem()->childCount(), 0);
      SaveScreenshot(w, QStringLiteral("tecdoc_3_categories"));

      QTest::mouseClick(w->ProducenciButton, Qt::LeftButton);
      QCOMPARE(w->panelsShown(), (std::vector<bool>{false, true, true, false}));
      QTRY_VERIFY(w->SuppliersView->pageText().contains(QStringLiteral("GET_PARTS_PER_DLNR")));
      const QString href = HrefStarting(w->SuppliersView->pageText(),
                                        QStringLiteral("ACT:GET_PARTS_PER_DLNR//%1//%2//").arg(QString::fromStdString(a.genart),
                                                                                             QString::fromStdString(a.dlnr)));
      QVERIFY2(!href.isEmpty(), qPrintable(w->SuppliersView->pageText()));
      QTest::qWait(500);
      SaveScreenshot(w, QStringLiteral("tecdoc_4_suppliers"));

      // A supplier with several articles: the criteria filter, unless no criterion tells them apart.
      const int drawn = w->partsPagesDrawn();
      w->SuppliersLinkClicked(href);
      QCOMPARE(w->panelsShown(), (std::vector<bool>{false, false, true, true}));
      QTRY_VERIFY(w->partsPagesDrawn() > drawn || w->PartsView->pageText().contains(QStringLiteral("'FILTR'")));
      if (w->partsPagesDrawn() == drawn) {
        QTest::qWait(500);
        SaveScreenshot(w, QStringLiteral("tecdoc_5_criteria"));
        views::HtmlFormFields checked{{QStringLiteral("nazwa"), QStringLiteral("Część")}};
        for (const auto& box : CheckBoxes(w->PartsView->pageText())) {
          if (box.value.contains(QLatin1Char('"') + QString::fromStdString(a.artnr) + QLatin1Char('"'))) {
            checked.append(box);
            break;
          }
        }
        QCOMPARE(checked.size(), 2);
        w->PartsSubmitted(QStringLiteral("FILTR"), checked);
        QCOMPARE(w->partsPagesDrawn(), drawn + 1);
      }
      const QString parts = w->PartsView->pageText();
      QVERIFY2(parts.contains(QString::fromStdString(a.artnr)), qPrintable(parts));
      QVERIFY(parts.contains(QStringLiteral("name='DO_z'")));
      QTest::qWait(500);
      SaveScreenshot(w, QStringLiteral("tecdoc_6_parts"));

      // The item window with its four pages.
      w->PartsSubmitted(QStringLiteral("BUTTONS"), PartFields(a, "DO_i", parts));
      QVERIFY(w->ItemCard->isVisible());
      // The offer stands on the part and the panel holds its prices.
      QCOMPARE(QString::fromStdString(form->catalogueSession()->cataloguePage()->currentRow()->NUMER),
               QString::fromStdString(a.numer));
      ui::TFormItem* item = w->ItemForm;
      QVERIFY(item);
      QTRY_VERIFY(item->HtmlViewer1->pageText().contains(QStringLiteral("Foto z TD")));
      QVERIFY(item->Button_ZAM->isEnabled());
      // The catalogue price of the parts list is the one the server reports for the product.
      static const QRegularExpression price(QStringLiteral("Cena katalogowa : ([0-9.]+) "));
      const QString net = price.match(parts).captured(1);
      QVERIFY(!net.isEmpty());
      QVERIFY2(item->HtmlViewer1->pageText().contains(net + QStringLiteral(" PLN")), qPrintable(net));
      QVERIFY(item->HtmlViewer2->pageText().contains(QStringLiteral("Numer EAN")));
      QTRY_VERIFY(!item->picture().isNull() || !item->lastDocument().isEmpty());
      QCOMPARE(item->downloadErrors(), 0);
      QTest::qWait(800);
      SaveScreenshot(w, QStringLiteral("tecdoc_7_item_info"));
      struct Page {
        QPushButton* button;
        QString expected;
        const char* shot;
      };
      const Page pages[] = {
          {item->Button_OES, QString::fromStdString(a.oe), "tecdoc_8_item_oe"},
          {item->Button_ZAST, QStringLiteral("GET_MODELE"), "tecdoc_9_item_applications"},
          {item->Button_HANDEL, QStringLiteral("Numery handlowe"), "tecdoc_10_item_trade"},
      };
      for (const Page& page : pages) {
        QTest::mouseClick(page.button, Qt::LeftButton);
        QVERIFY2(item->HtmlViewer2->pageText().contains(page.expected), page.shot);
        QTest::qWait(500);
        SaveScreenshot(w, QLatin1String(page.shot));
      }
      QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
      QVERIFY(!w->ItemCard->isVisible());

      // "Zamów": the window closes and the order dialog follows.
      walked = true;
      finish.dismiss();
      w->PartsSubmitted(QStringLiteral("BUTTONS"), PartFields(a, "DO_z", parts));
    });

    bool ordered = false;
    WhenShown<ui::TZamForm> order([&](ui::TZamForm* dialog) {
      QTest::qWait(1000);
      SaveScreenshot(dialog, QStringLiteral("tecdoc_11_order"));
      ordered = true;
      dialog->confirm();
      if (dialog->isVisible()) dialog->reject();
    });

    QTest::mouseClick(form->TdPojazd, Qt::LeftButton);
    QVERIFY(vehicle.done());
    QVERIFY(walked);
    QTRY_VERIFY_WITH_TIMEOUT(ordered, 20000);
    ui::TBasketPage* basket = form->catalogueSession()->basketPage();
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          for (const auto& row : basket->tables().BAZA_BASKET)
            if (QString::fromStdString(row.UNITOW).trimmed() == QString::fromStdString(a.numer)) return true;
          return false;
        }(),
        20000);
    for (const auto& box : boxes.boxes) QVERIFY2(!box.text.contains(QStringLiteral("Błąd")), qPrintable(box.text));

    // The vehicle went into the history once.
    const auto history = vehicles::TdHistoryFile(folder.File("db/history.db3")).Load();
    QCOMPARE(history.size(), std::size_t(1));

    // "Symbol": the same part by its OE number and by its EAN.
    struct Search {
      std::string number;
      const char* shot;
    };
    for (const Search& s : {Search{a.oe, "tecdoc_12_symbol_oe"}, Search{a.ean, "tecdoc_13_symbol_ean"}}) {
      bool found = false;
      WhenShown<ui::TTDFormsearch> search([&](ui::TTDFormsearch* w) {
        auto finish = qScopeGuard([w] { w->reject(); });
        w->SearchEdit->setFocus();
        QTest::keyClicks(w->SearchEdit, QString::fromStdString(s.number).toLower());
        QTest::mouseClick(w->SearchButton, Qt::LeftButton);
        QTRY_VERIFY(w->ResultsView->pageText().contains(QString::fromStdString(a.artnr)));
        QVERIFY(w->CofnijButton->isVisible());
        QTest::qWait(600);
        SaveScreenshot(w, QLatin1String(s.shot));
        found = true;
        QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
        QVERIFY(w->SearchEdit->text().isEmpty());
      });
      QTest::mouseClick(form->TdSymbol, Qt::LeftButton);
      QVERIFY(search.done());
      QVERIFY(found);
    }

    // Opened again the window keeps its vehicle; "Historia" replays the stored one.
    bool replayed = false;
    WhenShown<ui::TTDFormpoj> again([&](ui::TTDFormpoj* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QCOMPARE(w->Typy->currentData(Qt::UserRole).toString(), QString::fromStdString(a.type));
      QTest::mouseClick(w->CofnijButton, Qt::LeftButton);  // parts -> suppliers
      QTest::mouseClick(w->CofnijButton, Qt::LeftButton);  // suppliers -> vehicle
      QCOMPARE(w->panelsShown(), (std::vector<bool>{true, true, false, false}));
      w->TecDoc_Get_marki(0);  // a fresh list of makes: nothing chosen below it
      QCOMPARE(w->Typy->count(), 0);
      w->titleBar()->tabBar()->setCurrentIndex(1);
      QVERIFY(w->HistoryPanel->isVisible());
      QCOMPARE(w->HistoryList->count(), 1);
      QTest::qWait(300);
      SaveScreenshot(w, QStringLiteral("tecdoc_15_history"));
      w->HistoryDoubleClicked(0);
      QVERIFY(!w->HistoryPanel->isVisible());
      QCOMPARE(w->Typy->currentData(Qt::UserRole).toString(), QString::fromStdString(a.type));
      QVERIFY(w->Tree->topLevelItemCount() > 0);
      replayed = true;
    });
    QTest::mouseClick(form->TdPojazd, Qt::LeftButton);
    QVERIFY(again.done());
    QVERIFY(replayed);

    // "TecDoc dane towaru" of the information panel: the item window of the offer product; any
    // key closes it.
    ui::TCataloguePage* page = form->catalogueSession()->cataloguePage();
    QVERIFY(ui::PositionOfferOn(*form, a.numer));
    QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->TecDocButton->isEnabled(), 15000);
    bool shown = false;
    WhenShown<ui::TTDFormsearch> info([&](ui::TTDFormsearch* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QVERIFY(w->justtdinfo);
      QVERIFY(w->ItemCard->isVisible());
      QVERIFY(w->ItemForm);
      QVERIFY(w->ItemForm->HtmlViewer1->pageText().contains(QString::fromStdString(a.artnr)));
      QTest::qWait(800);
      SaveScreenshot(w, QStringLiteral("tecdoc_14_product_info"));
      shown = true;
      finish.dismiss();
      QTest::keyClick(w, Qt::Key_Space);
      QVERIFY(!w->isVisible());
    });
    QTest::mouseClick(page->InfoPanel->TecDocButton, Qt::LeftButton);
    QVERIFY(info.done());
    QVERIFY(shown);
  }
};

ZUNAR_GUI_TEST_MAIN(TecdocTest)
#include "tecdoc_test.moc"
