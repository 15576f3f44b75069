// The document sub-pages of the main window against the reference server, as the customer uses
// them: reservations and their positions printed, delivery notes, invoices of
// a month with the electronic invoice downloaded into a chosen folder, the settlements with their
// balance, a complaint filed from the offer through the five-page form, then found under
// "Zgłoszone" and printed. Both printouts go to PDF files whose text is checked.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>

#include "client_run.h"
#include "core/documents/document_lists.h"
#include "core/documents/electronic_invoice.h"
#include "gui_test_main.h"
#include "html_view_input.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/documents/complaint_form.h"
#include "ui/documents/complaints_page.h"
#include "ui/documents/document_list_page.h"
#include "ui/documents/document_windows.h"
#include "ui/documents/positions_window.h"
#include "ui/documents/settlements_page.h"
#include "ui/product/info_panel.h"
#include "ui/views/html_view.h"
#include "ui/app/wait_window.h"

using zunar::app::TMainForm;
using zunar::guitest::ClickAction;
using zunar::guitest::ClickElement;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;
namespace ui = zunar::ui;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

// The text of a PDF file (pdftotext), "" when it cannot be read.
QString PdfText(const QString& path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The preview that shows now: its screenshot, then what it paints written to `pdf`, then closed.
void CapturePreview(QPrintPreviewDialog* preview, const QString& screenshot, const QString& pdf) {
  QTest::qWait(500);
  zunar::guitest::SaveScreenshot(preview, screenshot);
  QPrinter* printer = preview->printer();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(pdf);
  emit preview->paintRequested(printer);
  preview->reject();
}

// The first form action of the page text that starts with "ACT:" + command (and holds `with`).
QString ActionOf(const QString& page, const QString& command, const QString& with = {}) {
  const QString head = QStringLiteral("<FORM action='ACT:") + command + QStringLiteral("//");
  for (int at = page.indexOf(head); at >= 0; at = page.indexOf(head, at + 1)) {
    const int start = at + static_cast<int>(QStringLiteral("<FORM action='").size());
    const QString action = page.mid(start, page.indexOf(QLatin1Char('\''), start) - start);
    if (with.isEmpty() || action.contains(with)) return action;
  }
  return {};
}

// The "Wybierz" button of the first document in the complaint's document list.
const QString kFirstDocumentButton = QStringLiteral("document.querySelector(\"form[action^='ACT:DO_SEL//'] input[type=submit]\")");

// Calls `action` each time `watched` is shown (from the show itself).
class OnShow : public QObject {
 public:
  OnShow(QWidget* watched, std::function<void()> action) : QObject(watched), action_(std::move(action)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show && action_) std::exchange(action_, nullptr)();
    return false;
  }

 private:
  std::function<void()> action_;
};

}  // namespace

class DocumentsFlowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(Server().Port() > 0);
    zunar::platform::QtMainThread::Install();
    zunar::guitest::ApplyClientTheme();
  }

  void documentsOfTheCustomer() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    TMainForm* form = run.form;
    QVERIFY(run.ShowAndOpen());
    ui::TDocumentWindows* windows = ui::DocumentWindowsOf(*form);
    QVERIFY(windows);
    const QString artifacts = QString::fromLatin1(ZUNAR_ARTIFACTS_DIR) + QStringLiteral("/");

    // Reservations: listed, the card of the first, its positions, the positions printed.
    form->Rezerwacje->click();
    ui::TDocumentListPage* rez = windows->reservations();
    QTRY_VERIFY_WITH_TIMEOUT(rez->loadCount() == 1, 20000);
    QVERIFY(rez->model().rowCount() > 0);
    QVERIFY(rez->PositionsButton->isEnabled());
    const zunar::documents::TDocumentRow first = rez->model().rows().front();
    QTRY_VERIFY_WITH_TIMEOUT(rez->CardViewer->pageText().contains(QString::fromStdString(first.NUMER)), 10000);
    QTest::qWait(600);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("documents_reservations"));

    QString positionsPdf = artifacts + QStringLiteral("documents_positions.pdf");
    QFile::remove(positionsPdf);
    std::vector<zunar::documents::TPositionRow> positions;
    WhenShown<QPrintPreviewDialog> positionsPrint(
        [&](QPrintPreviewDialog* preview) { CapturePreview(preview, QStringLiteral("documents_positions_preview"), positionsPdf); });
    WhenShown<ui::TForm9> positionsWindow([&](ui::TForm9* window) {
      QTest::qWait(300);
      positions = window->model().rows();
      QCOMPARE(window->windowTitle(), QStringLiteral("Dokument nr : ") + QString::fromStdString(first.NUMER));
      zunar::guitest::SaveScreenshot(window, QStringLiteral("documents_positions_window"));
      window->Button1->click();  // "Wydruk pozycji": the preview, captured above
      window->ExitButton->click();
    });
    rez->PositionsButton->click();
    QVERIFY(positionsWindow.done());
    QVERIFY(positionsPrint.done());
    QVERIFY(!positions.empty());
    const QString spec = PdfText(positionsPdf);
    QVERIFY2(spec.contains(QString::fromStdString(first.NUMER)), qPrintable(spec));
    zunar::documents::Currency net;
    for (const auto& p : positions) {
      QVERIFY2(spec.contains(QString::fromStdString(zunar::documents::SYMBOLUTF(p))), qPrintable(spec));
      net += zunar::documents::ForgivingNumber(zunar::documents::WN(p));
    }
    QVERIFY2(spec.contains(QStringLiteral("Razem wartość netto: ") + QString::fromStdString(zunar::documents::FormatMoney(net)) +
                           QStringLiteral(" zł")),
             qPrintable(spec));

    // Delivery notes.
    form->Asygnaty->click();
    ui::TDocumentListPage* dd = windows->deliveryNotes();
    QTRY_VERIFY_WITH_TIMEOUT(dd->loadCount() == 1, 20000);
    QVERIFY(dd->model().rowCount() > 0);
    QTest::qWait(600);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("documents_delivery_notes"));

    // Invoices of a month that has some; the electronic form into a chosen folder.
    form->Faktury->click();
    ui::TDocumentListPage* fak = windows->invoices();
    QTRY_VERIFY_WITH_TIMEOUT(fak->loadCount() == 1, 20000);
    for (int back = 0; fak->model().rowCount() == 0 && back < 3; ++back) {
      if (fak->MonthBox->currentIndex() == 0) {
        fak->MonthBox->setCurrentIndex(11);
        fak->YearBox->setCurrentIndex(fak->YearBox->currentIndex() + 1);
      } else {
        fak->MonthBox->setCurrentIndex(fak->MonthBox->currentIndex() - 1);
      }
      fak->GetButton->click();
    }
    QVERIFY(fak->model().rowCount() > 0);
    QVERIFY(fak->ElfvButton->isEnabled());
    QTest::qWait(600);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("documents_invoices"));

    const QString elfvFolder = QString::fromStdString(folder.File("faktury"));
    QDir().mkpath(elfvFolder);
    bool downloaded = false;
    for (int row = 0; row < fak->model().rowCount() && !downloaded; ++row) {
      fak->Grid->selectRow(row);
      WhenShown<QFileDialog> chooser([&](QFileDialog* dialog) {
        dialog->selectFile(elfvFolder);  // the folder's parent shown, the folder typed
        QMetaObject::invokeMethod(dialog, "accept");
      });
      MessageBoxAnswers answers;
      fak->ElfvButton->click();
      QVERIFY(chooser.done());
      QTRY_VERIFY_WITH_TIMEOUT(!answers.boxes.isEmpty(), 20000);
      downloaded = answers.boxes.front().text == QStringLiteral("Dokumenty elektroniczne pobrano.");
      if (!downloaded) QCOMPARE(answers.boxes.front().text, QStringLiteral("Brak postaci elektronicznej."));
    }
    QVERIFY(downloaded);
    const auto& invoice = fak->model().rows()[static_cast<std::size_t>(fak->Grid->currentIndex().row())];
    const QString pdf = elfvFolder + QStringLiteral("/") +
                        QString::fromStdString(zunar::documents::ElfvNames(invoice.NUMER, invoice.MG, invoice.DATA).fileName);
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));
    QVERIFY(QString::fromLatin1(folder.Read("zunar2.cfg")).contains(QStringLiteral("elfvpath")));

    // The password changed meanwhile: the server refuses (401), the user reads so, and the file
    // saved a moment ago stays as it was.
    QFile saved(pdf);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    const std::string password = form->connection.settings.dbfd_pp;
    form->connection.settings.dbfd_pp = "ZMIENIONE";
    {
      WhenShown<QFileDialog> chooser([&](QFileDialog* dialog) {
        dialog->selectFile(elfvFolder);
        QMetaObject::invokeMethod(dialog, "accept");
      });
      MessageBoxAnswers answers;
      fak->ElfvButton->click();
      QVERIFY(chooser.done());
      QTRY_VERIFY_WITH_TIMEOUT(!answers.boxes.isEmpty(), 20000);
      QCOMPARE(answers.boxes.front().text, QString::fromStdString(zunar::documents::ElfvResultMessage(
                                               zunar::documents::ElfvResult::Refused)));
    }
    form->connection.settings.dbfd_pp = password;
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    saved.close();

    // An address that leads to a page of the server instead of its order service: the answer is
    // 200 with an HTML page, which is no invoice. The user reads so; the file stays as it was.
    const std::string address = form->connection.settings.dbfd_addr;
    form->connection.settings.dbfd_addr = address + "/start/?";
    {
      WhenShown<QFileDialog> chooser([&](QFileDialog* dialog) {
        dialog->selectFile(elfvFolder);
        QMetaObject::invokeMethod(dialog, "accept");
      });
      MessageBoxAnswers answers;
      fak->ElfvButton->click();
      QVERIFY(chooser.done());
      QTRY_VERIFY_WITH_TIMEOUT(!answers.boxes.isEmpty(), 20000);
      QCOMPARE(answers.boxes.front().text, QString::fromStdString(zunar::documents::ElfvResultMessage(
                                               zunar::documents::ElfvResult::NotPdf)));
    }
    form->connection.settings.dbfd_addr = address;
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    saved.close();
    QCOMPARE(QDir(elfvFolder).entryList(QDir::Files).size(), qsizetype(1));

    // Settlements and the balance per currency.
    form->Rozrachunki->click();
    ui::TSettlementsPage* roz = windows->settlements();
    QTRY_VERIFY_WITH_TIMEOUT(roz->loadCount() == 1, 20000);
    QVERIFY(roz->SettlementsViewer->pageText().contains(QStringLiteral("POZOSTAŁO DO ZAPŁATY")));
    QVERIFY(roz->BalanceViewer->pageText().contains(QStringLiteral("PLN")));
    QVERIFY(roz->BalanceViewer->pageText().contains(QStringLiteral("EUR")));
    QTest::qWait(800);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("documents_settlements"));

    // A complaint about a product of the invoice: the offer is positioned on it by typing its
    // symbol, then "Reklamacja" of the information panel.
    std::vector<zunar::documents::TPositionRow> bought;
    WhenShown<ui::TForm9> fakWindow([&](ui::TForm9* window) {
      bought = window->model().rows();
      QVERIFY(window->titleBar()->closeButton()->isVisible());
      QTest::mouseClick(window->titleBar()->closeButton(), Qt::LeftButton);  // the close icon of the tab bar
    });
    fak->PositionsButton->click();
    QVERIFY(fakWindow.done());
    QVERIFY(!bought.empty());
    form->KatalogTowarow->click();
    ui::TCataloguePage* catalogue = form->catalogueSession()->cataloguePage();
    bool positioned = false;
    for (const auto& position : bought) {
      catalogue->resetView();
      QTest::keyClicks(catalogue->Search_Inline_Edit, QString::fromStdString(zunar::documents::SYMBOLUTF(position)));
      positioned = catalogue->currentRow() && catalogue->currentRow()->NUMER == position.UNITOW;
      if (positioned) break;
    }
    QVERIFY(positioned);
    QTRY_VERIFY_WITH_TIMEOUT(catalogue->InfoPanel->ComplaintButton->isEnabled(), 20000);

    // The wait window of the program, over the complaint while it is sent.
    zunar::app::TForm20 wait;
    zunar::app::Form20 = &wait;
    auto forgetWait = qScopeGuard([] { zunar::app::Form20 = nullptr; });
    const QString reason = QStringLiteral("Test GUI: bicie przy hamowaniu");
    MessageBoxAnswers sent;
    // A second "Wybierz" while the complaint is on its way: the window is disabled under the wait
    // window, and the click opens no second form (which would file the complaint twice).
    QPointer<ui::TForm28> documentsShown;
    bool secondClickDuringSend = false, windowDisabledDuringSend = false;
    int formsOpened = 0;
    std::unique_ptr<WhenShown<ui::TForm29>> secondForm;
    auto clickAgainWhenSending = [&] {
      new OnShow(&wait, [&] {
        // Queued: runs from the loop that waits for the answer.
        QTimer::singleShot(0, documentsShown.data(), [&] {
          if (!documentsShown) return;
          secondClickDuringSend = wait.isVisible();
          windowDisabledDuringSend = !documentsShown->isEnabled();
          secondForm = std::make_unique<WhenShown<ui::TForm29>>(
              [&](ui::TForm29* again) {
                ++formsOpened;
                again->reject();
              },
              3000);
          // The user's mouse on the disabled window: nothing may start.
          ClickElement(documentsShown->HtmlViewer, kFirstDocumentButton, 3000);
        });
      });
    };
    WhenShown<ui::TForm29> complaintForm([&](ui::TForm29* f) {
      ++formsOpened;
      QTest::qWait(300);
      f->cardata_model->setText(QStringLiteral("Škoda Octavia II 1.9 TDI"));
      f->cardata_vin->setText(QStringLiteral("TMBZZZ1Z123456789"));
      f->cardata_nrrej->setText(QStringLiteral("WPR 12345"));
      for (int page = 0; page < 5; ++page) {
        f->ShowPage(page);
        if (page == 3) {
          f->nrser->setText(QStringLiteral("SN-42"));
          f->opis->setPlainText(reason);
        }
        QTest::qWait(100);
        zunar::guitest::SaveScreenshot(f, QStringLiteral("documents_complaint_form_page%1").arg(page + 1));
      }
      clickAgainWhenSending();
      QTest::mouseClick(f->SendButton, Qt::LeftButton);
    });
    WhenShown<ui::TForm28> documentsWindow([&](ui::TForm28* window) {
      QTRY_VERIFY_WITH_TIMEOUT(window->HtmlViewer->pageText().contains(QStringLiteral("DO_SEL")), 10000);
      QTest::qWait(500);
      zunar::guitest::SaveScreenshot(window, QStringLiteral("documents_complaint_documents"));
      documentsShown = window;
      QVERIFY(ClickElement(window->HtmlViewer, kFirstDocumentButton));
    });
    catalogue->InfoPanel->ComplaintButton->click();
    QVERIFY(documentsWindow.done());
    QVERIFY(complaintForm.done());
    QTRY_VERIFY_WITH_TIMEOUT(!sent.boxes.isEmpty(), 20000);
    QCOMPARE(sent.boxes.front().text, QStringLiteral("Reklamacje dodano."));
    QVERIFY(secondClickDuringSend);
    QVERIFY(windowDisabledDuringSend);
    QTest::qWait(500);
    QCOMPARE(formsOpened, 1);
    QCOMPARE(sent.boxes.size(), qsizetype(1));
    QVERIFY(!documentsShown || !documentsShown->isVisible());

    // Listed under "Zgłoszone", printed.
    form->Reklamacje->click();
    ui::TComplaintsPage* rekl = windows->complaints();
    QTRY_VERIFY_WITH_TIMEOUT(rekl->loadCount() == 1, 20000);
    const QString list = rekl->HtmlViewer3->pageText();
    const QString print = ActionOf(list, QStringLiteral("DO_PRINT"), QStringLiteral("Test GUI"));
    QVERIFY2(!print.isEmpty(), qPrintable(list));
    QCOMPARE(list.count(reason), qsizetype(1));  // filed once
    QTest::qWait(800);
    zunar::guitest::SaveScreenshot(form, QStringLiteral("documents_complaints"));

    const QString complaintPdf = artifacts + QStringLiteral("documents_complaint.pdf");
    QFile::remove(complaintPdf);
    WhenShown<QPrintPreviewDialog> complaintPreview(
        [&](QPrintPreviewDialog* preview) { CapturePreview(preview, QStringLiteral("documents_complaint_preview"), complaintPdf); });
    QVERIFY(ClickAction(rekl->HtmlViewer3, QStringLiteral("DO_PRINT"), QStringLiteral("Test GUI")));
    QTRY_VERIFY_WITH_TIMEOUT(complaintPreview.done(), 20000);
    const QString doc = PdfText(complaintPdf);
    QVERIFY2(doc.contains(QStringLiteral("Dokument reklamacji")), qPrintable(doc));
    QVERIFY2(doc.contains(reason), qPrintable(doc));
    QVERIFY2(doc.contains(QStringLiteral("Nr seryjny : SN-42")), qPrintable(doc));
    QVERIFY2(doc.contains(QStringLiteral("Škoda Octavia II 1.9 TDI")), qPrintable(doc));
    QVERIFY2(doc.contains(QString::fromStdString(rekl->reklamacjainfo.value("numer", std::string()))), qPrintable(doc));
  }
};

ZUNAR_GUI_TEST_MAIN(DocumentsFlowTest)
#include "documents_flow_test.moc"
