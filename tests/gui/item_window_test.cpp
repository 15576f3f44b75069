// The item window's pictures and documents, opened as the customer opens it: "TecDoc dane towaru"
// of the information panel for an offer product whose article has a picture and a document. A
// double click on the picture enlarges it; a document the photo service refuses is neither saved
// nor opened, and the user reads "Błąd pobierania."; one the user stops with Esc says nothing. A
// TecDoc service that fails is told as in the other TecDoc windows.
#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include "client_run.h"
#include "core/app/culture.h"
#include "core/catalogue/sqlite_db.h"
#include "esc_on_spinner.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "support/silent_socket.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/app/wait_window.h"
#include "ui/common/main_window.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/catalogue/offer_positioning.h"
#include "ui/documents/basket_page.h"
#include "ui/product/info_panel.h"
#include "ui/product/item_window.h"
#include "ui/product/photo_enlarged_window.h"
#include "ui/vehicles/td_search_window.h"

using namespace zunar;
using guitest::ClientFolder;
using guitest::ClientRun;
using guitest::ClickElement;
using guitest::RunScript;
using guitest::EscOnSpinner;
using guitest::MessageBoxAnswers;
using guitest::SaveScreenshot;
using guitest::WhenShown;

namespace {

testing::ServerProcess& Server() { return testing::SharedServer(); }

// An offer product whose TecDoc article shows a picture first and also has a document.
struct Article {
  std::string numer, dlnr, document, documentType;
};

std::optional<Article> PickArticle() {
  catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "tecdoc" / "tecdoc.db3",
                               catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare(
      "SELECT a.numer, a.dlnr, f.file, f.type FROM articles a JOIN files f ON f.article = a.id "
      "WHERE a.numer <> '' AND substr(f.type, 1, 1) NOT IN ('1', '3') "
      "AND (SELECT substr(p.type, 1, 1) FROM files p WHERE p.article = a.id ORDER BY p.ord LIMIT 1) IN ('1', '3') "
      "ORDER BY a.id LIMIT 1");
  if (!st.Step()) return std::nullopt;
  return Article{st.Text(0), st.Text(1), st.Text(2), st.Text(3)};
}

// The photo service's password as the order server hands it to customers.
void SetAccountPhotoPassword(const std::string& password) {
  catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "world.db3",
                               catalogue::SqliteDatabase::Mode::kReadWrite);
  auto st = db.Prepare("UPDATE settings SET value = ? WHERE key = 'photo_pass'");
  st.Bind(1, password);
  st.Step();
}

std::string AccountPhotoPassword() {
  catalogue::SqliteDatabase db(std::filesystem::path(Server().World()) / "world.db3",
                               catalogue::SqliteDatabase::Mode::kReadOnly);
  auto st = db.Prepare("SELECT value FROM settings WHERE key = 'photo_pass'");
  return st.Step() ? st.Text(0) : std::string();
}

std::size_t FilesIn(const std::filesystem::path& dir) {
  std::error_code ec;
  std::size_t n = 0;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator(); ++it)
    ++n;
  return n;
}

// Clicks the left page's "Dokument" button of the article's document (below the page's fold).
bool ClickDocument(ui::TFormItem* item, const Article& article) {
  const QString button = QStringLiteral("(function(){var p=document.querySelector(\"form[action='GET_PDF'] "
                                        "input[name='plik'][value='%1']\");"
                                        "return p&&p.form.querySelector(\"input[name='GETFROMTD'][value='Dokument']\");})()")
                             .arg(QString::fromStdString(article.document));
  return ClickElement(item->HtmlViewer1, button);
}

// Opens the client for the demo customer, positions the offer on `numer` and shows its TecDoc
// data; `inWindow` runs while the item window shows.
void WithItemWindow(const std::string& numer, const std::function<void(ui::TTDFormsearch*, ui::TFormItem*)>& inWindow,
                    ClientFolder& folder) {
  ClientRun run(folder);
  QVERIFY(run.ShowAndOpen());
  app::TMainForm* form = run.form;
  QVERIFY(form->catalogueSession());
  ui::TCataloguePage* page = form->catalogueSession()->cataloguePage();
  form->KatalogTowarow->click();
  QVERIFY(ui::PositionOfferOn(ui::CataloguePageOf(*form), numer));
  QTRY_VERIFY_WITH_TIMEOUT(page->InfoPanel->TecDocButton->isEnabled(), 20000);
  bool shown = false;
  WhenShown<ui::TTDFormsearch> info([&](ui::TTDFormsearch* w) {
    auto finish = qScopeGuard([w] { w->reject(); });
    QVERIFY(w->ItemForm);
    shown = true;
    inWindow(w, w->ItemForm);
  });
  QTest::mouseClick(page->InfoPanel->TecDocButton, Qt::LeftButton);
  QVERIFY(info.done());
  QVERIFY(shown);
}

