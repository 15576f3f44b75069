// The TecDoc windows through the main window against the reference server, in the order a
// mechanic works: "Pojazd" -> passenger car, make, model, type -> category tree -> suppliers ->
// criteria filter -> parts -> item window (all four pages) -> order; then "Symbol" finds the same
// part by its OE number and by its EAN. Screenshots of each step go to the artifacts folder.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QListWidget>
#include <QTabBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeWidget>

#include <filesystem>
#include <set>

#include "client_run.h"
#include "core/catalogue/sqlite_db.h"
#include "core/vehicles/td_history.h"
#include "gui_test_main.h"
#include "platform/qt/qt_main_thread.h"
#include "support/debug_capture.h"
#include "support/silent_socket.h"
#include "ui/app/wait_window.h"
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


// How many TecDoc requests the debug window shows whose address holds `part`.
int Requests(const testing::DebugCapture& capture, const std::string& part) {
  int n = 0;
  for (const std::string& m : capture.Messages())
    if (m.rfind("http", 0) == 0 && m.find("/TD/") != std::string::npos && m.find(part) != std::string::npos) ++n;
  return n;
}

QString KeyOf(QComboBox* list) { return list->currentData(Qt::UserRole).toString(); }

// A TecDoc service that answers every request with a 500 error whose body looks like a table row.
class BrokenService {
 public:
  BrokenService() {
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          const QByteArray body = "Internal error|\r\n";
          socket->write("HTTP/1.1 500 Internal Server Error\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                        "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
          socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    server_.listen(QHostAddress::LocalHost);
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + "/"; }

 private:
  QTcpServer server_;
};

// Watches the wait window while a request stalls, as a user looks at it: the spinner turns and
// the window below keeps painting; after a while the user presses Esc on the spinner.
class StallWatch : public QObject {
 public:
  explicit StallWatch(QWidget* below) : below_(below) {
    below_->installEventFilter(this);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(50);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && waiting_) ++paints;
    return false;
  }
  std::set<int> spokes;  // the spinner positions seen
  int paints = 0;        // paint events of the window below during the wait
  bool cancelled = false;

