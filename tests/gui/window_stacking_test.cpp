// The windows that open over the main window (and over one another) stay in front on a desktop:
// run under Xvfb with openbox (with_window_manager.sh), the client is started against the reference
// server and each window is opened with a click on the main window's own control, once right after
// start (before the information panel's first answer, for each window that does not need that
// answer) and once after it. X itself is asked, when the window shows and again once the panel has answered
// and whatever follows the start (data-age timer, start page) has run:
// - WM_TRANSIENT_FOR of the window names the window it opened over;
// - _NET_CLIENT_LIST_STACKING has it above that window;
// - the top-level X window under the middle of the window is its own frame.
// Offscreen there is no window manager: the test is skipped there with the reason.
#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "client_run.h"
#include "core/catalogue/sqlite_db.h"
#include "bought_products.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/group_filter_window.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/catalogue/search_window.h"
#include "ui/common/main_window.h"
#include "ui/documents/basket_page.h"
#include "ui/documents/complaint_form.h"
#include "ui/documents/complaints_page.h"
#include "ui/documents/document_list_page.h"
#include "ui/documents/document_windows.h"
#include "ui/documents/positions_window.h"
#include "ui/product/info_panel.h"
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

namespace {

testing::ServerProcess& Server() { return testing::SharedServer(); }

QString Hex(quint32 id) { return QStringLiteral("0x%1").arg(id, 0, 16); }

// X's own view of the display, through a connection of its own.
class XDisplay {
 public:
  XDisplay() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    if (it.rem) root_ = it.data->root;
  }
  ~XDisplay() { xcb_disconnect(connection_); }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  bool Usable() const { return !xcb_connection_has_error(connection_) && root_ != 0; }

  // Whether a window manager has announced itself (EWMH).
  bool WindowManagerRunning() { return !Windows(root_, "_NET_SUPPORTING_WM_CHECK").empty(); }

  xcb_window_t TransientFor(xcb_window_t window) {
    const std::vector<xcb_window_t> list = Windows(window, "WM_TRANSIENT_FOR");
    return list.empty() ? 0 : list.front();
  }

  // The managed windows, bottom first.
  std::vector<xcb_window_t> Stacking() { return Windows(root_, "_NET_CLIENT_LIST_STACKING"); }

  // The child of the root that holds `window` (the window manager's frame around it).
  xcb_window_t TopLevelOf(xcb_window_t window) {
    for (int depth = 0; depth < 16 && window != 0; ++depth) {
      xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
      if (!tree) return 0;
      const xcb_window_t parent = tree->parent;
      free(tree);
      if (parent == root_) return window;
      window = parent;
    }
    return 0;
  }

  // The middle of `window` on the screen.
  QPoint Centre(xcb_window_t window) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!g) return {};
    const int w = g->width, h = g->height;
    free(g);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, w / 2, h / 2), nullptr);
    if (!t) return {};
    const QPoint at(t->dst_x, t->dst_y);
    free(t);
    return at;
  }

  // The top-most child of the root that shows at `at`: what a click there would reach.
  xcb_window_t TopLevelAt(QPoint at) {
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        connection_,
        xcb_translate_coordinates(connection_, root_, root_, static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y())),
        nullptr);
    if (!t) return 0;
    const xcb_window_t child = t->child;
    free(t);
    return child;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    if (!r) return XCB_ATOM_NONE;
    const xcb_atom_t atom = r->atom;
    free(r);
    return atom;
  }

  std::vector<xcb_window_t> Windows(xcb_window_t window, const char* property) {
    std::vector<xcb_window_t> list;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, Atom(property), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (!r) return list;
    if (r->format == 32) {
      const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(r));
      list.assign(ids, ids + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return list;
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// What is wrong with `window` standing in front of `opener`, as X sees it; empty when nothing is.
QString WhatHides(XDisplay& x, QWidget* window, QWidget* opener) {
  const auto id = static_cast<xcb_window_t>(window->winId());
  const auto openerId = static_cast<xcb_window_t>(opener->winId());
  QStringList faults;
  const xcb_window_t transientFor = x.TransientFor(id);
  if (transientFor != openerId)
    faults << QStringLiteral("WM_TRANSIENT_FOR is %1, not the opener %2").arg(Hex(transientFor), Hex(openerId));
  const std::vector<xcb_window_t> stacking = x.Stacking();
  const auto at = [&](xcb_window_t w) { return std::find(stacking.begin(), stacking.end(), w) - stacking.begin(); };
  if (at(id) >= static_cast<long>(stacking.size()) || at(openerId) >= static_cast<long>(stacking.size()) || at(id) < at(openerId)) {
    QStringList order;
    for (xcb_window_t w : stacking) order << Hex(w);
    faults << QStringLiteral("_NET_CLIENT_LIST_STACKING (bottom first) %1 has %2 below the opener %3")
                  .arg(order.join(QLatin1Char(' ')), Hex(id), Hex(openerId));
  }
  const QPoint centre = x.Centre(id);
  const xcb_window_t under = x.TopLevelAt(centre);
  if (under != x.TopLevelOf(id)) {
    QString whose = QStringLiteral("another window");
    if (under == x.TopLevelOf(openerId)) whose = QStringLiteral("the opener");
    if (app::Form20 && app::Form20->internalWinId() && under == x.TopLevelOf(static_cast<xcb_window_t>(app::Form20->winId())))
      whose = QStringLiteral("the wait window");
    faults << QStringLiteral("the window under its middle (%1,%2) is %3 (%4)").arg(centre.x()).arg(centre.y()).arg(Hex(under), whose);
  }
  return faults.join(QStringLiteral("; "));
}

// One window the user opens: how to get there, the click, the window once it shows.
struct Opening {
  QString name;
  std::function<bool()> prepare;          // brings the main window where the click is made; may be empty
  std::function<void()> click;            // opens the window (returns once it has closed)
  std::function<QWidget*()> shown;        // the window once it shows, else null
  std::function<bool()> needsPanelAnswer;  // opens only once the panel has answered for the product
  std::function<void(QWidget*)> close;    // closes it (default: done(0))
};

template <class W>
std::function<QWidget*()> Visible() {
  return []() -> QWidget* {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) return window;
    return nullptr;
  };
}

}  // namespace