// The settings the running client talks with.
connection::TServerSettings& ClientSettings() {
  auto* form = qobject_cast<app::TMainForm*>(ui::MainWindow());
  Q_ASSERT(form);
  return form->connection.settings;
}

}  // namespace

class ItemWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::QtMainThread::Install();
    QVERIFY(Server().Port() > 0);
    guitest::ApplyClientTheme();
  }

  // A double click on the picture: the picture window 20 px wider and 32 px taller than the
  // picture, centred on the desktop, closed by Esc.
  void enlargedPicture() {
    const auto article = PickArticle();
    QVERIFY(article);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    MessageBoxAnswers boxes;
    WithItemWindow(article->numer, [&](ui::TTDFormsearch* w, ui::TFormItem* item) {
      QTRY_VERIFY_WITH_TIMEOUT(!item->picture().isNull(), 20000);
      QTest::qWait(500);
      SaveScreenshot(w, QStringLiteral("item_window_picture"));
      // The card covers the window below its top row, and the left page (with the picture and
      // document buttons) gets room of its own beside the picture.
      QVERIFY(item->isVisible());
      QVERIFY2(item->mapTo(w, QPoint(0, 0)).y() <= w->PrzerwijButton->mapTo(w, QPoint(0, w->PrzerwijButton->height())).y() + 10,
               qPrintable(QStringLiteral("card at %1").arg(item->mapTo(w, QPoint(0, 0)).y())));
      QVERIFY2(item->HtmlViewer1->height() >= item->Image->height(),
               qPrintable(QStringLiteral("left page %1 px, picture %2 px").arg(item->HtmlViewer1->height()).arg(item->Image->height())));
      const QPixmap picture = item->picture();
      bool enlarged = false;
      WhenShown<ui::TFormPhoto_View> view([&](ui::TFormPhoto_View* v) {
        QCOMPARE(v->size(), picture.size() + QSize(20, 32));
        QCOMPARE(v->Picture->pixmap().size(), picture.size());
        const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2((v->frameGeometry().center() - desktop.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(v->frameGeometry().center().x()).arg(v->frameGeometry().center().y())));
        SaveScreenshot(v, QStringLiteral("item_window_picture_enlarged"));
        enlarged = true;
        QTest::keyClick(v, Qt::Key_Escape);
        QVERIFY(!v->isVisible());
      });
      QTest::mouseDClick(item->Image, Qt::LeftButton);
      QVERIFY(view.done());
      QVERIFY(enlarged);
    }, folder);
    QVERIFY(boxes.boxes.isEmpty());
  }

  // The left page's "Obraz" and "Dokument" buttons show their captions whole in Polish, English
  // and Czech.
  void documentCaptionsFitInEveryLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("pl") << "pl";
    QTest::newRow("en") << "en";
    QTest::newRow("cs") << "cs";
  }

  void documentCaptionsFitInEveryLanguage() {
    QFETCH(QString, language);
    int lcid = 0;
    for (const app::Culture& c : app::Cultures())
      if (language != QLatin1String("pl") && QString::fromStdString(c.name).startsWith(language)) lcid = c.lcid;
    QVERIFY(language == QLatin1String("pl") || lcid != 0);
    auto restoreCulture = qScopeGuard([] { app::SetCurrentCulture(0); });
    app::SetCurrentCulture(lcid);
    const auto article = PickArticle();
    QVERIFY(article);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    WithItemWindow(article->numer, [&](ui::TTDFormsearch* w, ui::TFormItem* item) {
      QTRY_VERIFY_WITH_TIMEOUT(
          RunScript(item->HtmlViewer1, QStringLiteral("document.querySelectorAll('input.butnwk').length")).toInt() >= 2,
          20000);
      QTest::qWait(500);
      SaveScreenshot(w, QStringLiteral("item_window_buttons_") + language);
      const QStringList captions =
          RunScript(item->HtmlViewer1,
                    QStringLiteral("Array.from(document.querySelectorAll('input.butnwk')).map(function(b){return b.value;})"))
              .toStringList();
      QVERIFY2(captions.size() >= 2, qPrintable(captions.join(QStringLiteral(", "))));
      const QStringList cut = guitest::ClippedCaptions(item->HtmlViewer1);
      QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }, folder);
  }

  // The photo service refuses (the password it was given is no longer valid): the picture is
  // not shown, the document is neither saved nor opened, and each says "Błąd pobierania.".
  void refusedDocument() {
    const auto article = PickArticle();
    QVERIFY(article);
    const std::string password = AccountPhotoPassword();
    QVERIFY(!password.empty());
    SetAccountPhotoPassword(password + "x");
    auto restore = qScopeGuard([&] { SetAccountPhotoPassword(password); });
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    MessageBoxAnswers boxes;
    WithItemWindow(article->numer, [&](ui::TTDFormsearch*, ui::TFormItem* item) {
      // The first entry, a picture, is fetched at once and refused.
      QTRY_VERIFY_WITH_TIMEOUT(item->downloadErrors() == 1, 20000);
      QVERIFY(item->picture().isNull());
      QVERIFY(ClickDocument(item, *article));
      QTRY_VERIFY_WITH_TIMEOUT(item->downloadErrors() == 2, 20000);
      QVERIFY(item->lastDocument().isEmpty());
      QCOMPARE(FilesIn(folder.File("temp")), std::size_t(0));
    }, folder);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), qsizetype(2), 10000);
    for (const auto& box : boxes.boxes) QCOMPARE(box.text, QStringLiteral("Błąd pobierania."));
  }

  // The photo service stalls while a document downloads and the user presses Esc on the spinner:
  // nothing is reported, nothing is opened or left behind, and the picture shown before stays.
  void cancelledDownload() {
    const auto article = PickArticle();
    QVERIFY(article);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    MessageBoxAnswers boxes;
    app::TForm20 wait;  // the program's spinner
    app::Form20 = &wait;
    auto noWait = qScopeGuard([] { app::Form20 = nullptr; });
    WithItemWindow(article->numer, [&](ui::TTDFormsearch* w, ui::TFormItem* item) {
      QTRY_VERIFY_WITH_TIMEOUT(!item->picture().isNull(), 20000);
      const QImage before = item->picture().toImage();
      testing::SilentSocket silent;
      std::string& server = ClientSettings().dbfd_addr;
      const std::string working = server;
      auto restore = qScopeGuard([&] { server = working; });
      server = "127.0.0.1:" + std::to_string(silent.port());
      EscOnSpinner esc;
      QVERIFY(ClickDocument(item, *article));
      QTRY_VERIFY_WITH_TIMEOUT(esc.presses > 0, 20000);
      QTRY_VERIFY(!wait.isVisible());
      QVERIFY(w->isEnabled());
      QCOMPARE(item->downloadErrors(), 0);
      QVERIFY(item->lastDocument().isEmpty());
      QCOMPARE(item->picture().toImage(), before);
      // The stopped worker removes its partial file once its exchange ends.
      QTRY_COMPARE_WITH_TIMEOUT(FilesIn(folder.File("temp")), std::size_t(0), 20000);
      SaveScreenshot(w, QStringLiteral("item_window_download_cancelled"));
    }, folder);
    QVERIFY(boxes.boxes.isEmpty());
  }

  // The TecDoc service fails (nothing listens at its address): each page the user asks for says
  // so once, with the same words as the other TecDoc windows, and shows an empty page.
  void tecdocUnavailable() {
    const auto article = PickArticle();
    QVERIFY(article);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    MessageBoxAnswers boxes;
    WithItemWindow(article->numer, [&](ui::TTDFormsearch*, ui::TFormItem* item) {
      QTRY_VERIFY_WITH_TIMEOUT(!item->HtmlViewer2->pageText().isEmpty(), 20000);
      QVERIFY(boxes.boxes.isEmpty());
      std::string& tecdoc = ClientSettings().tecdoc_url;
      const std::string working = tecdoc;
      auto restore = qScopeGuard([&] { tecdoc = working; });
      tecdoc = "http://127.0.0.1:1/";
      qsizetype told = 0;
      for (QPushButton* button : {item->Button_OES, item->Button_HANDEL, item->Button_ZAST, item->Button_INFO}) {
        QTest::mouseClick(button, Qt::LeftButton);
        ++told;
        QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), told, 20000);
        QCOMPARE(boxes.boxes.back().text, QStringLiteral("Serwis TecDoc jest niedostępny. Spróbuj ponownie później."));
      }
    }, folder);
  }
};

ZUNAR_GUI_TEST_MAIN(ItemWindowTest)
#include "item_window_test.moc"