 private:
  void poll() {
    if (cancelled || app::Form20 == nullptr || !app::Form20->isVisible()) return;
    if (!waiting_) {
      waiting_ = true;
      clock_.start();
    }
    spokes.insert(app::Form20->activ);
    below_->update();
    if (clock_.elapsed() > 1500 && spokes.size() > 3 && paints > 0) {
      SaveScreenshot(below_, QStringLiteral("tecdoc_stalled_service"));
      cancelled = true;
      QTest::keyClick(app::Form20, Qt::Key_Escape);
    }
  }
  QWidget* below_;
  QTimer timer_;
  QElapsedTimer clock_;
  bool waiting_ = false;
};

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
    QVERIFY(ui::PositionOfferOn(ui::CataloguePageOf(*form), a.numer));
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

  // "Symbol" from the keyboard: Enter in the search field searches and leaves the window open
  // with its results; Enter again searches again rather than pressing a button of the window.
  void numberSearchByEnter() {
    const auto article = PickArticle();
    QVERIFY(article);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    app::TMainForm* form = run.form;
    guitest::MessageBoxAnswers boxes;
    bool searched = false;
    WhenShown<ui::TTDFormsearch> search([&](ui::TTDFormsearch* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QTest::mouseClick(w->SearchEdit, Qt::LeftButton);
      QTest::keyClicks(w->SearchEdit, QString::fromStdString(article->ean));
      for (int press = 0; press < 2; ++press) {
        QWidget* focused = QApplication::focusWidget();  // where the user's Enter goes
        QTest::keyClick(focused ? focused : w->SearchEdit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(w->ResultsView->pageText().contains(QString::fromStdString(article->artnr)), 20000);
        QVERIFY2(w->isVisible(), qPrintable(QStringLiteral("closed by Enter %1").arg(press + 1)));
        QVERIFY(w->CofnijButton->isVisible());
        QCOMPARE(w->SearchEdit->text(), QString::fromStdString(article->ean).toUpper());
      }
      searched = true;
    });
    QTest::mouseClick(form->TdSymbol, Qt::LeftButton);
    QVERIFY(search.done());
    QVERIFY(searched);
    QVERIFY(boxes.boxes.isEmpty());
  }

  // The lists load as a user moves through them with the keyboard: on opening the models of the
  // make shown; arrow keys over a closed list load nothing until the user stops; leaving a list
  // (Tab, Enter, a closed drop-down) loads the next one; the shortcut buttons say what they open.
  // Then the service stalls, and fails.
  void vehicleListsByKeysAndAFailingService() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    app::TMainForm* form = run.form;
    app::TForm20 wait;
    app::Form20 = &wait;
    auto noWait = qScopeGuard([] { app::Form20 = nullptr; });
    guitest::MessageBoxAnswers boxes;
    testing::DebugCapture capture;

    // The offscreen platform does not always hand the activation back to the window once the wait
    // window hides: the user's click into the list does.
    auto focusOn = [](QWidget* list) {
      list->window()->activateWindow();
      list->setFocus(Qt::MouseFocusReason);
      return QTest::qWaitFor([list] { return list->hasFocus(); });
    };
    bool walked = false;
    WhenShown<ui::TTDFormpoj> vehicle([&](ui::TTDFormpoj* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QTRY_VERIFY(w->Modele->count() > 0);  // the models of the make shown
      QVERIFY(w->Marki->count() > 3);
      QCOMPARE(w->Typy->count(), 0);
      QCOMPARE(Requests(capture, "/modele/"), 1);

      // Three steps down the closed make list, as fast as a user presses keys.
      w->Marki->setFocus();
      QTRY_VERIFY(w->Marki->hasFocus());
      for (int step = 0; step < 3; ++step) {
        QTest::keyClick(w->Marki, Qt::Key_Down);
        QTest::qWait(50);
      }
      QCOMPARE(w->Marki->currentIndex(), 3);
      QCOMPARE(w->Modele->count(), 0);  // the old make's models went at once
      QTRY_VERIFY(w->Modele->count() > 0);
      QCOMPARE(Requests(capture, "/modele/"), 2);  // one request, for the make the user stopped on
      QCOMPARE(Requests(capture, "/modele/" + KeyOf(w->Marki).toStdString()), 1);

      // Tab to the models: they are there already.
      QVERIFY(focusOn(w->Marki));
      QTest::keyClick(w->Marki, Qt::Key_Tab);
      QTRY_VERIFY(w->Modele->hasFocus());
      QTest::qWait(300);
      QCOMPARE(Requests(capture, "/modele/"), 2);
      QCOMPARE(Requests(capture, "/typy/"), 0);

      // Another model, then Tab: the types follow, the first type's information with them.
      QTest::keyClick(w->Modele, Qt::Key_Down);
      QTest::keyClick(w->Modele, Qt::Key_Tab);
      QTRY_VERIFY(w->Typy->count() > 0);
      QCOMPARE(Requests(capture, "/typy/" + KeyOf(w->Modele).toStdString()), 1);
      QTRY_VERIFY(w->InfoView->pageText().contains(QStringLiteral("[ccm]")));
      QVERIFY(focusOn(w->Typy));

      // A type chosen from the drop-down: the drop-down closes onto "Kategorie części >>".
      if (w->Typy->count() > 1) {
        const int infos = Requests(capture, "/rodzaj/info/");
        QTest::keyClick(w->Typy, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(w->Typy->view()->isVisible());
        QTest::keyClick(w->Typy->view(), Qt::Key_Down);
        QTest::keyClick(w->Typy->view(), Qt::Key_Return);
        QTRY_VERIFY(w->KategorieButton->hasFocus());
        QTRY_COMPARE(Requests(capture, "/rodzaj/info/"), infos + 1);
        QCOMPARE(Requests(capture, "/rodzaj/info/" + KeyOf(w->Typy).toStdString()), 1);
      } else {
        QTest::keyClick(w->Typy, Qt::Key_Return);
        QTRY_VERIFY(w->KategorieButton->hasFocus());
      }
      QTest::qWait(400);
      SaveScreenshot(w, QStringLiteral("tecdoc_keys_vehicle"));
      QVERIFY(focusOn(w->KategorieButton));

      // "Kategorie części >>" from the keyboard; the shortcut buttons say which category each opens.
      QTest::keyClick(w->KategorieButton, Qt::Key_Space);
      QTRY_VERIFY(w->Tree->topLevelItemCount() > 0);
      const QStringList captions = ui::TTDFormpoj::ShortcutCaptions();
      QCOMPARE(captions.size(), int(w->ShortcutButtons.size()));
      QPushButton* filters = nullptr;
      for (QPushButton* b : w->ShortcutButtons) {
        bool number = false;
        b->text().toInt(&number);
        QVERIFY2(!b->text().isEmpty() && !number, qPrintable(b->text()));
        QVERIFY(b->isEnabled());
        if (b->text() == QStringLiteral("Filtry")) filters = b;
      }
      QVERIFY(filters);
      QTest::mouseClick(filters, Qt::LeftButton);
      QVERIFY(w->Tree->currentItem());
      QCOMPARE(w->Tree->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("100005"));
      QTest::qWait(400);
      SaveScreenshot(w, QStringLiteral("tecdoc_keys_shortcuts"));
      walked = true;
    });
    QTest::mouseClick(form->TdPojazd, Qt::LeftButton);
    QVERIFY(vehicle.done());
    QVERIFY(walked);
    QVERIFY(boxes.boxes.isEmpty());

    // A TecDoc service that stalls leaves the window alive: it paints while the spinner turns,
    // and Esc on the spinner ends the wait with nothing loaded and no message. A service that
    // fails (500) says so instead of listing its error text as models.
    std::string& tecdoc = form->connection.settings.tecdoc_url;
    const std::string working = tecdoc;
    testing::SilentSocket silent;
    BrokenService broken;

    bool survived = false;
    WhenShown<ui::TTDFormpoj> again([&](ui::TTDFormpoj* w) {
      auto finish = qScopeGuard([w] { w->reject(); });
      QVERIFY(w->Modele->count() > 0);

      tecdoc = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
      StallWatch watch(w);
      QVERIFY(focusOn(w->Marki));
      QTest::keyClick(w->Marki, Qt::Key_Down);
      QTest::keyClick(w->Marki, Qt::Key_Tab);
      QTRY_VERIFY_WITH_TIMEOUT(watch.cancelled, 60000);
      QTRY_VERIFY(!wait.isVisible());
      QVERIFY(w->isEnabled());
      QVERIFY(watch.spokes.size() > 3);
      QVERIFY(watch.paints > 0);
      QCOMPARE(w->Modele->count(), 0);
      QVERIFY(boxes.boxes.isEmpty());  // the user stopped it: nothing to report

      // An error page is no list of models: leaving the makes once asks once and says so once.
      QVERIFY(focusOn(w->Marki));
      tecdoc = broken.Base();
      QTest::keyClick(w->Marki, Qt::Key_Tab);
      QTRY_COMPARE(boxes.boxes.size(), 1);
      QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("TecDoc")), qPrintable(boxes.boxes[0].text));
      QCOMPARE(w->Modele->count(), 0);

      // The service back: leaving the list loads what it could not.
      tecdoc = working;
      QVERIFY(focusOn(w->Marki));
      QTest::keyClick(w->Marki, Qt::Key_Tab);
      QTRY_VERIFY(w->Modele->count() > 0);
      QCOMPARE(boxes.boxes.size(), 1);
      survived = true;
    });
    QTest::mouseClick(form->TdPojazd, Qt::LeftButton);
    QVERIFY(again.done());
    QVERIFY(survived);
  }
};

ZUNAR_GUI_TEST_MAIN(TecdocTest)
#include "tecdoc_test.moc"