class WindowStackingTest : public QObject {
  Q_OBJECT

  std::unique_ptr<ClientFolder> folder;
  std::unique_ptr<ClientRun> run;
  std::unique_ptr<XDisplay> x;
  std::unique_ptr<app::TForm20> wait;
  std::unique_ptr<app::TForm5> box;
  QStringList faults;

  ui::TCataloguePage* page() const { return run->form->catalogueSession()->cataloguePage(); }
  ui::TInfoPanel* panel() const { return page()->InfoPanel; }

  // A fresh start of the client, as the program starts: the data-age timer and the start page run.
  bool Start() {
    run.reset();
    run = std::make_unique<ClientRun>(*folder);
    run->stopTimer1 = false;
    return run->ShowAndOpen() && run->form->catalogueSession() && page();
  }

  bool PanelAnswered() const { return panel()->refreshCount() > 0 && !panel()->refreshing(); }

  // Puts the offer's cursor on the first product that `wanted` accepts, with a click on its row, and
  // waits for the panel's answer about it.
  bool PickProduct(const std::function<bool(const catalogue::OfferRow&)>& wanted) {
    QTest::mouseClick(run->form->KatalogTowarow, Qt::LeftButton);
    QTableView* grid = page()->KATALOG_OFERTA_GRID;
    for (int n = 0; n < page()->offerModel()->rowCount() && n < 3000; ++n) {
      const auto row = page()->offerModel()->rowAt(n);
      if (!row || !wanted(*row)) continue;
      const int before = panel()->refreshCount();
      const QModelIndex index = grid->model()->index(n, 0);
      const bool already = grid->currentIndex().row() == n && PanelAnswered();
      grid->scrollTo(index);
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
      if (already) return true;  // the panel shows this product already
      return QTest::qWaitFor([&] { return panel()->refreshCount() > before && !panel()->refreshing(); }, 30000);
    }
    return false;
  }

