// A working day of the client without a restart, for its memory: the real main window against the
// reference server on loopback (a client folder made by `zunar-server install-client`, the
// program's globals and windows made as start-up makes them), driven with the user's input only
// (keys and clicks on the real widgets, clicks in the HTML views).
//
// The day is 200 rounds; one round is 2.4 minutes of an 8-hour day:
//   - 50 moves of the offer cursor (Down/Up keys in the grid), each waiting for the panel's answer;
//   - every window opened and closed once: the search, group filter, vehicle tree, tyre, TecDoc
//     vehicle and TecDoc number windows, the group tree, the panel's replacements, photos,
//     description, vehicle links, TecDoc data, all-warehouses stock, order and complaint windows,
//     a reservation's positions and "O katalogu" (each product window on a product that has it);
//   - in every other round an order: the order dialog, the basket, its availability window and
//     "Realizuj" (100 orders a day);
//   - the document pages paged: reservations and delivery notes (cursor through the first rows),
//     the invoices of the month before, the settlements, the three complaint lists.
// The whole day is 10,000 cursor moves with answers, every window 200 times and 100 orders.
//
// Memory is sampled after every round: resident (RSS) and proportional (PSS) size of the program,
// malloc's bytes in use in it, the same sizes summed over its browser helper processes, and the
// order server apart. The growth per simulated hour is the slope of a least-squares line through
// the samples after the warm-up (the first tenth of the rounds, at least one: every window is made
// in the first round). Peaks: the program's own VmHWM, the helpers' sum sampled every second.
//
//   client_day_soak [--rounds N | --scale F | --quick] [--products N] [--out DIR]
//     --rounds N    rounds to run (200: the whole day; the default)
//     --scale F     a part of the day (0.1: 20 rounds, 48 minutes simulated)
//     --quick       a smoke run of 2 rounds
//     --products N  products of the server's demo world (default 3000)
//     --out DIR     where soak_samples.csv (one line per round, written as it is taken) and
//                   soak_summary.csv (start, final, peak and growth per measure) go (default: .)
//
// Run offscreen as the GUI tests run (the defaults below), at low priority:
//   nice -n 10 build/bin/client_day_soak --scale 0.1 --out build/artifacts
// The exit code is 0 when every step of the day went as the user expects, 1 otherwise (the
// figures are written either way, with the failed steps counted in the summary).
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client_run.h"
#include "bought_products.h"
#include "core/catalogue/sqlite_db.h"
#include "core/product/panel_page.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "platform/qt/qt_translator.h"
#include "process_memory.h"
#include "ui/app/about_window.h"
#include "ui/app/availability_window.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/debug_window.h"
#include "ui/app/language_window.h"
#include "ui/app/navigation_column.h"
#include "ui/app/pstringi.h"
#include "ui/app/reservation_comment_window.h"
#include "ui/app/stock_window.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/group_filter_window.h"
#include "ui/catalogue/offer_table_model.h"
#include "ui/catalogue/search_window.h"
#include "ui/common/borderless_dialog.h"
#include "ui/common/title_tab_bar.h"
#include "ui/documents/basket_page.h"
#include "ui/documents/complaints_page.h"
#include "ui/documents/document_list_page.h"
#include "ui/documents/document_windows.h"
#include "ui/documents/positions_window.h"
#include "ui/documents/settlements_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/photo_view_window.h"
#include "ui/product/replacements_window.h"
#include "ui/product/zam_form.h"
#include "ui/tyres/tyre_window.h"
#include "ui/vehicles/applicability_window.h"
#include "ui/vehicles/group_tree_window.h"
#include "ui/vehicles/td_search_window.h"
#include "ui/vehicles/td_vehicle_window.h"
#include "ui/vehicles/vehicle_tree_window.h"

using namespace zunar;
using guitest::ClickElement;
using guitest::WhenShown;

