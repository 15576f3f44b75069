// The updates end to end against zunar-server: the first start without catalogue files downloads
// them and the restart shows them; a catalogue published later arrives through "Aktualizacja
// danych" and the restart installs it; a program published later replaces the running one through
// the updater copy, and the new program finds itself current and opens its main window.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QTableView>

#include <csignal>

#include "client_run.h"
#include "core/app/start_mode.h"
#include "gui_test_main.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/update/client_updates.h"
#include "ui/update/updater_window.h"

using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;

class UpdateFlowTest : public QObject {
  Q_OBJECT

  // A world of its own: the tests publish into it.
  static const std::string& World() {
    static QTemporaryDir folder;
    static std::string world;
    if (world.empty()) {
      world = QDir(folder.path()).filePath(QStringLiteral("world")).toStdString();
      std::string out;
      if (zunar::testing::RunServerCommand("init '" + world + "' --products 200 --seed 11", &out) != 0)
        qFatal("zunar-server init failed: %s", out.c_str());
    }
    return world;
  }
  static zunar::testing::ServerProcess& Server() {
    static zunar::testing::ServerProcess server(World());
    return server;
  }

  static QString BinDir() {
    const QString dir = qEnvironmentVariable("ZUNAR_BIN_DIR");
    return dir.isEmpty() ? QStringLiteral(ZUNAR_BIN_DIR) : dir;
  }

  static int OfferRows(ClientRun& run) {
    if (!run.form->catalogueSession()) return -1;
    return run.form->catalogueSession()->cataloguePage()->KATALOG_OFERTA_GRID->model()->rowCount();
  }

