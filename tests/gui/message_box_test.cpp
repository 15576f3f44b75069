// The message box: a report shows only "OK", a question "Tak" and "Nie", and the box is a report
// again after a question unless the caller asks once more.
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "gui_test_main.h"
#include "ui/app/message_box.h"
#include "ui/common/modal.h"
#include "ui/common/theme.h"

using zunar::app::TForm5;

class MessageBoxTest : public QObject {
  Q_OBJECT

  // Presses `button` once the box is showing.
  static void PressWhenShown(TForm5& box, QPushButton* TForm5::*button, bool* wasVisible = nullptr,
                             QStringList* shownButtons = nullptr) {
    QTimer::singleShot(0, &box, [&box, button, wasVisible, shownButtons] {
      if (wasVisible) *wasVisible = box.isVisible();
      if (shownButtons) {
        for (QPushButton* b : {box.Button1, box.Button3, box.Button2}) {
          if (b->isVisible()) *shownButtons << b->text();
        }
      }
      (box.*button)->click();
    });
  }

 private slots:
  void initTestCase() { zunar::ui::ApplyTheme(*qApp, QString(), false); }

  void reportShowsOnlyOk() {
    TForm5 box;
    zunar::app::Form5 = &box;
    QStringList shown;
    bool visible = false;
    PressWhenShown(box, &TForm5::Button1, &visible, &shown);
    zunar::app::ShowReport(QStringLiteral("Dane katalogu są aktualne."));
    QVERIFY(visible);
    QCOMPARE(shown, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.titleCaption(), QStringLiteral(" Informacja "));
    QCOMPARE(box.result(), int(zunar::ui::mrOk));
    zunar::app::Form5 = nullptr;
  }

  void questionThenReportAgain() {
    TForm5 box;
    zunar::app::Form5 = &box;
    QStringList shown;
    PressWhenShown(box, &TForm5::Button3, nullptr, &shown);
    QVERIFY(zunar::app::AskQuestion(QStringLiteral("Czy zakończyć pracę programu ?")));
    QCOMPARE(shown, (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie")}));
    QCOMPARE(box.titleCaption(), QStringLiteral(" Pytanie "));
    QVERIFY(!box.tak_nie);

    PressWhenShown(box, &TForm5::Button2);
    QVERIFY(!zunar::app::AskQuestion(QStringLiteral("Czy usunąć dokument ?")));

    // A caller that shows the box directly without setting tak_nie gets a report box.
    shown.clear();
    box.KOM_TEXT->setText(QStringLiteral("x"));
    PressWhenShown(box, &TForm5::Button1, nullptr, &shown);
    QCOMPARE(zunar::ui::FormShowModal(&box), int(zunar::ui::mrOk));
    QCOMPARE(shown, QStringList{QStringLiteral("OK")});
    zunar::app::Form5 = nullptr;
  }

  void screenshots() {
    TForm5 box;
    box.setTitleCaption(TForm5::InformationCaption());
    box.KOM_TEXT->setText(QStringLiteral("Dane katalogu są starsze niż 9 dzień/dni. \n\rZalecana aktualizacja danych."));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    zunar::guitest::SaveScreenshot(&box, QStringLiteral("message_box_report"));
    box.hide();
    box.setTitleCaption(TForm5::QuestionCaption());
    box.KOM_TEXT->setText(QStringLiteral("Czy zakończyć pracę programu ?"));
    box.tak_nie = true;
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    zunar::guitest::SaveScreenshot(&box, QStringLiteral("message_box_question"));
    box.done(zunar::ui::mrNo);
  }
};

ZUNAR_GUI_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