namespace {

constexpr int kDayRounds = 200;
constexpr double kDayHours = 8.0;
constexpr int kMovesPerRound = 50;
const char* const kCustomer = "100001";

testing::ServerProcess& Server() { return testing::SharedServer(); }

double Mb(std::int64_t kb) { return static_cast<double>(kb) / 1024.0; }

std::string Trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// One sample of the day.
struct Sample {
  int round = 0;
  double hours = 0;    // simulated
  double seconds = 0;  // real
  bench::TreeMemory memory;
  int widgets = 0;     // QApplication::allWidgets()
  int topLevels = 0;   // QApplication::topLevelWidgets()
};

// The program's windows, as start-up makes them after the main window (and destroys them in
// reverse order before it).
struct ProgramWindows {
  std::vector<std::unique_ptr<QObject>> owned;
  template <class T>
  T* make() {
    auto o = std::make_unique<T>();
    T* raw = o.get();
    owned.push_back(std::move(o));
    return raw;
  }
  ProgramWindows() {
    app::Form23 = make<app::TForm23>();
    app::FormDebug = make<app::TFormDebug>();
    app::FormDebug->listen();
    app::Form20 = make<app::TForm20>();
    app::Form5 = make<app::TForm5>();
    app::OPIS_KOM_FORM = make<app::TOPIS_KOM_FORM>();
    app::Form10 = make<app::TForm10>();
    app::Form24 = make<app::TForm24>();
    app::pstringi = make<app::Tpstringi>();
    app::Form22 = make<app::TForm22>();
    app::Form26 = make<app::TForm26>();
  }
  ~ProgramWindows() {
    app::FormDebug = nullptr;
    app::Form20 = nullptr;
    app::Form5 = nullptr;
    app::OPIS_KOM_FORM = nullptr;
    app::Form10 = nullptr;
    app::Form24 = nullptr;
    app::pstringi = nullptr;
    app::Form22 = nullptr;
    app::Form26 = nullptr;
    app::Form23 = nullptr;
    while (!owned.empty()) owned.pop_back();
  }
};

class Day {
 public:
  Day(app::TMainForm* form, const guitest::ClientFolder& folder, const guitest::MessageBoxAnswers& boxes)
      : form_(form), folder_(folder), boxes_(boxes) {}

  bool Prepare();
  void Round(int round);

  // Steps that did not go as the user expects, by name.
  std::map<std::string, int> failures;
  int cursorMoves = 0, panelAnswers = 0, windowsOpened = 0, orders = 0, documentPages = 0, forcedCloses = 0;

 private:
  ui::TCataloguePage* page() const { return form_->catalogueSession()->cataloguePage(); }
  ui::TDocumentWindows* documents() const { return ui::DocumentWindowsOf(*form_); }
  void Fail(const std::string& step) {
    ++failures[step];
    std::fprintf(stderr, "soak: step failed: %s\n", step.c_str());
  }

  void ShowCatalogue();
  bool WaitForPanel(int before);
  bool MoveCursor();
  bool ClickRow(int row);
  bool ClickRowOf(const std::string& numer);
  void Close(QWidget* window);
  template <class W>
  void Visit(const std::string& name, const std::function<void()>& open, const std::function<void(W*)>& act = {});
  void PanelWindow(const std::string& name, const std::string& numer, QPushButton* button);

  void CursorMoves(int count);
  void NavigationWindows();
  void ProductWindows();
  void DocumentPages();
  void Order();

