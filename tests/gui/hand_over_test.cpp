// A TecDoc part handed to the order, as a user does it: "Symbol" -> the part's OE number -> the
// results list's "Zamów" or "Info", clicked in the page (twice, as an impatient user's double
// click). The server answers; answers without the product; or has stopped (SIGSTOP) and the user
// presses Esc. Each time the wait window shows, one action runs, no message box opens while the
// other windows' input is held, and the window that asked stays usable.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <csignal>
#include <filesystem>
#include <optional>

#include "client_run.h"
#include "core/catalogue/sqlite_db.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/input_hold.h"
#include "ui/app/navigation_column.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/wait_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/product/item_window.h"
#include "ui/product/zam_form.h"
#include "ui/vehicles/group_tree_window.h"
#include "ui/vehicles/td_search_window.h"

using namespace zunar;
using guitest::ClientFolder;
using guitest::ClientRun;
using guitest::SaveScreenshot;
using guitest::WhenShown;

namespace {

// A part of the offer with an OE number to search it by.
struct Part {
  std::string numer, artnr, oe;
};

std::optional<Part> PickPart(const std::string& world) {
  catalogue::SqliteDatabase db(std::filesystem::path(world) / "tecdoc" / "tecdoc.db3",
                               catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT a.numer, a.artnr, (SELECT display FROM numbers n WHERE n.article = a.id AND n.kind = 'O' LIMIT 1) "
      "FROM articles a WHERE a.numer <> '' "
      "AND EXISTS (SELECT 1 FROM numbers n WHERE n.article = a.id AND n.kind = 'O') ORDER BY a.id LIMIT 1");
  if (!st.Step()) return std::nullopt;
  return Part{st.Text(0), st.Text(1), st.Text(2)};
}

// A copy of the shared world whose server no longer knows `numer` (the customers' catalogue still
// lists it): its "/DOS2/" answer names no product, at once.
std::string WorldWithout(const std::string& numer, const QTemporaryDir& dir) {
  const std::filesystem::path copy = std::filesystem::path(dir.path().toStdString()) / "world";
  std::filesystem::copy(testing::SharedServerWorld(), copy, std::filesystem::copy_options::recursive);
  catalogue::SqliteDatabase db(copy / "world.db3", catalogue::SqliteDatabase::Mode::kReadWrite);
  db.Exec("DELETE FROM products WHERE numer = '" + numer + "'");
  return copy.string();
}

// What a user would see over the whole test: how often the wait window, the order dialog and a
// message box showed, and whether a box ever showed while the other windows' input was held.
class ScreenWatch : public QObject {
 public:
  ScreenWatch() { QApplication::instance()->installEventFilter(this); }
  ~ScreenWatch() override { QApplication::instance()->removeEventFilter(this); }
  int spinners = 0;
  int orderDialogs = 0;
  int boxesBehindHold = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show) return false;
    if (watched == app::Form20) ++spinners;
    if (qobject_cast<ui::TZamForm*>(watched)) ++orderDialogs;
    if (qobject_cast<app::TForm5*>(watched) && app::InputHeld()) ++boxesBehindHold;
    return false;
  }
};

// The user who gives up on a stalled wait: presses Esc a second after the spinner showed, on the
// window they were working in (`target`; empty: the window below the spinner), not on the spinner.
class EscAfterASecond {
 public:
  explicit EscAfterASecond(QWidget* target = nullptr) : target_(target), aimed_(target != nullptr) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (!app::Form20 || !app::Form20->isVisible()) {
        seen_.invalidate();
        return;
      }
      if (!seen_.isValid()) seen_.start();
      QWidget* target = aimed_ ? target_.data() : app::Form20->fParentForm.data();
      if (seen_.elapsed() < 1000 || !target) return;
      ++presses;
      QTest::keyClick(target, Qt::Key_Escape);
    });
    timer_.start(50);
  }
  int presses = 0;

 private:
  QPointer<QWidget> target_;
  bool aimed_;
  QTimer timer_;
  QElapsedTimer seen_;
};

// The program of one customer against `server`, opened as a user starts it, with the wait
// window, every message box answered and the screen watched.
struct Client {
  explicit Client(const testing::ServerProcess& server) {
    installed = folder.Install(server, "100001");
    run = std::make_unique<ClientRun>(folder);
    opened = installed && run->ShowAndOpen();
    app::Form20 = &wait;
  }
  ~Client() { app::Form20 = nullptr; }
  bool ok() const { return installed && opened; }
  app::TMainForm* form() const { return run->form; }

