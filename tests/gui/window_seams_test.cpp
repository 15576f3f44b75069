// Where one window hands a product to another, through the main window and the reference server
// with the user's own input (clicks on the real buttons, drop-downs and HTML views):
// - with a group filter on, a TecDoc part outside the group is ordered from the vehicle window and
//   from the number search, through the item window's "Zamów towar", and a tyre from the tyre
//   list; each time the order dialog and the server's basket hold that very product;
// - a modal window opened while the information panel is still asking the server stays the
//   active window once the answer has come, and every window is transient for the window it
//   opens over (the main window for those the main window opens), the documents' windows included.
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>
#include <QWindow>

#include <filesystem>
#include <set>

#include "client_run.h"
#include "core/catalogue/sqlite_db.h"
#include "bought_products.h"
#include "core/documents/basket_tables.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/group_filter_window.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/catalogue/search_window.h"
#include "ui/documents/basket_page.h"
#include "ui/documents/complaints_page.h"
#include "ui/documents/document_list_page.h"
#include "ui/documents/document_windows.h"
#include "ui/documents/positions_window.h"
#include "ui/product/info_panel.h"
#include "ui/product/item_window.h"
#include "ui/product/photo_view_window.h"
#include "ui/product/replacements_window.h"
#include "ui/product/zam_form.h"
#include "ui/tyres/tyre_window.h"
#include "ui/vehicles/group_tree_window.h"
#include "ui/vehicles/td_search_window.h"
#include "ui/vehicles/td_vehicle_window.h"
#include "ui/vehicles/vehicle_tree_window.h"

using namespace zunar;
using guitest::ClientFolder;
using guitest::ClientRun;
using guitest::ClickElement;
using guitest::SaveScreenshot;
using guitest::WhenShown;

namespace {

testing::ServerProcess& Server() { return testing::SharedServer(); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toStdString(); }

// TecDoc passenger-car parts that the offer holds, each with the vehicle it fits, its leaf
// category and an EAN to find it by.
struct Part {
  std::string dlnr, artnr, numer, make, model, type, node, nodeName, genart, ean;
};

std::vector<Part> PickParts(int count) {
  catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "tecdoc" / "tecdoc.db3",
                               catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT a.dlnr, a.artnr, a.numer, m.make, m.id, (SELECT t.id FROM types t WHERE t.model = m.id AND "
      "(l.type = 0 OR t.id = l.type) ORDER BY t.name, t.id LIMIT 1), g.node, "
      "(SELECT name FROM nodes WHERE id = g.node), g.id, "
      "(SELECT display FROM numbers n WHERE n.article = a.id AND n.kind = 'E' LIMIT 1) "
      "FROM articles a JOIN genarts g ON g.id = a.genart JOIN links l ON l.article = a.id "
      "JOIN models m ON m.id = l.model WHERE a.numer <> '' AND m.kind = 0 "
      "AND NOT EXISTS (SELECT 1 FROM nodes c WHERE c.parent = g.node) "
      "AND EXISTS (SELECT 1 FROM numbers n WHERE n.article = a.id AND n.kind = 'E') "
      "GROUP BY a.numer ORDER BY a.id LIMIT " + std::to_string(count));
  std::vector<Part> parts;
  while (st.Step())
    parts.push_back({st.Text(0), st.Text(1), st.Text(2), st.Text(3), st.Text(4), st.Text(5), st.Text(6), st.Text(7),
                     st.Text(8), st.Text(9)});
  return parts;
}

// A tyre of the offer with its size and season.
struct Tyre {
  std::string numer, szerokosc, profil, srednica, sezon;
};

std::optional<Tyre> PickTyre(const ClientFolder& folder, const vehicles::OfferLookup& offer) {
  catalogue::SqliteDatabase db(folder.File("db/tervin.db3"), catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare("SELECT towar, szerokosc, profil, srednica, sezon FROM OPONY ORDER BY towar");
  while (st.Step()) {
    Tyre t{Trimmed(st.Text(0)), Trimmed(st.Text(1)), Trimmed(st.Text(2)), Trimmed(st.Text(3)), Trimmed(st.Text(4))};
    if (offer(t.numer)) return t;
  }
  return std::nullopt;
}

// The button `name` of the part or tyre row whose hidden "uninum" is `numer`.
QString RowButton(const std::string& numer, const char* name) {
  return QStringLiteral("(function(){var all=document.querySelectorAll('input[name=uninum]');"
                        "for(var i=0;i<all.length;++i){if(all[i].value.trim()=='%1')"
                        "return all[i].form.querySelector('input[name=%2]');}return null;})()")
      .arg(Q(numer), QLatin1String(name));
}

// Chooses entry `index` of `list` as a user does: opens the drop-down with the mouse and clicks
// the entry.
bool PickFromList(QComboBox* list, int index) {
  if (index < 0 || index >= list->count()) return false;
  QTest::mouseClick(list, Qt::LeftButton);
  QAbstractItemView* view = list->view();
  if (!QTest::qWaitFor([view] { return view->isVisible(); }, 5000)) return false;
  QTest::qWait(QApplication::doubleClickInterval() + 100);  // a release this soon after opening is ignored
  const QModelIndex item = list->model()->index(index, list->modelColumn(), list->rootModelIndex());
  view->scrollTo(item);
  const QPoint at = view->visualRect(item).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  return QTest::qWaitFor([view] { return !view->isVisible(); }, 5000) && list->currentIndex() == index;
}

int IndexOfData(QComboBox* list, const std::string& key) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemData(i, Qt::UserRole).toString().trimmed() == Q(Trimmed(key))) return i;
  return -1;
}