  app::TMainForm* form_;
  const guitest::ClientFolder& folder_;
  const guitest::MessageBoxAnswers& boxes_;
  int direction_ = 1;
  bool stockLink_ = true;  // the account shows "Wszystkie magazyny"
  int orderCandidate_ = 0;
  std::string replacementsProduct_, photoProduct_, descriptionProduct_, tecdocProduct_, linkedProduct_,
      boughtProduct_;
  std::vector<std::string> orderable_;
  QString tecdocNumber_;
};

void Day::ShowCatalogue() {
  if (form_->currentPage() != app::TMainForm::Page::Catalogue) QTest::mouseClick(form_->KatalogTowarow, Qt::LeftButton);
}

bool Day::WaitForPanel(int before) {
  ui::TInfoPanel* panel = page()->InfoPanel;
  const bool answered =
      QTest::qWaitFor([&] { return panel->refreshCount() > before && !panel->refreshing(); }, 30000);
  if (answered) ++panelAnswers;
  return answered;
}

// One row down (up at the end of the offer, down again at its start), as the arrow keys move.
bool Day::MoveCursor() {
  QTableView* grid = page()->KATALOG_OFERTA_GRID;
  const int rows = page()->offerModel()->rowCount();
  const int at = page()->currentRowNumber();
  if (at + direction_ >= rows || at + direction_ < 0) direction_ = -direction_;
  const int before = page()->InfoPanel->refreshCount();
  grid->setFocus();
  QTest::keyClick(grid, direction_ > 0 ? Qt::Key_Down : Qt::Key_Up);
  ++cursorMoves;
  return WaitForPanel(before);
}

bool Day::ClickRow(int row) {
  QTableView* grid = page()->KATALOG_OFERTA_GRID;
  const QModelIndex index = grid->model()->index(row, 0);
  grid->scrollTo(index);
  const int before = page()->InfoPanel->refreshCount();
  const bool moves = page()->currentRowNumber() != row;
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
  if (!moves) return true;  // the panel shows this product already
  ++cursorMoves;
  return WaitForPanel(before);
}

bool Day::ClickRowOf(const std::string& numer) {
  const int rows = page()->offerModel()->rowCount();
  for (int n = 0; n < rows; ++n)
    if (Trimmed(page()->offerModel()->rowAt(n)->NUMER) == Trimmed(numer)) return ClickRow(n);
  return false;
}

// Closes the window with its title bar's close button; Esc where it has none shown.
void Day::Close(QWidget* window) {
  QPointer<QWidget> w(window);
  auto* dialog = qobject_cast<ui::BorderlessDialog*>(window);
  if (dialog && dialog->titleBar()->closeButton()->isVisible())
    QTest::mouseClick(dialog->titleBar()->closeButton(), Qt::LeftButton);
  else
    QTest::keyClick(window, Qt::Key_Escape);
  if (QTest::qWaitFor([&] { return !w || !w->isVisible(); }, 5000)) return;
  ++forcedCloses;
  std::fprintf(stderr, "soak: %s did not close for the user\n", window->metaObject()->className());
  if (auto* d = qobject_cast<QDialog*>(w.data())) d->done(0);
  else if (w) w->close();
}

// Opens a window of type W with `open` (a click), lets `act` use it, and closes it unless `act`
// did (a modal window's own loop runs all the while, as for the user).
template <class W>
void Day::Visit(const std::string& name, const std::function<void()>& open, const std::function<void(W*)>& act) {
  QPointer<W> seen;
  WhenShown<W> shown(
      [&](W* w) {
        seen = w;
        if (act) act(w);
        if (seen && seen->isVisible()) Close(seen);
      },
      60000);
  open();
  if (!QTest::qWaitFor([&] { return shown.done(); }, 60000)) return Fail(name + ": did not open");
  ++windowsOpened;
  if (!QTest::qWaitFor([&] { return !seen || !seen->isVisible(); }, 10000)) Fail(name + ": stayed open");
}

void Day::PanelWindow(const std::string& name, const std::string& numer, QPushButton* button) {
  if (numer.empty()) return;
  ShowCatalogue();
  if (!ClickRowOf(numer)) return Fail(name + ": product not answered");
  if (!QTest::qWaitFor([&] { return button->isEnabled(); }, 10000)) return Fail(name + ": button disabled");
  if (name == "replacements")
    Visit<ui::TFormZAM>(name, [&] { QTest::mouseClick(button, Qt::LeftButton); });
  else if (name == "photos")
    Visit<ui::TFormPhotoView>(name, [&] { QTest::mouseClick(button, Qt::LeftButton); });
  else if (name == "description") {
    // A message box: the day's answerer presses its "OK".
    const auto before = boxes_.boxes.size();
    QTest::mouseClick(button, Qt::LeftButton);
    if (QTest::qWaitFor([&] { return boxes_.boxes.size() > before; }, 30000)) ++windowsOpened;
    else Fail(name + ": did not open");
  }
  else if (name == "vehicle links")
    Visit<ui::TForm_pow_wl>(name, [&] { QTest::mouseClick(button, Qt::LeftButton); },
                            [](ui::TForm_pow_wl* w) { QTest::mouseClick(w->Wyjscie, Qt::LeftButton); });
  else if (name == "tecdoc data")
    Visit<ui::TTDFormsearch>(name, [&] { QTest::mouseClick(button, Qt::LeftButton); }, [](ui::TTDFormsearch* w) {
      QTest::qWaitFor([w] { return w->ItemCard->isVisible(); }, 30000);
    });
  else if (name == "complaint documents")
    Visit<ui::TForm28>(name, [&] { QTest::mouseClick(button, Qt::LeftButton); }, [](ui::TForm28* w) {
      QTest::qWaitFor([w] { return w->HtmlViewer->pageText().contains(QStringLiteral("DO_SEL")); }, 20000);
    });
}

bool Day::Prepare() {
  ShowCatalogue();
  ui::TCataloguePage* p = page();
  if (!p || p->offerModel()->rowCount() < 2) return false;
  const int rows = p->offerModel()->rowCount();
  std::set<std::string> bought;
  for (const std::string& b : guitest::BoughtProducts(Server().World(), kCustomer)) bought.insert(Trimmed(b));
  std::string linked;
  {
    catalogue::SqliteDatabase db(folder_.File("db/tervin.db3"), catalogue::SqliteDatabase::Mode::kReadOnly);
    auto st = db.Prepare("SELECT DISTINCT towar FROM towmod ORDER BY towar LIMIT 200");
    std::set<std::string> withLinks;
    while (st.Step()) withLinks.insert(Trimmed(st.Text(0)));
    for (int n = 0; n < rows && linked.empty(); ++n)
      if (withLinks.count(Trimmed(p->offerModel()->rowAt(n)->NUMER))) linked = p->offerModel()->rowAt(n)->NUMER;
  }
  linkedProduct_ = linked;
  for (int n = 0; n < rows; ++n) {
    const auto row = p->offerModel()->rowAt(n);
    if (replacementsProduct_.empty() && row->ZAM) replacementsProduct_ = row->NUMER;
    if (photoProduct_.empty() && row->PHOTO) photoProduct_ = row->NUMER;
    if (descriptionProduct_.empty() && row->OTOW) descriptionProduct_ = row->NUMER;
    if (tecdocProduct_.empty() && product::TecDocButtonEnabled(row->TECIDD, row->TECNUM)) tecdocProduct_ = row->NUMER;
    if (boughtProduct_.empty() && bought.count(Trimmed(row->NUMER))) boughtProduct_ = row->NUMER;
    if (orderable_.size() < 50 && row->k_netto > 0 && n % 7 == 3) orderable_.push_back(row->NUMER);
  }
  {
    catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "tecdoc" / "tecdoc.db3",
                                 catalogue::SqliteDatabase::Mode::kReadOnly);
    auto st = db.Prepare("SELECT display FROM numbers WHERE kind = 'E' ORDER BY article LIMIT 1");
    if (st.Step()) tecdocNumber_ = QString::fromStdString(st.Text(0));
  }
  const std::pair<const char*, const std::string*> wanted[] = {
      {"replacements", &replacementsProduct_}, {"photos", &photoProduct_},   {"description", &descriptionProduct_},
      {"tecdoc data", &tecdocProduct_},        {"vehicle links", &linkedProduct_}, {"complaint", &boughtProduct_}};
  for (const auto& [name, numer] : wanted)
    if (numer->empty()) std::fprintf(stderr, "soak: no product for the %s window: it is left out\n", name);
  return !orderable_.empty();
}