  QList<Opening> Openings() {
    app::TMainForm* form = run->form;
    auto click = [](QWidget* w) { return [w] { QTest::mouseClick(w, Qt::LeftButton); }; };
    auto panelButton = [this](QPushButton* ui::TInfoPanel::*button) {
      return [this, button] {
        QTRY_VERIFY_WITH_TIMEOUT((panel()->*button)->isEnabled(), 20000);
        QTest::mouseClick(panel()->*button, Qt::LeftButton);
      };
    };
    auto orderable = [this] { return PickProduct([](const catalogue::OfferRow& r) { return r.ZAM; }); };
    QList<Opening> list{
        {QStringLiteral("tecdoc_vehicles"), {}, click(form->TdPojazd), Visible<ui::TTDFormpoj>(), {}, {}},
        {QStringLiteral("tecdoc_numbers"), {}, click(form->TdSymbol), Visible<ui::TTDFormsearch>(), {}, {}},
        {QStringLiteral("search"), {}, click(form->SzukajTowar), Visible<ui::TFORM_SZUKAJ>(), {}, {}},
        {QStringLiteral("group_filter"), {}, click(form->GrupyTowarowe), Visible<ui::TFORM_GRUPY>(), {}, {}},
        {QStringLiteral("vehicle_tree"), {}, click(form->WgPojazdow), Visible<ui::TFormTREE>(), {}, {}},
        // No visible control opens it: its hidden entry is clicked as the program's label would be.
        {QStringLiteral("group_tree"), {}, [form] { form->GrupyDrzewo->click(); }, Visible<ui::TForm30>(), {}, {}},
        {QStringLiteral("tyres"), {}, click(form->KatalogOpon), Visible<ui::TFormOpony>(), [] { return true; }, {}},
        {QStringLiteral("replacements"), orderable, panelButton(&ui::TInfoPanel::ReplacementsButton),
         Visible<ui::TFormZAM>(), [] { return true; }, {}},
        {QStringLiteral("order"), orderable, panelButton(&ui::TInfoPanel::OrderButton), Visible<ui::TZamForm>(),
         [] { return true; }, {}},
        {QStringLiteral("photos"), [this] { return PickProduct([](const catalogue::OfferRow& r) { return r.PHOTO; }); },
         panelButton(&ui::TInfoPanel::PhotoButton), Visible<ui::TFormPhotoView>(), [] { return true; }, {}},
        {QStringLiteral("positions"),
         [this, form] {
           QTest::mouseClick(form->Rezerwacje, Qt::LeftButton);
           ui::TDocumentListPage* reservations = ui::DocumentWindowsOf(*form)->reservations();
           return QTest::qWaitFor([&] { return reservations->model().rowCount() > 0 && reservations->PositionsButton->isEnabled(); },
                                  20000);
         },
         [form] { QTest::mouseClick(ui::DocumentWindowsOf(*form)->reservations()->PositionsButton, Qt::LeftButton); },
         Visible<ui::TForm9>(), [] { return true; }, {}},
        {QStringLiteral("complaint_documents"),
         [this, form] {
           QTest::mouseClick(form->KatalogTowarow, Qt::LeftButton);
           for (const std::string& unitow : guitest::BoughtProducts(Server().World(), "100001"))
             if (ui::PositionOfferOn(ui::CataloguePageOf(*form), unitow)) return true;
           return false;
         },
         panelButton(&ui::TInfoPanel::ComplaintButton), Visible<ui::TForm28>(), [] { return true; }, {}},
        // The exit question of "Koniec", answered "Nie".
        {QStringLiteral("message_box"), {},
         [form] {
           QMenuBar* bar = form->menuBar();
           QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form->Koniec).center());
         },
         Visible<app::TForm5>(), {}, [](QWidget* w) { static_cast<app::TForm5*>(w)->Button2->click(); }},
    };
    return list;
  }

  // Opens the window, and checks it through X when it shows and again once the panel has answered
  // and the start's timers have run (`settleMs` after it shows at least). Faults are collected.
  void OpenAndCheck(const Opening& opening, const QString& round, int settleMs,
                    const std::function<void(QWidget*)>& whileShown = {}) {
    QWidget* opener = ui::MainWindow();
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceShown;
    QString firstLook;
    bool firstDone = false, checked = false;
    QPointer<QWidget> window;
    QTimer poll;
    poll.setInterval(50);
    const QString name = round + QLatin1Char('_') + opening.name;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (clock.elapsed() > 120000) {
        poll.stop();
        faults << name + QStringLiteral(": checks never ran");
        if (window) static_cast<QDialog*>(window.data())->done(0);
        return;
      }
      if (!window) {
        window = opening.shown();
        if (!window) return;
        sinceShown.start();
      }
      if (!window->windowHandle() || !window->windowHandle()->isExposed()) return;
      // The wait window stands over the middle of the window while a call runs.
      const bool waiting = ui::RunningWaits() > 0 || (app::Form20 && app::Form20->isVisible());
      if (!firstDone) {
        if (waiting) return;
        firstLook = WhatHides(*x, window, opener);
        // The window manager acts on its own time: give it a moment.
        if (!firstLook.isEmpty() && sinceShown.elapsed() < 3000) return;
        firstDone = true;
        if (!firstLook.isEmpty()) faults << name + QStringLiteral(" when shown: ") + firstLook;
      }
      // The panel answers only while the catalogue shows; windows opened from elsewhere wait less.
      if (sinceShown.elapsed() < settleMs || (!PanelAnswered() && sinceShown.elapsed() < 8000) || waiting) return;
      poll.stop();
      const QString later = WhatHides(*x, window, opener);
      guitest::SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("stacking_") + name);
      if (!later.isEmpty()) faults << name + QStringLiteral(" after the panel's answer: ") + later;
      checked = true;
      QWidget* w = window;
      if (whileShown) whileShown(w);
      if (window && window->isVisible()) {
        if (opening.close) {
          opening.close(window);
        } else {
          static_cast<QDialog*>(window.data())->done(0);
        }
      }
    });
    poll.start();
    opening.click();
    QTRY_VERIFY_WITH_TIMEOUT(!poll.isActive(), 130000);
    QVERIFY2(checked, qPrintable(name));
    QTRY_VERIFY_WITH_TIMEOUT(!window || !window->isVisible(), 10000);
    qInfo("%s: %s", qPrintable(name), firstLook.isEmpty() ? "in front" : qPrintable(firstLook));
  }

  // The complaint form, opened from the documents window over it with "Wybierz".
  void ComplaintFormOverDocuments(QWidget* documents, const QString& round) {
    auto* window = static_cast<ui::TForm28*>(documents);
    QString fault;
    bool checked = false;
    QTimer poll;
    poll.setInterval(50);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* form = qobject_cast<ui::TForm29*>(Visible<ui::TForm29>()());
      if (clock.elapsed() > 60000) {
        poll.stop();
        if (form) form->reject();
        return;
      }
      if (!form || !form->windowHandle() || !form->windowHandle()->isExposed()) return;
      fault = WhatHides(*x, form, window);
      if (!fault.isEmpty() && clock.elapsed() < 5000) return;
      poll.stop();
      checked = true;
      guitest::SaveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                              QStringLiteral("stacking_%1_complaint_form").arg(round));
      form->reject();
    });
    poll.start();
    const bool clicked = guitest::ClickElement(
        window->HtmlViewer,
        QStringLiteral("(function(){var f=document.querySelector(\"form[action^='ACT:DO_SEL']\");"
                       "return f&&f.querySelector('input[type=submit],button');})()"));
    (void)QTest::qWaitFor([&] { return !poll.isActive(); }, 70000);
    if (!clicked) faults << round + QStringLiteral("_complaint_form: no \"Wybierz\" to click");
    else if (!checked) faults << round + QStringLiteral("_complaint_form: never shown");
    else if (!fault.isEmpty()) faults << round + QStringLiteral("_complaint_form: ") + fault;
  }

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs an X display with a window manager: run through tests/gui/with_window_manager.sh (ctest does)");
    x = std::make_unique<XDisplay>();
    QVERIFY(x->Usable());
    if (!x->WindowManagerRunning()) QSKIP("no window manager runs on this display");
    platform::QtMainThread::Install();
    QVERIFY(Server().Port() > 0);
    guitest::ApplyClientTheme();
    folder = std::make_unique<ClientFolder>();
    QVERIFY(folder->Install(Server(), "100001"));
    // The program's own wait window and message box (start-up creates them).
    wait = std::make_unique<app::TForm20>();
    app::Form20 = wait.get();
    box = std::make_unique<app::TForm5>();
    app::Form5 = box.get();
  }

  void cleanupTestCase() {
    run.reset();
    app::Form20 = nullptr;
    app::Form5 = nullptr;
    box.reset();
    wait.reset();
  }

  // Each window that the main window opens without the panel's answer, right after a fresh start:
  // the panel's first answer, the main window's first web pages and the start page's load all come
  // while it shows.
  void windowsOpenedRightAfterStart() {
    faults.clear();
    QVERIFY(Start());
    const int count = Openings().size();
    bool fresh = true;
    for (int i = 0; i < count; ++i) {
      if (Openings()[i].needsPanelAnswer) continue;  // opened after it, in the next round
      if (!fresh) QVERIFY(Start());
      fresh = false;
      const Opening opening = Openings()[i];
      if (PanelAnswered()) qWarning("%s: the panel had answered before the click (slow start)", qPrintable(opening.name));
      if (opening.prepare) QVERIFY2(opening.prepare(), qPrintable(opening.name));
      OpenAndCheck(opening, QStringLiteral("start"), 2500);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }

  // Every window once the panel has answered, one after another from one start; those that need
  // the panel's answer are opened as soon as it has come.
  void windowsOpenedAfterThePanelsAnswer() {
    faults.clear();
    QVERIFY(Start());
    // The program starts on its start page; the panel answers once the catalogue shows.
    QTest::mouseClick(run->form->KatalogTowarow, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(PanelAnswered(), 60000);
    const QList<Opening> openings = Openings();
    for (const Opening& opening : openings) {
      if (opening.prepare) QVERIFY2(opening.prepare(), qPrintable(opening.name));
      OpenAndCheck(opening, QStringLiteral("later"), 800,
                   opening.name == QLatin1String("complaint_documents")
                       ? std::function<void(QWidget*)>([this](QWidget* w) { ComplaintFormOverDocuments(w, QStringLiteral("later")); })
                       : std::function<void(QWidget*)>());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
  }
};

ZUNAR_GUI_TEST_MAIN(WindowStackingTest)
#include "window_stacking_test.moc"
