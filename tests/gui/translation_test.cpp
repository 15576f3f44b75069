// The message catalogue: the language chosen by "langID" replaces the Polish source texts in the
// windows and in the core's texts; Polish brings the source texts back.
#include "core/app/config.h"
#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/startup.h"
#include "gui_test_main.h"
#include "platform/qt/qt_translator.h"
#include "platform/translate.h"
#include "ui/app/message_box.h"
#include <QPushButton>

#include <QTemporaryDir>

using namespace zunar;

class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    platform::InstallQtTranslationHook();
    platform::FollowCultureChanges();
  }

  void cleanup() { app::SetCurrentCulture(0); }

  void everyCatalogueIsCompiledIn() {
    for (const app::Culture& c : app::Cultures()) {
      if (c.name.rfind("pl", 0) == 0) continue;
      app::SetCurrentCulture(c.lcid);
      QVERIFY2(platform::InstallCatalogueForCurrentCulture(), c.name.c_str());
    }
  }

  void languageFromTheConfiguration_data() {
    QTest::addColumn<int>("langId");
    QTest::addColumn<QString>("information");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("restart");
    QTest::newRow("Polish (no langID)") << 0 << " Informacja " << "Tak" << "Restart programu.";
    QTest::newRow("English") << 1033 << " Information " << "Yes" << "Restarting the program.";
    QTest::newRow("Czech") << 1029 << " Informace " << "Ano" << "Restart programu.";
  }

  void languageFromTheConfiguration() {
    QFETCH(int, langId);
    QTemporaryDir dir;
    app::TConfig config(dir.filePath(QStringLiteral("zunar2.cfg")).toStdString());
    if (langId != 0) config.PutInt(app::kCfgLangId, langId);
    app::ApplyConfiguredLanguage(config);

    QFETCH(QString, information);
    QFETCH(QString, yes);
    QFETCH(QString, restart);
    app::TForm5 box;
    QCOMPARE(app::TForm5::InformationCaption(), information);
    QCOMPARE(box.Button3->text(), yes);
    QCOMPARE(QString::fromStdString(platform::translate("TDane", "Restart programu.")), restart);
    app::TDane dane(dir.path().toStdString() + "/");
    QCOMPARE(QString::fromStdString(dane.kom_restart), restart);
  }
};

ZUNAR_GUI_TEST_MAIN(TranslationTest)
#include "translation_test.moc"