void Day::CursorMoves(int count) {
  ShowCatalogue();
  for (int i = 0; i < count; ++i)
    if (!MoveCursor()) Fail("cursor move: no panel answer");
}

void Day::NavigationWindows() {
  ShowCatalogue();
  Visit<ui::TFORM_SZUKAJ>("search", [&] { QTest::mouseClick(form_->SzukajTowar, Qt::LeftButton); },
                          [](ui::TFORM_SZUKAJ* w) {
                            w->SzukanyCiagZnakow->setFocus();
                            QTest::keyClicks(w->SzukanyCiagZnakow, QStringLiteral("pompa"));
                            QTest::keyClick(w->SzukanyCiagZnakow, Qt::Key_Return);
                          });
  Visit<ui::TFORM_GRUPY>("group filter", [&] { QTest::mouseClick(form_->GrupyTowarowe, Qt::LeftButton); });
  Visit<ui::TFormTREE>("vehicle tree", [&] { QTest::mouseClick(form_->WgPojazdow, Qt::LeftButton); });
  Visit<ui::TFormOpony>("tyres", [&] { QTest::mouseClick(form_->KatalogOpon, Qt::LeftButton); });
  Visit<ui::TTDFormpoj>("tecdoc vehicle", [&] { QTest::mouseClick(form_->TdPojazd, Qt::LeftButton); });
  Visit<ui::TTDFormsearch>("tecdoc search", [&] { QTest::mouseClick(form_->TdSymbol, Qt::LeftButton); },
                           [this](ui::TTDFormsearch* w) {
                             if (tecdocNumber_.isEmpty()) return;
                             if (w->CofnijButton->isVisible()) QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
                             w->SearchEdit->setFocus();
                             w->SearchEdit->selectAll();
                             QTest::keyClicks(w->SearchEdit, tecdocNumber_);
                             const int before = w->searchesRun();
                             QTest::mouseClick(w->SearchButton, Qt::LeftButton);
                             if (!QTest::qWaitFor([&] { return w->searchesRun() > before; }, 30000))
                               Fail("tecdoc search: no result");
                           });
  // The group tree's entry is never visible; the program opens it from its hidden entry.
  Visit<ui::TForm30>("group tree", [&] { form_->GrupyDrzewo->click(); }, [](ui::TForm30* w) {
    QTest::qWaitFor([w] { return w->Drzewo->topLevelItemCount() > 0; }, 20000);
  });
  // "O katalogu" of the menu bar.
  Visit<app::TForm24>("about", [&] {
    QMenuBar* bar = form_->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form_->OKatalogu).center());
  });
}