  // The restart: start-up's steps before any window (a waiting update is installed there).
  static bool Restart(const ClientFolder& folder, std::optional<zunar::platform::SingleInstanceLock>& lock) {
    lock = zunar::app::NormalStartPrologue(folder.Paths());
    return lock.has_value();
  }

  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    zunar::platform::QtMainThread::Install();
    zunar::update::InstallClientUpdates();
    zunar::guitest::ApplyClientTheme();
    Server();
  }

  void firstStartDownloadsTheCatalogueAndTheRestartShowsIt() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    QDir db(QString::fromStdString(folder.File("db")));
    QVERIFY(db.removeRecursively() && QDir().mkpath(db.path()));
    {
      ClientRun run(folder);
      run.form->firstDownloadPauseMs = 300;
      QString title, text;
      int progress = -1;
      WhenShown<zunar::update::TForm13> updater([&](zunar::update::TForm13* window) {
        title = window->windowTitle();
        // What the window says at its end, once everything arrived.
        QObject::connect(window, &zunar::update::TForm13::closed, window, [&, window] {
          text = window->text();
          progress = window->ProgressBar->value() * 100 / std::max(1, window->ProgressBar->maximum());
          zunar::guitest::SaveScreenshot(window, QStringLiteral("update_first_download"));
        });
      });
      MessageBoxAnswers answers;
      QVERIFY(run.ShowAndOpen(120000));
      QVERIFY(updater.done());
      QCOMPARE(title, QStringLiteral("Zunar pobieranie danych"));
      QCOMPARE(text, QStringLiteral("Dane pobrano uruchom ponownie program."));
      QCOMPARE(progress, 100);
      QCOMPARE(run.closed->count(), 1);
      QVERIFY(folder.Exists("download/done.txt"));
    }
    std::optional<zunar::platform::SingleInstanceLock> lock;
    QVERIFY(Restart(folder, lock));
    QVERIFY(!folder.Exists("download/done.txt"));
    QVERIFY(folder.Exists("db/noferta.dbf") && folder.Exists("db/noferta.mdx"));
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      QVERIFY(!zunar::app::Dane->errorOPEN);
      QCOMPARE(OfferRows(run), 200);
      run.form->KatalogTowarow->click();
      QTest::qWait(300);
      zunar::guitest::SaveScreenshot(run.form, QStringLiteral("update_first_download_restarted"));
    }
    zunar::app::NormalShutdown(lock);
  }

  void aPublishedCatalogueArrivesThroughTheMenuAndTheRestartInstallsIt() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    int before = 0;
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      before = OfferRows(run);
      QVERIFY(before > 0);
      std::string out;
      QCOMPARE(zunar::testing::RunServerCommand("publish-catalogue '" + World() + "' --products 260 --seed 12", &out), 0);
      run.form->AktualizacjaDanych->trigger();
      QCOMPARE(run.form->AktualizacjaDanych->text(), QStringLiteral("[ Aktualizacja danych :  gotowe do podmiany ]"));
      QVERIFY(run.form->windowTitle().endsWith(QStringLiteral("[ Aktualizacja danych :  gotowe do podmiany ]")));
      QVERIFY(run.form->AktualizacjaDanych->isEnabled());
      QVERIFY(folder.Exists("download/done.txt"));
      zunar::guitest::SaveScreenshot(run.form, QStringLiteral("update_catalogue_downloaded"));

      // Asked again: only the reminder to restart.
      MessageBoxAnswers answers;
      run.form->AktualizacjaDanych->trigger();
      QCOMPARE(answers.boxes.size(), 1);
      QCOMPARE(answers.boxes[0].text, QStringLiteral("Dane pobrane uruchom ponownie program."));
      // The installed catalogue is untouched until the restart.
      QCOMPARE(OfferRows(run), before);
    }
    std::optional<zunar::platform::SingleInstanceLock> lock;
    QVERIFY(Restart(folder, lock));
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      QCOMPARE(OfferRows(run), 260);
    }
    zunar::app::NormalShutdown(lock);
  }

  void aPublishedProgramReplacesTheRunningOneThroughTheUpdater() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    const QString next = QDir(BinDir()).filePath(QStringLiteral("zunar2-next"));
    const std::string nextVersion = zunar::app::Sto_GetFmtFileVersion(next.toStdString(), "%d.%d.%d.%d");
    const std::string ownVersion = zunar::app::Sto_GetFmtFileVersion("", "%d.%d.%d.%d");
    QVERIFY(!nextVersion.empty());
    QVERIFY(nextVersion != ownVersion);
    const QString program = QString::fromStdString(folder.File(zunar::app::NormalExecutableName()));
    QCOMPARE(QString::fromStdString(zunar::app::Sto_GetFmtFileVersion(program.toStdString())),
             QString::fromStdString(ownVersion));
    std::string out;
    QCOMPARE(zunar::testing::RunServerCommand("publish-program '" + World() + "' '" + next.toStdString() +
                                                  "' --version " + nextVersion, &out), 0);

    QProcess client;
    // The programs keep the password in the configuration here: no session keyring to ask.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(QString::fromStdString(folder.Path()));
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(program, {});
    // The old program downloads, hands over and ends with code 1.
    QVERIFY2(client.waitForFinished(60000), qPrintable(client.readAll()));
    QCOMPARE(client.exitCode(), 1);
    QVERIFY(folder.Exists("update.zip"));

    // The updater waits for the program's end, unpacks and starts the new program, which finds
    // itself current and opens its main window.
    const QString runLog = QString::fromStdString(folder.File("run.log"));
    const QByteArray current = QByteArray("Wersja aktualna :") + QByteArray::fromStdString(nextVersion);
    const bool started = QTest::qWaitFor(
        [&] {
          const QByteArray log = ReadFile(runLog);
          return log.contains(current) && log.contains("OpenDBF:Stop");
        },
        90000);
    const QString pidText = QString::fromLatin1(ReadFile(QString::fromStdString(folder.File("zunar.pid")))).trimmed();
    const int pid = pidText.toInt();
    auto stop = qScopeGuard([&] {
      if (pid > 0) ::kill(pid, SIGTERM);
      QTest::qWaitFor([&] { return !folder.Exists("zunar.pid"); }, 30000);
    });
    QVERIFY2(started, ReadFile(runLog).replace('\r', ' ').replace('\n', ' ').constData());
    QCOMPARE(QString::fromStdString(zunar::app::Sto_GetFmtFileVersion(program.toStdString())),
             QString::fromStdString(nextVersion));
    QVERIFY(pid > 0 && ::kill(pid, 0) == 0);
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(!ReadFile(runLog).contains("Nowa wersja"));
  }
};

ZUNAR_GUI_TEST_MAIN(UpdateFlowTest)
#include "update_flow_test.moc"