  ClientFolder folder;
  std::unique_ptr<ClientRun> run;
  bool installed = false, opened = false;
  app::TForm20 wait;
  guitest::MessageBoxAnswers boxes;
  ScreenWatch watch;
};

QString RowButton(const Part& part, const char* button) {
  return QStringLiteral("document.querySelector(\"input[name='uninum'][value='%1']\").form.querySelector(\"[name='%2']\")")
      .arg(QString::fromStdString(part.numer), QLatin1String(button));
}

bool DoubleClick(views::HtmlView* view, const QString& element) {
  return guitest::ClickElement(view, element, 20000, 2);
}

// Opens "Symbol", finds the part by its OE number with the keyboard and the search button, and
// hands the window with its results to `step`.
bool WithResults(app::TMainForm* form, const Part& part, const std::function<void(ui::TTDFormsearch*)>& step) {
  bool reached = false;
  WhenShown<ui::TTDFormsearch> search([&](ui::TTDFormsearch* w) {
    auto finish = qScopeGuard([w] {
      if (w->isVisible()) w->reject();
    });
    QTest::mouseClick(w->SearchEdit, Qt::LeftButton);
    QTest::keyClicks(w->SearchEdit, QString::fromStdString(part.oe));
    QTest::mouseClick(w->SearchButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->ResultsView->pageText().contains(QStringLiteral("name='uninum' value='") +
                                                                  QString::fromStdString(part.numer)),
                             20000);
    reached = true;
    step(w);
  });
  QTest::mouseClick(form->TdSymbol, Qt::LeftButton);
  return search.done() && reached;
}

}  // namespace

class HandOverTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::QtMainThread::Install();
    guitest::ApplyClientTheme();
    part_ = PickPart(testing::SharedServerWorld());
    QVERIFY(part_);
  }

  // "Info" twice gives one item card; "Zamów" twice gives one order dialog, after one wait each.
  void doubleClicksStartOneAction() {
    testing::ServerProcess server;
    Client client(server);
    QVERIFY(client.ok());
    guitest::MessageBoxAnswers& boxes = client.boxes;
    ScreenWatch& watch = client.watch;
    const Part part = *part_;

    WhenShown<ui::TZamForm> order([&](ui::TZamForm* dialog) {
      QTest::qWait(300);
      SaveScreenshot(dialog, QStringLiteral("hand_over_order_dialog"));
      dialog->reject();
    });
    bool ordered = false;
    QVERIFY(WithResults(client.form(), part, [&](ui::TTDFormsearch* w) {
      const int spinners = watch.spinners;
      QVERIFY(DoubleClick(w->ResultsView, RowButton(part, "DO_i")));
      QTRY_VERIFY_WITH_TIMEOUT(w->ItemCard->isVisible() && w->ItemForm, 20000);
      QVERIFY(watch.spinners > spinners);
      const QPointer<ui::TFormItem> first = w->ItemForm.data();
      QTest::qWait(1500);  // a second card would come now
      QCOMPARE(w->ItemForm.data(), first.data());
      QCOMPARE(w->ItemCard->findChildren<ui::TFormItem*>().size(), qsizetype(1));
      QVERIFY(w->ItemForm->Button_ZAM->isEnabled());
      SaveScreenshot(w, QStringLiteral("hand_over_one_item_card"));
      QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
      QTRY_VERIFY(!w->ItemCard->isVisible());

      QVERIFY(DoubleClick(w->ResultsView, RowButton(part, "DO_z")));
      QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 20000);  // the window closes; the order follows
      ordered = true;
    }));
    QVERIFY(ordered);
    QTRY_VERIFY_WITH_TIMEOUT(order.done(), 20000);
    QTest::qWait(2500);  // a second order dialog would come now
    QCOMPARE(watch.orderDialogs, 1);
    QCOMPARE(watch.boxesBehindHold, 0);
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.boxes.value(0).text));
    ui::TCataloguePage* page = ui::CataloguePageOf(*client.form());
    QVERIFY(page && page->currentRow());
    QCOMPARE(QString::fromStdString(page->currentRow()->NUMER), QString::fromStdString(part.numer));
  }

  // The server answers at once, but not with the product: one message says so, and the results
  // stay open and usable.
  void answerWithoutTheProduct() {
    QTemporaryDir dir;
    testing::ServerProcess server(WorldWithout(part_->numer, dir));
    Client client(server);
    QVERIFY(client.ok());
    guitest::MessageBoxAnswers& boxes = client.boxes;
    ScreenWatch& watch = client.watch;
    const Part part = *part_;

    QVERIFY(WithResults(client.form(), part, [&](ui::TTDFormsearch* w) {
      const int spinners = watch.spinners;
      QVERIFY(DoubleClick(w->ResultsView, RowButton(part, "DO_z")));
      QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 20000);
      QTest::qWait(1500);  // a second hand-over would report now
      QVERIFY(watch.spinners > spinners);
      QCOMPARE(boxes.boxes.size(), qsizetype(1));
      QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Serwer nie podał cen i stanów tego towaru.")),
               qPrintable(boxes.boxes[0].text));
      QVERIFY(w->isVisible());
      QTRY_VERIFY(w->isEnabled() && !app::Form20->isVisible() && !app::InputHeld());
      SaveScreenshot(w, QStringLiteral("hand_over_no_answer"));
      // Still usable: a new search from the same window.
      QTest::mouseClick(w->CofnijButton, Qt::LeftButton);
      QVERIFY(w->SearchEdit->text().isEmpty());
    }));
    QCOMPARE(watch.orderDialogs, 0);
    QCOMPARE(watch.boxesBehindHold, 0);
  }

  // The server has stopped: the wait window shows at once, Esc pressed in the results window ends
  // the wait, a message says so, and the window is usable again.
  void stalledServerAndEsc() {
    testing::ServerProcess server;
    Client client(server);
    QVERIFY(client.ok());
    guitest::MessageBoxAnswers& boxes = client.boxes;
    ScreenWatch& watch = client.watch;
    const Part part = *part_;
    bool stopped = false;
    auto resume = qScopeGuard([&] {
      if (stopped) ::kill(server.Pid(), SIGCONT);
    });

    QVERIFY(WithResults(client.form(), part, [&](ui::TTDFormsearch* w) {
      QVERIFY(::kill(server.Pid(), SIGSTOP) == 0);
      stopped = true;
      EscAfterASecond user(w->SearchEdit);
      const int spinners = watch.spinners;
      QElapsedTimer clock;
      clock.start();
      QVERIFY(guitest::ClickElement(w->ResultsView, RowButton(part, "DO_z")));
      QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 30000);
      QVERIFY(user.presses >= 1);
      QVERIFY(watch.spinners > spinners);
      QVERIFY2(clock.elapsed() < 20000, "Esc did not end the wait");
      QCOMPARE(boxes.boxes.size(), qsizetype(1));
      QVERIFY2(boxes.boxes[0].text.startsWith(QStringLiteral("Przerwano oczekiwanie na ceny i stany tego towaru.")),
               qPrintable(boxes.boxes[0].text));
      QVERIFY(w->isVisible());
      QTRY_VERIFY(w->isEnabled() && !app::Form20->isVisible() && !app::InputHeld());
      SaveScreenshot(w, QStringLiteral("hand_over_stopped"));
      ::kill(server.Pid(), SIGCONT);
      stopped = false;
    }));
    QCOMPARE(watch.orderDialogs, 0);
    QCOMPARE(watch.boxesBehindHold, 0);
  }

  // The group tree's load from a stopped server ends with Esc: the window stays, empty and usable.
  void groupTreeLoadEndsWithEsc() {
    testing::ServerProcess server;
    Client client(server);
    QVERIFY(client.ok());
    guitest::MessageBoxAnswers& boxes = client.boxes;
    ScreenWatch& watch = client.watch;
    EscAfterASecond user;
    QVERIFY(::kill(server.Pid(), SIGSTOP) == 0);
    auto resume = qScopeGuard([&] { ::kill(server.Pid(), SIGCONT); });

    bool seen = false;
    QElapsedTimer clock;
    WhenShown<ui::TForm30> tree([&](ui::TForm30* window) {
      auto finish = qScopeGuard([window] { window->reject(); });
      QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled() && !app::Form20->isVisible(), 20000);
      QVERIFY(user.presses >= 1);
      QCOMPARE(window->Drzewo->topLevelItemCount(), 0);
      SaveScreenshot(window, QStringLiteral("hand_over_group_tree_stopped"));
      seen = true;
    });
    clock.start();
    client.form()->GrupyDrzewo->click();  // an entry without a place on the screen
    QTRY_VERIFY_WITH_TIMEOUT(tree.done(), 30000);
    QVERIFY(seen);
    QVERIFY2(clock.elapsed() < 20000, "Esc did not end the wait");
    QCOMPARE(watch.boxesBehindHold, 0);
  }

 private:
  std::optional<Part> part_;
};

ZUNAR_GUI_TEST_MAIN(HandOverTest)
#include "hand_over_test.moc"