void Day::ProductWindows() {
  ui::TInfoPanel* panel = page()->InfoPanel;
  PanelWindow("replacements", replacementsProduct_, panel->ReplacementsButton);
  PanelWindow("photos", photoProduct_, panel->PhotoButton);
  PanelWindow("description", descriptionProduct_, panel->DescriptionButton);
  PanelWindow("vehicle links", linkedProduct_, panel->VehicleLinksButton);
  PanelWindow("tecdoc data", tecdocProduct_, panel->TecDocButton);
  PanelWindow("complaint documents", boughtProduct_, panel->ComplaintButton);

  // The panel's "Wszystkie magazyny" link, and the order dialog left with its close button.
  ShowCatalogue();
  if (!ClickRowOf(orderable_.front())) return Fail("stock: product not answered");
  const QString stockLink = QStringLiteral("document.querySelector(\"a[href^='ACT:GETDOSALL']\")");
  // The answer is in; the view may still be loading its page.
  if (stockLink_ && !QTest::qWaitFor(
                        [&] { return guitest::RunScript(panel->HtmlViewer1, QStringLiteral("!!") + stockLink).toBool(); },
                        10000)) {
    stockLink_ = false;
    std::fprintf(stderr, "soak: the panel has no link to all warehouses: left out\n");
  }
  if (stockLink_)
    Visit<app::TForm23>("all warehouses", [&] {
      if (!ClickElement(panel->HtmlViewer1, stockLink)) Fail("all warehouses: link not clicked");
    });
  if (!QTest::qWaitFor([&] { return panel->OrderButton->isEnabled(); }, 10000)) return Fail("order dialog: disabled");
  Visit<ui::TZamForm>("order dialog", [&] {
    page()->KATALOG_OFERTA_GRID->setFocus();
    QTest::keyClick(page()->KATALOG_OFERTA_GRID, Qt::Key_Return);
  });
}

// One order: a product into the basket through the order dialog, then the basket's document
// carried out through its availability window.
void Day::Order() {
  ShowCatalogue();
  ui::TInfoPanel* panel = page()->InfoPanel;
  ui::TBasketPage* basket = form_->catalogueSession()->basketPage();
  bool sent = false;
  for (int attempt = 0; attempt < 5 && !sent; ++attempt) {
    const std::string numer = orderable_[static_cast<std::size_t>(orderCandidate_++) % orderable_.size()];
    if (!ClickRowOf(numer) || !QTest::qWaitFor([&] { return panel->OrderButton->isEnabled(); }, 10000)) continue;
    const int loads = basket->loadCount();
    Visit<ui::TZamForm>(
        "order",
        [&] {
          page()->KATALOG_OFERTA_GRID->setFocus();
          QTest::keyClick(page()->KATALOG_OFERTA_GRID, Qt::Key_Return);
        },
        [&](ui::TZamForm* dialog) {
          QTest::qWaitFor([dialog] { return !dialog->HtmlViewer1->pageText().isEmpty(); }, 10000);
          dialog->ILOSC_EDIT->setFocus();
          dialog->ILOSC_EDIT->selectAll();
          QTest::keyClicks(dialog->ILOSC_EDIT, QStringLiteral("1"));
          QTest::mouseClick(dialog->OrderButton, Qt::LeftButton);
          sent = dialog->sent();
        });
    if (sent && !QTest::qWaitFor([&] { return basket->loadCount() > loads; }, 30000)) Fail("order: basket not reloaded");
  }
  if (!sent) return Fail("order: nothing sent");

  QTest::mouseClick(form_->Zamowienia, Qt::LeftButton);
  const std::size_t documentsBefore = basket->tables().BAZA_BASKET_NG.size();
  const QString availability = QStringLiteral("document.querySelector(\"form[action^='ACT:DO_NFO//'] input[type=submit]\")");
  Visit<app::TForm26>("availability", [&] {
    if (!ClickElement(basket->HtmlViewer2, availability, 30000)) Fail("order: no basket document");
  }, [](app::TForm26* w) {
    QTest::qWait(300);
    QTest::mouseClick(w->CarryOutButton, Qt::LeftButton);
  });
  if (!QTest::qWaitFor([&] { return basket->tables().BAZA_BASKET_NG.size() < documentsBefore; }, 30000))
    return Fail("order: basket not carried out");
  ++orders;
}