int IndexOfText(QComboBox* list, const std::string& text) {
  for (int i = 0; i < list->count(); ++i)
    if (list->itemText(i).trimmed() == Q(text)) return i;
  return -1;
}

bool InBasket(ui::TBasketPage* basket, const std::string& numer) {
  for (const auto& position : basket->tables().BAZA_BASKET)
    if (Trimmed(position.UNITOW) == Trimmed(numer)) return true;
  return false;
}

// Orders in the order dialog once it shows and records which product it was for.
class OrderInDialog {
 public:
  explicit OrderInDialog(QString screenshot)
      : shown_([this, screenshot](ui::TZamForm* zam) {
          product = zam->product().NUMER;
          QTest::qWaitFor([zam] { return !zam->HtmlViewer1->pageText().isEmpty(); }, 10000);
          page = zam->HtmlViewer1->pageText();
          QTest::qWait(600);
          SaveScreenshot(zam, screenshot);
          QTest::mouseClick(zam->OrderButton, Qt::LeftButton);
          sent = zam->sent();
          if (zam->isVisible()) zam->reject();
        }) {}
  bool done() const { return shown_.done(); }
  std::string product;
  QString page;
  bool sent = false;

 private:
  WhenShown<ui::TZamForm> shown_;
};

}  // namespace

class WindowSeamsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ClientFolder> folder;
  std::unique_ptr<ClientRun> run;
  ui::TCataloguePage* page = nullptr;

  bool Start() {
    run.reset();
    run = std::make_unique<ClientRun>(*folder);
    if (!run->ShowAndOpen() || !run->form->catalogueSession()) return false;
    page = run->form->catalogueSession()->cataloguePage();
    return page != nullptr;
  }

  // Switches the group filter on for `group` through the group window.
  void FilterGroup(const std::string& group) {
    bool chosen = false;
    WhenShown<ui::TFORM_GRUPY> act([&](ui::TFORM_GRUPY* w) {
      auto close = qScopeGuard([w] {
        if (w->isVisible()) w->reject();
      });
      QTRY_VERIFY(w->GRT_ComboBox->count() > 0);
      QVERIFY(PickFromList(w->GRT_ComboBox, IndexOfData(w->GRT_ComboBox, group)));
      QTest::mouseClick(w->GRUPA_BUTTON, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
      chosen = true;
    });
    QTest::mouseClick(run->form->GrupyTowarowe, Qt::LeftButton);
    QTRY_VERIFY(act.done());
    QVERIFY(chosen);
    QTRY_VERIFY(page->FilterButton->isVisible());
    for (int n = 0; n < page->offerModel()->rowCount() && n < 50; ++n)
      QCOMPARE(Q(Trimmed(page->offerModel()->rowAt(n)->GRUPA)), Q(Trimmed(group)));
  }

  // Opens a window of type W with `open` and checks, after the panel's refresh when it runs while
  // the window shows, that the window is the active modal window and transient for the main window.
  // The checks run from a timer of the event loop without waiting in it: a window may still be in
  // its own showing (loading its lists) when it first becomes visible.
  template <class W>
  bool StaysInFront(const QString& name, const std::function<void()>& open, bool refreshWhileShown) {
    const int before = page->InfoPanel->refreshCount();
    bool checked = false;
    QElapsedTimer settled;
    QTimer poll;
    poll.setInterval(50);
    QElapsedTimer started;
    started.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (started.elapsed() > 90000) {
        poll.stop();  // the checks never ran: close the window, the test fails below
        for (QWidget* top : QApplication::topLevelWidgets())
          if (auto* window = qobject_cast<W*>(top); window && window->isVisible()) window->done(0);
        return;
      }
      W* w = qobject_cast<W*>(QApplication::activeModalWidget());
      if (!w) return;
      const bool answered = page->InfoPanel->refreshCount() > before && !page->InfoPanel->refreshing();
      if (refreshWhileShown && !answered) return;
      if (!settled.isValid()) settled.start();
      if (settled.elapsed() < 500) return;  // whatever the end of the refresh posted has happened
      poll.stop();
      auto close = qScopeGuard([w] {
        if (w->isVisible()) w->done(0);
      });
      SaveScreenshot(run->form, QStringLiteral("seams_front_") + name);
      QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
      QVERIFY(w->windowHandle());
      QCOMPARE(w->windowHandle()->transientParent(), run->form->windowHandle());
      if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // On an X display: the hint that the window manager reads.
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QStringLiteral("WM_TRANSIENT_FOR")});
        QVERIFY(xprop.waitForFinished(10000));
        const QString hint = QString::fromLatin1(xprop.readAllStandardOutput());
        QVERIFY2(hint.contains(QStringLiteral("0x%1").arg(run->form->winId(), 0, 16)), qPrintable(hint));
      }
      checked = true;
    });
    poll.start();
    open();
    if (!checked) qWarning("%s: not checked", qPrintable(name));
    return checked;
  }

  // The order dialog shows after `act`; the dialog and the basket must hold `numer`.
  void ExpectOrdered(OrderInDialog& order, const std::string& numer) {
    QTRY_VERIFY_WITH_TIMEOUT(order.done(), 60000);
    QCOMPARE(Q(order.product), Q(numer));
    QVERIFY(order.sent);
    ui::TBasketPage* basket = run->form->catalogueSession()->basketPage();
    QTRY_VERIFY_WITH_TIMEOUT(InBasket(basket, numer), 30000);
  }

 private slots:
  void initTestCase() {
    platform::QtMainThread::Install();
    QVERIFY(Server().Port() > 0);
    guitest::ApplyClientTheme();
    folder = std::make_unique<ClientFolder>();
    QVERIFY(folder->Install(Server(), "100001"));
  }

  void cleanupTestCase() { run.reset(); }

  void productsOutsideTheGroupFilterAreOrdered() {
    const std::vector<Part> parts = PickParts(3);
    QCOMPARE(parts.size(), std::size_t{3});
    QVERIFY(Start());
    app::TMainForm* form = run->form;
    const vehicles::OfferLookup offer = ui::SessionOfferLookup(ui::CataloguePageOf(*form));
    const auto tyre = PickTyre(*folder, offer);
    QVERIFY(tyre);

    // A group that holds none of the products about to be ordered.
    std::set<std::string> groups;
    for (const Part& p : parts) {
      const auto record = offer(p.numer);
      QVERIFY2(record, p.numer.c_str());
      groups.insert(Trimmed(record->GRUPA));
    }
    groups.insert(Trimmed(offer(tyre->numer)->GRUPA));
    std::string group;
    for (int n = 0; n < page->offerModel()->rowCount() && group.empty(); ++n) {
      const std::string g = Trimmed(page->offerModel()->rowAt(n)->GRUPA);
      if (!g.empty() && groups.count(g) == 0) group = g;
    }
    QVERIFY(!group.empty());
    guitest::MessageBoxAnswers boxes;

    // 1. The vehicle window: make, model, type, the part's category, all its suppliers, "Zamów".
    const Part& a = parts[0];
    FilterGroup(group);
    {
      OrderInDialog order(QStringLiteral("seams_vehicle_order"));
      bool walked = false;
      WhenShown<ui::TTDFormpoj> vehicle([&](ui::TTDFormpoj* w) {
        auto close = qScopeGuard([w] {
          if (w->isVisible()) w->reject();
        });
        QTRY_VERIFY(w->Marki->count() > 0);
        QVERIFY(PickFromList(w->Marki, IndexOfData(w->Marki, a.make)));
        QTRY_VERIFY(IndexOfData(w->Modele, a.model) >= 0);
        QVERIFY(PickFromList(w->Modele, IndexOfData(w->Modele, a.model)));
        QTRY_VERIFY(IndexOfData(w->Typy, a.type) >= 0);
        QVERIFY(PickFromList(w->Typy, IndexOfData(w->Typy, a.type)));
        QTest::mouseClick(w->KategorieButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->Tree->topLevelItemCount() > 0, 20000);
        w->TreeSearch->setFocus();
        guitest::Type(w->TreeSearch, Q(a.nodeName));
        int result = -1;
        for (int i = 0; i < w->TreeResults->count(); ++i)
          if (w->TreeResults->item(i)->data(Qt::UserRole).toString() == Q(a.node)) result = i;
        QVERIFY2(result >= 0, a.nodeName.c_str());
        QListWidgetItem* found = w->TreeResults->item(result);
        // The list has just grown to show its entries.
        QTRY_VERIFY(w->TreeResults->viewport()->height() > 20);
        w->TreeResults->scrollToItem(found);
        QTRY_VERIFY(w->TreeResults->viewport()->rect().contains(w->TreeResults->visualItemRect(found).center()));
        const QRect row = w->TreeResults->visualItemRect(found);
        // A double click: the first click, then the second that the system reports as double.
        QTest::mouseClick(w->TreeResults->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTest::mouseDClick(w->TreeResults->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QTRY_VERIFY(w->Tree->currentItem() && w->Tree->currentItem()->data(0, Qt::UserRole).toString() == Q(a.node));
        QTest::mouseClick(w->ProducenciButton, Qt::LeftButton);
        const QString allSuppliers = QStringLiteral("ACT:GET_PARTS//%1//").arg(Q(a.genart));
        QTRY_VERIFY_WITH_TIMEOUT(w->SuppliersView->pageText().contains(allSuppliers), 30000);
        QVERIFY(ClickElement(w->SuppliersView, QStringLiteral("document.querySelector(\"a[href^='%1']\")").arg(allSuppliers)));
        QTRY_VERIFY_WITH_TIMEOUT(w->PartsView->pageText().contains(Q(a.numer)), 60000);
        QTest::qWait(500);
        SaveScreenshot(w, QStringLiteral("seams_vehicle_parts"));
        QVERIFY(ClickElement(w->PartsView, RowButton(a.numer, "DO_z")));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
        walked = true;
      });
      QTest::mouseClick(form->TdPojazd, Qt::LeftButton);
      QTRY_VERIFY(vehicle.done());
      QVERIFY(walked);
      ExpectOrdered(order, a.numer);
    }

    // 2. The number search: the part's EAN, "Zamów".
    const Part& b = parts[1];
    FilterGroup(group);
    {
      OrderInDialog order(QStringLiteral("seams_search_order"));
      bool searched = false;
      WhenShown<ui::TTDFormsearch> search([&](ui::TTDFormsearch* w) {
        auto close = qScopeGuard([w] {
          if (w->isVisible()) w->reject();
        });
        w->SearchEdit->setFocus();
        QTest::keyClicks(w->SearchEdit, Q(b.ean));
        QTest::mouseClick(w->SearchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->ResultsView->pageText().contains(Q(b.numer)), 60000);
        QVERIFY(ClickElement(w->ResultsView, RowButton(b.numer, "DO_z")));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
        searched = true;
      });
      QTest::mouseClick(form->TdSymbol, Qt::LeftButton);
      QTRY_VERIFY(search.done());
      QVERIFY(searched);
      ExpectOrdered(order, b.numer);
    }

    // 3. The item window of a part found by its EAN: "Zamów towar".
    const Part& c = parts[2];
    FilterGroup(group);
    {
      OrderInDialog order(QStringLiteral("seams_item_order"));
      bool ordered = false;
      WhenShown<ui::TTDFormsearch> search([&](ui::TTDFormsearch* w) {
        auto close = qScopeGuard([w] {
          if (w->isVisible()) w->reject();
        });
        if (w->CofnijButton->isVisible()) QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
        w->SearchEdit->setFocus();
        QTest::keyClicks(w->SearchEdit, Q(c.ean));
        QTest::mouseClick(w->SearchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->ResultsView->pageText().contains(Q(c.numer)), 60000);
        QVERIFY(ClickElement(w->ResultsView, RowButton(c.numer, "DO_i")));
        QTRY_VERIFY_WITH_TIMEOUT(w->ItemForm && w->ItemCard->isVisible(), 60000);
        ui::TFormItem* item = w->ItemForm;
        QTRY_VERIFY_WITH_TIMEOUT(item->Button_ZAM->isEnabled(), 30000);
        QTest::qWait(500);
        SaveScreenshot(w, QStringLiteral("seams_item_window"));
        QTest::mouseClick(item->Button_ZAM, Qt::LeftButton);  // the dialog shows over this window
        QTRY_VERIFY_WITH_TIMEOUT(order.done(), 60000);
        ordered = true;
      });
      QTest::mouseClick(form->TdSymbol, Qt::LeftButton);
      QTRY_VERIFY(search.done());
      QVERIFY(ordered);
      ExpectOrdered(order, c.numer);
    }

    // 4. The tyre list: the tyre's size and season, "Szukaj", "Zamów".
    FilterGroup(group);
    {
      OrderInDialog order(QStringLiteral("seams_tyre_order"));
      bool listed = false;
      WhenShown<ui::TFormOpony> tyreWindow([&](ui::TFormOpony* w) {
        auto close = qScopeGuard([w] {
          if (w->isVisible()) w->done(0);
        });
        QVERIFY(PickFromList(w->Lists[tyres::OPSZE], IndexOfText(w->Lists[tyres::OPSZE], tyre->szerokosc)));
        QVERIFY(PickFromList(w->Lists[tyres::OPPRO], IndexOfText(w->Lists[tyres::OPPRO], tyre->profil)));
        QVERIFY(PickFromList(w->Lists[tyres::OPSRE], IndexOfText(w->Lists[tyres::OPSRE], tyre->srednica)));
        int season = -1;
        for (std::size_t i = 0; i < std::size(tyres::kSeasonCodes); ++i)
          if (tyre->sezon == tyres::kSeasonCodes[i]) season = static_cast<int>(i) + 1;
        QVERIFY(PickFromList(w->Lists[tyres::SEZON], season));
        QTest::mouseClick(w->Szukaj, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w->availabilityKnown(), 60000);
        QTRY_VERIFY(w->HtmlResults->pageText().contains(Q(tyre->numer)));
        QVERIFY(ClickElement(w->HtmlResults, RowButton(tyre->numer, "DO_z")));
        QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 60000);
        listed = true;
      });
      QTest::mouseClick(form->KatalogOpon, Qt::LeftButton);
      QTRY_VERIFY(tyreWindow.done());
      QVERIFY(listed);
      ExpectOrdered(order, tyre->numer);
    }
    for (const auto& box : boxes.boxes) qWarning("message box: %s", qPrintable(box.text));
    QVERIFY(boxes.boxes.isEmpty());
  }

  // The windows of the main window, each opened while the panel has yet to ask the server about
  // the product under the cursor (the first right after start): once the answer is in, the window
  // is still the active one and the main window is its transient parent.
  void modalWindowsStayInFront() {
    QVERIFY(Start());
    app::TMainForm* form = run->form;
    QTableView* grid = page->KATALOG_OFERTA_GRID;
    // Moves the cursor down a row as the user does: the panel's timer runs again.
    auto moveCursor = [&] {
      grid->setFocus();
      QTest::keyClick(grid, Qt::Key_Down);
      return page->InfoPanel->OFERTA_UPDATE_TIMER->isActive();
    };
    // Normally the first refresh is still to come; on a slow machine it may have run already.
    if (!page->InfoPanel->OFERTA_UPDATE_TIMER->isActive() && !page->InfoPanel->refreshing()) QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TTDFormpoj>(QStringLiteral("tecdoc_vehicle"), [&] { QTest::mouseClick(form->TdPojazd, Qt::LeftButton); }, true));
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TTDFormsearch>(QStringLiteral("tecdoc_search"), [&] { QTest::mouseClick(form->TdSymbol, Qt::LeftButton); }, true));
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TFORM_SZUKAJ>(QStringLiteral("search"), [&] { QTest::mouseClick(form->SzukajTowar, Qt::LeftButton); }, true));
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TFORM_GRUPY>(QStringLiteral("group_filter"), [&] { QTest::mouseClick(form->GrupyTowarowe, Qt::LeftButton); }, true));
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TFormTREE>(QStringLiteral("vehicle_tree"), [&] { QTest::mouseClick(form->WgPojazdow, Qt::LeftButton); }, true));
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TForm30>(QStringLiteral("group_tree"), [&] { form->GrupyDrzewo->click(); }, true));
    // The tyre catalogue waits for the panel's answer before it opens.
    QVERIFY(moveCursor());
    QVERIFY(StaysInFront<ui::TFormOpony>(QStringLiteral("tyres"), [&] { QTest::mouseClick(form->KatalogOpon, Qt::LeftButton); }, false));

    // The windows of the panel's buttons, for a product that has them.
    const auto pick = [&](const std::function<bool(const catalogue::OfferRow&)>& wanted) {
      for (int n = 0; n < page->offerModel()->rowCount() && n < 3000; ++n) {
        const auto row = page->offerModel()->rowAt(n);
        if (!row || !wanted(*row)) continue;
        const int before = page->InfoPanel->refreshCount();
        const QModelIndex index = grid->model()->index(n, 0);
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
        return QTest::qWaitFor([&] { return page->InfoPanel->refreshCount() > before && !page->InfoPanel->refreshing(); },
                               30000);
      }
      return false;
    };
    QVERIFY(pick([](const catalogue::OfferRow& r) { return r.ZAM; }));
    QTRY_VERIFY(page->InfoPanel->ReplacementsButton->isEnabled());
    QVERIFY(StaysInFront<ui::TFormZAM>(QStringLiteral("replacements"), [&] { QTest::mouseClick(page->InfoPanel->ReplacementsButton, Qt::LeftButton); }, false));
    QVERIFY(StaysInFront<ui::TZamForm>(QStringLiteral("order"), [&] { QTest::mouseClick(page->InfoPanel->OrderButton, Qt::LeftButton); }, false));
    QVERIFY(pick([](const catalogue::OfferRow& r) { return r.PHOTO; }));
    QTRY_VERIFY(page->InfoPanel->PhotoButton->isEnabled());
    QVERIFY(StaysInFront<ui::TFormPhotoView>(QStringLiteral("photos"), [&] { QTest::mouseClick(page->InfoPanel->PhotoButton, Qt::LeftButton); }, false));

    // The documents' windows: a reservation's positions, and the documents that hold a product
    // the customer bought, for a complaint.
    form->Rezerwacje->click();
    ui::TDocumentListPage* reservations = ui::DocumentWindowsOf(*form)->reservations();
    QTRY_VERIFY_WITH_TIMEOUT(reservations->model().rowCount() > 0 && reservations->PositionsButton->isEnabled(), 20000);
    QVERIFY(StaysInFront<ui::TForm9>(QStringLiteral("document_positions"), [&] { QTest::mouseClick(reservations->PositionsButton, Qt::LeftButton); }, false));
    form->KatalogTowarow->click();
    bool bought = false;
    for (const std::string& unitow : guitest::BoughtProducts(Server().World(), "100001"))
      if ((bought = ui::PositionOfferOn(ui::CataloguePageOf(*form), unitow))) break;
    QVERIFY(bought);
    QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->ComplaintButton->isEnabled(), 20000);
    QVERIFY(StaysInFront<ui::TForm28>(QStringLiteral("complaint_documents"), [&] { QTest::mouseClick(page->InfoPanel->ComplaintButton, Qt::LeftButton); }, false));
  }
};

ZUNAR_GUI_TEST_MAIN(WindowSeamsTest)
#include "window_seams_test.moc"