void Day::DocumentPages() {
  ui::TDocumentWindows* w = documents();
  auto listPage = [&](app::TNavEntry* entry, ui::TDocumentListPage* list, const std::string& name) {
    const int before = list->loadCount();
    QTest::mouseClick(entry, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return list->loadCount() > before; }, 30000)) return Fail(name + ": not loaded");
    ++documentPages;
    list->Grid->setFocus();
    for (int i = 0; i < 5 && i + 1 < list->model().rowCount(); ++i) {
      QTest::keyClick(list->Grid, Qt::Key_Down);
      QTest::qWait(50);
    }
    QTest::keyClick(list->Grid, Qt::Key_Home, Qt::ControlModifier);
  };
  listPage(form_->Rezerwacje, w->reservations(), "reservations");
  if (w->reservations()->PositionsButton->isEnabled())
    Visit<ui::TForm9>("positions", [&] { QTest::mouseClick(w->reservations()->PositionsButton, Qt::LeftButton); },
                      [](ui::TForm9* p) { QTest::qWaitFor([p] { return p->model().rowCount() > 0; }, 10000); });
  listPage(form_->Asygnaty, w->deliveryNotes(), "delivery notes");

  // Invoices: a month back (December after January), "Pobierz dokumenty".
  ui::TDocumentListPage* fak = w->invoices();
  listPage(form_->Faktury, fak, "invoices");
  fak->MonthBox->setFocus();
  QTest::keyClick(fak->MonthBox, fak->MonthBox->currentIndex() == 0 ? Qt::Key_End : Qt::Key_Up);
  const int loads = fak->loadCount();
  QTest::mouseClick(fak->GetButton, Qt::LeftButton);
  if (QTest::qWaitFor([&] { return fak->loadCount() > loads; }, 30000)) ++documentPages;
  else Fail("invoices of a month: not loaded");

  ui::TSettlementsPage* roz = w->settlements();
  const int rozLoads = roz->loadCount();
  QTest::mouseClick(form_->Rozrachunki, Qt::LeftButton);
  if (QTest::qWaitFor([&] { return roz->loadCount() > rozLoads; }, 30000)) ++documentPages;
  else Fail("settlements: not loaded");

  ui::TComplaintsPage* rekl = w->complaints();
  QTest::mouseClick(form_->Reklamacje, Qt::LeftButton);
  for (QPushButton* list : {rekl->Button_REKL_3, rekl->Button_REKL_2, rekl->Button_REKL_1}) {
    const int before = rekl->loadCount();
    QTest::mouseClick(list, Qt::LeftButton);
    if (QTest::qWaitFor([&] { return rekl->loadCount() > before; }, 30000)) ++documentPages;
    else Fail("complaints: not loaded");
  }
}

void Day::Round(int round) {
  QElapsedTimer clock;
  clock.start();
  std::string times;
  auto phase = [&](const char* name, const std::function<void()>& run) {
    const qint64 at = clock.elapsed();
    run();
    times += std::string(" ") + name + " " + std::to_string((clock.elapsed() - at) / 1000) + " s";
  };
  phase("moves", [&] { CursorMoves(kMovesPerRound); });
  phase("product windows", [&] { ProductWindows(); });
  phase("windows", [&] { NavigationWindows(); });
  if (round % 2 == 0) phase("order", [&] { Order(); });
  phase("documents", [&] { DocumentPages(); });
  ShowCatalogue();
  std::fprintf(stderr, "soak: round %d:%s\n", round + 1, times.c_str());
}

// The least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  if (x.size() < 2) return 0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

struct Options {
  int rounds = kDayRounds;
  int products = 3000;
  std::string out = ".";
};

bool ParseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--rounds" && hasValue) o.rounds = std::atoi(argv[++i]);
    else if (a == "--scale" && hasValue) o.rounds = static_cast<int>(std::lround(std::atof(argv[++i]) * kDayRounds));
    else if (a == "--quick") o.rounds = 2;
    else if (a == "--products" && hasValue) o.products = std::atoi(argv[++i]);
    else if (a == "--out" && hasValue) o.out = argv[++i];
    else return false;
  }
  return o.rounds >= 1 && o.products >= 10;
}

int RunDay(const Options& options) {
  using Clock = std::chrono::steady_clock;
  testing::SharedServerWorld(options.products);
  if (Server().Port() <= 0) return 2;
  guitest::ApplyClientTheme();
  guitest::ClientFolder folder;
  if (!folder.Install(Server(), kCustomer)) return 2;
  guitest::MessageBoxAnswers boxes;  // every message of the day gets "OK" (or "Tak")

  std::vector<Sample> samples;
  bench::TreeMemory peak;
  int exitCode = 0;
  std::map<std::string, int> failures;
  {
    guitest::ClientRun run(folder);
    ProgramWindows windows;
    if (!run.ShowAndOpen() || !run.form->catalogueSession()) {
      std::fprintf(stderr, "soak: the main window did not open\n");
      return 2;
    }
    Day day(run.form, folder, boxes);
    if (!day.Prepare()) {
      std::fprintf(stderr, "soak: the offer has no product to order\n");
      return 2;
    }
    const auto start = Clock::now();
    // The helpers' peak between the samples.
    QTimer peakTimer;
    peakTimer.setInterval(1000);
    QObject::connect(&peakTimer, &QTimer::timeout, [&] {
      const bench::TreeMemory m = bench::ReadTreeMemory(Server().Pid());
      peak.helpers.rssKb = std::max(peak.helpers.rssKb, m.helpers.rssKb);
      peak.helpers.pssKb = std::max(peak.helpers.pssKb, m.helpers.pssKb);
      peak.program.pssKb = std::max(peak.program.pssKb, m.program.pssKb);
    });
    peakTimer.start();
    // Each sample is written as it is taken: a day cut short keeps what it measured.
    std::filesystem::create_directories(options.out);
    const std::string samplesPath = (std::filesystem::path(options.out) / "soak_samples.csv").string();
    const std::string summaryPath = (std::filesystem::path(options.out) / "soak_summary.csv").string();
    std::ofstream csv(samplesPath);
    csv << "round,simulated_hours,seconds,program_rss_mb,program_pss_mb,program_heap_mb,helpers_rss_mb,"
           "helpers_pss_mb,helper_processes,total_pss_mb,server_rss_mb,widgets,top_level_widgets\n";
    auto sample = [&](int round) {
      Sample s;
      s.round = round;
      s.hours = kDayHours * round / kDayRounds;
      s.seconds = std::chrono::duration<double>(Clock::now() - start).count();
      s.memory = bench::ReadTreeMemory(Server().Pid());
      s.widgets = static_cast<int>(QApplication::allWidgets().size());
      s.topLevels = static_cast<int>(QApplication::topLevelWidgets().size());
      samples.push_back(s);
      char line[512];
      std::snprintf(line, sizeof line, "%d,%.3f,%.1f,%.2f,%.2f,%.2f,%.2f,%.2f,%d,%.2f,%.2f,%d,%d\n", s.round, s.hours,
                    s.seconds, Mb(s.memory.program.rssKb), Mb(s.memory.program.pssKb), Mb(s.memory.heapKb),
                    Mb(s.memory.helpers.rssKb), Mb(s.memory.helpers.pssKb), s.memory.helperCount,
                    Mb(s.memory.program.pssKb + s.memory.helpers.pssKb), Mb(s.memory.apart.rssKb), s.widgets,
                    s.topLevels);
      csv << line << std::flush;
      std::fprintf(stderr,
                   "soak: round %d/%d  %.0f s  program %.1f MB (heap %.1f MB)  helpers %.1f MB in %d  server %.1f MB\n",
                   round, options.rounds, s.seconds, Mb(s.memory.program.rssKb), Mb(s.memory.heapKb),
                   Mb(s.memory.helpers.rssKb), s.memory.helperCount, Mb(s.memory.apart.rssKb));
    };
    sample(0);
    for (int r = 0; r < options.rounds; ++r) {
      day.Round(r);
      sample(r + 1);
    }
    peakTimer.stop();
    peak.program.peakRssKb = bench::ReadTreeMemory(Server().Pid()).program.peakRssKb;
    failures = day.failures;

    // ---- summary ----
    // Growth after the warm-up.
    const int warmup = std::max(1, options.rounds / 10);
    std::vector<double> hours;
    std::map<std::string, std::vector<double>> series;
    for (const Sample& s : samples) {
      if (s.round < warmup) continue;
      hours.push_back(s.hours);
      series["program RSS"].push_back(Mb(s.memory.program.rssKb));
      series["program heap"].push_back(Mb(s.memory.heapKb));
      series["helpers RSS"].push_back(Mb(s.memory.helpers.rssKb));
      series["program+helpers PSS"].push_back(Mb(s.memory.program.pssKb + s.memory.helpers.pssKb));
      series["server RSS"].push_back(Mb(s.memory.apart.rssKb));
    }
    const Sample& first = samples.front();
    const Sample& last = samples.back();
    struct Row {
      std::string what;
      double start, final, peak;
    };
    const std::vector<Row> rows = {
        {"program RSS", Mb(first.memory.program.rssKb), Mb(last.memory.program.rssKb), Mb(peak.program.peakRssKb)},
        {"program heap", Mb(first.memory.heapKb), Mb(last.memory.heapKb), 0},
        {"helpers RSS", Mb(first.memory.helpers.rssKb), Mb(last.memory.helpers.rssKb), Mb(peak.helpers.rssKb)},
        {"program+helpers PSS", Mb(first.memory.program.pssKb + first.memory.helpers.pssKb),
         Mb(last.memory.program.pssKb + last.memory.helpers.pssKb), Mb(peak.program.pssKb + peak.helpers.pssKb)},
        {"server RSS", Mb(first.memory.apart.rssKb), Mb(last.memory.apart.rssKb), 0},
    };
    std::ofstream summary(summaryPath);
    summary << "measure,start_mb,final_mb,peak_mb,growth_mb_per_simulated_hour\n";
    std::printf("\nWorking day: %d of %d rounds (%.2f of %.0f simulated hours) in %.0f s real\n", options.rounds,
                kDayRounds, last.hours, kDayHours, last.seconds);
    std::printf("  %d cursor moves, %d panel answers, %d windows opened, %d orders, %d document pages\n",
                day.cursorMoves, day.panelAnswers, day.windowsOpened, day.orders, day.documentPages);
    std::printf("  growth: least-squares line through rounds %d..%d\n\n", warmup, options.rounds);
    std::printf("  %-22s %10s %10s %10s %14s\n", "MB", "start", "final", "peak", "growth MB/h");
    for (const Row& r : rows) {
      const double growth = Slope(hours, series[r.what]);
      char peakText[32] = "-";
      if (r.peak > 0) std::snprintf(peakText, sizeof peakText, "%.1f", r.peak);
      std::printf("  %-22s %10.1f %10.1f %10s %14.2f\n", r.what.c_str(), r.start, r.final, peakText, growth);
      char line[256];
      std::snprintf(line, sizeof line, "%s,%.2f,%.2f,%s,%.3f\n", r.what.c_str(), r.start, r.final,
                    r.peak > 0 ? peakText : "", growth);
      summary << line;
    }
    std::printf("\n  widgets %d -> %d, top-level windows %d -> %d, forced closes %d, messages %d\n", first.widgets,
                last.widgets, first.topLevels, last.topLevels, day.forcedCloses, static_cast<int>(boxes.boxes.size()));
    std::map<QString, int> messages;
    for (const auto& box : boxes.boxes) ++messages[box.text];
    for (const auto& [text, count] : messages) std::printf("  message %dx: %s\n", count, qPrintable(text));
    for (const auto& [step, count] : failures) std::printf("  FAILED %dx: %s\n", count, step.c_str());
    std::printf("  samples: %s\n  summary: %s\n", samplesPath.c_str(), summaryPath.c_str());
    if (!failures.empty() || day.forcedCloses > 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace

int main(int argc, char** argv) {
  // As the GUI tests run: offscreen, the web engine without its sandbox and GPU, the password in
  // the configuration file (not the keyring of whoever runs it). Set values are kept.
  const std::pair<const char*, const char*> defaults[] = {
      {"QT_QPA_PLATFORM", "offscreen"},
      {"QTWEBENGINE_DISABLE_SANDBOX", "1"},
      {"QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --no-sandbox --disable-background-networking"},
      {"ZUNAR_CREDENTIAL_STORE", "file"}};
  for (const auto& [name, value] : defaults)
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--rounds N | --scale F | --quick] [--products N] [--out DIR]\n", argv[0]);
    return 2;
  }
  // The offscreen platform says for every window that it cannot raise it: noise in a day's output.
  static QtMessageHandler previous = nullptr;
  previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.startsWith(QLatin1String("This plugin does not support")) ||
        text.contains(QLatin1String("propagateSizeHints")))
      return;
    if (previous) previous(type, context, text);
    else std::fprintf(stderr, "%s\n", qPrintable(text));
  });
  views::RegisterHtmlViewScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  platform::QtMainThread::Install();
  platform::InstallQtTranslationHook();
  platform::FollowCultureChanges();
  return RunDay(options);
}
