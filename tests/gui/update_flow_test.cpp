// The updates end to end against zunar-server: the first start without catalogue files downloads
// them and the restart shows them; a catalogue published later arrives through "Aktualizacja
// danych" and the restart installs it, while a broken one keeps the old catalogue and says so once;
// a program published later replaces the running one through the updater copy, which leaves no
// process of the old program behind, and the new program finds itself current. With real
// processes: a hostile update.zip changes nothing and the old program starts again; a program that
// cannot be downloaded still starts; a client with the update key refuses an unsigned or forged
// program and starts as it is; an update that does not make the program current is not repeated.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QHostAddress>
#include <QProgressBar>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTableView>

#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <csignal>
#include <filesystem>
#include <cstring>
#include <map>

#include "client_run.h"
#include "core/app/start_mode.h"
#include "core/catalogue/sqlite_db.h"
#include "core/update/file_md5.h"
#include "gui_test_main.h"
#include "platform/qt/qt_main_thread.h"
#include "ui/catalogue/catalogue_page.h"
#include "ui/documents/basket_page.h"
#include "ui/app/catalogue_session.h"
#include "ui/app/navigation_column.h"
#include "ui/app/wait_window.h"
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
      if (zunar::testing::RunServerCommand("init '" + world + "' --demo --products 200 --seed 11", &out) != 0)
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

  static QByteArray RunLog(const ClientFolder& folder) { return ReadFile(QString::fromStdString(folder.File("run.log"))); }

  // The processes whose environment carries `marker` (every process a test started, and theirs).
  static std::map<int, int> MarkedProcesses(const QByteArray& marker) {
    std::map<int, int> parentOf;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs)) {
      bool number = false;
      const int pid = entry.toInt(&number);
      if (!number) continue;
      const QByteArray environ = ReadFile(QStringLiteral("/proc/%1/environ").arg(pid));
      if (!environ.split('\0').contains(marker)) continue;
      const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
      const QList<QByteArray> rest = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
      if (rest.size() < 2 || rest[0] == "Z") continue;  // a zombie is gone already
      parentOf[pid] = rest[1].toInt();
    }
    return parentOf;
  }

  // Marked processes that are neither `keep` nor started by it (directly or further down).
  static QList<int> OtherProcesses(const QByteArray& marker, int keep) {
    const std::map<int, int> parentOf = MarkedProcesses(marker);
    QList<int> others;
    for (const auto& [pid, ppid] : parentOf) {
      int p = pid;
      while (p != keep && parentOf.count(p)) p = parentOf.at(p);
      if (p != keep) others.append(pid);
    }
    return others;
  }

  // The program as a user's desktop starts it, in its folder, with `marker` in its environment.
  static void StartProgram(QProcess& process, const ClientFolder& folder, const QString& program,
                           const QByteArray& marker = {}) {
    // The programs keep the password in the configuration here: no session keyring to ask.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    if (!marker.isEmpty()) {
      const int eq = marker.indexOf('=');
      env.insert(QString::fromLatin1(marker.left(eq)), QString::fromLatin1(marker.mid(eq + 1)));
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(folder.Path()));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, {});
  }

  // Waits until a program started in `folder` has opened its catalogue; its process id, or 0.
  static int WaitForNormalStart(const ClientFolder& folder) {
    int pid = 0;
    (void)QTest::qWaitFor(
        [&] {
          if (!RunLog(folder).contains("OpenDBF:Stop")) return false;
          pid = QString::fromLatin1(ReadFile(QString::fromStdString(folder.File("zunar.pid")))).trimmed().toInt();
          return pid > 0;
        },
        120000);
    return pid;
  }

  // The process runs (an ended one that its parent has not collected yet does not).
  static bool Running(int pid) {
    const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(pid));
    return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
  }

  // Asks the program to end, as the updater does, and waits until it has.
  static bool StopProgram(const ClientFolder& folder, int pid) {
    if (pid <= 0) return true;
    ::kill(pid, SIGTERM);
    return QTest::qWaitFor([&] { return !folder.Exists("zunar.pid") && !Running(pid); }, 60000);
  }

  static std::string WorldSetting(const std::string& key) {
    zunar::catalogue::SqliteDatabase db(World() + "/world.db3", zunar::catalogue::SqliteDatabase::Mode::kReadOnly);
    return db.QueryText("SELECT value FROM settings WHERE key = '" + key + "'").value_or("");
  }
  static void PutWorldSetting(const std::string& key, const std::string& value) {
    zunar::catalogue::SqliteDatabase db(World() + "/world.db3", zunar::catalogue::SqliteDatabase::Mode::kReadWrite);
    db.Exec("INSERT OR REPLACE INTO settings(key, value) VALUES('" + key + "', '" + value + "')");
  }
  static void SetWorldSetting(const std::string& key, const std::string& value) {
    zunar::catalogue::SqliteDatabase db(World() + "/world.db3", zunar::catalogue::SqliteDatabase::Mode::kReadWrite);
    db.Exec("UPDATE settings SET value = '" + value + "' WHERE key = '" + key + "'");
  }

  // An update.zip with a stand-in program "zunar2" and one more entry made by `add`.
  static QByteArray Archive(const std::function<void(zip_t*)>& add) {
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("update.zip")).toStdString();
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) return {};
    static const char kProgram[] = "#!/bin/sh\necho not the program\n";
    zip_source_t* source = zip_source_buffer(zip, kProgram, sizeof kProgram - 1, 0);
    const zip_int64_t index = zip_file_add(zip, "zunar2", source, ZIP_FL_ENC_UTF_8);
    zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    if (add) add(zip);
    if (zip_close(zip) != 0) return {};
    return ReadFile(QString::fromStdString(path));
  }
  static void AddEntry(zip_t* zip, const std::string& name, const char* text, std::uint32_t unixMode = 0) {
    zip_source_t* source = zip_source_buffer(zip, text, std::strlen(text), 0);
    const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (unixMode != 0 && index >= 0)
      zip_file_set_external_attributes(zip, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX, unixMode << 16);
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

  void aBrokenCatalogueKeepsTheOldOneAndSaysSoOnce() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    const QByteArray offerBefore = folder.Read("db/noferta.dbf");
    std::string out;
    QCOMPARE(zunar::testing::RunServerCommand("publish-catalogue '" + World() + "' --products 240 --seed 13", &out), 0);
    int before = 0;
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      before = OfferRows(run);
      run.form->AktualizacjaDanych->trigger();
      QVERIFY(folder.Exists("download/done.txt"));
    }
    // The table arrived whole but broke on the disk before the installation.
    const std::string broken = folder.File("download/nsoryg.dbf");
    std::filesystem::resize_file(broken, std::filesystem::file_size(broken) / 2);

    std::optional<zunar::platform::SingleInstanceLock> lock;
    {
      MessageBoxAnswers answers;
      QVERIFY(Restart(folder, lock));
      QCOMPARE(answers.boxes.size(), 1);
      QVERIFY2(answers.boxes[0].text.startsWith(QStringLiteral("Instalacja danych nie powiodła się: ")),
               qPrintable(answers.boxes[0].text));
      QVERIFY(answers.boxes[0].text.contains(QStringLiteral("nsoryg.dbf")));
    }
    QVERIFY(RunLog(folder).contains("Instalacja danych nie powiod"));
    QCOMPARE(folder.Read("db/noferta.dbf"), offerBefore);
    QVERIFY(folder.Exists("download/done.txt"));
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      QVERIFY(!zunar::app::Dane->errorOPEN);
      QCOMPARE(OfferRows(run), before);
    }
    zunar::app::NormalShutdown(lock);

    // The next start tries again without telling the user the same thing twice.
    {
      MessageBoxAnswers answers;
      QVERIFY(Restart(folder, lock));
      QCOMPARE(answers.boxes.size(), 0);
    }
    // "Aktualizacja danych" now replaces the failed download, and the restart installs it.
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      MessageBoxAnswers answers;
      run.form->AktualizacjaDanych->trigger();
      QCOMPARE(answers.boxes.size(), 0);
      QCOMPARE(run.form->AktualizacjaDanych->text(), QStringLiteral("[ Aktualizacja danych :  gotowe do podmiany ]"));
    }
    zunar::app::NormalShutdown(lock);
    QVERIFY(Restart(folder, lock));
    {
      ClientRun run(folder);
      QVERIFY(run.ShowAndOpen());
      QCOMPARE(OfferRows(run), 240);
    }
    zunar::app::NormalShutdown(lock);
  }

  // A server that takes the connection and never answers: the window lives on while the manifest
  // is awaited, behind the wait window, and the download ends with the error status.
  void aHungServerDoesNotFreezeTheWindowWhileTheManifestIsAwaited() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QList<QTcpSocket*> held;
    connect(&silent, &QTcpServer::newConnection, &silent, [&] { held.append(silent.nextPendingConnection()); });
    run.form->connection.settings.dbfd_addr = "127.0.0.1:" + std::to_string(silent.serverPort());
    run.form->connection.settings.dbfd_tout = 4000;
    zunar::app::TForm20 wait;
    zunar::app::Form20 = &wait;
    auto forget = qScopeGuard([] { zunar::app::Form20 = nullptr; });
    int ticks = 0;
    bool waitShown = false;
    QTimer clock;
    connect(&clock, &QTimer::timeout, &clock, [&] {
      ++ticks;
      waitShown = waitShown || wait.isVisible();
    });
    clock.start(100);
    run.form->AktualizacjaDanych->trigger();
    clock.stop();
    QVERIFY(!held.isEmpty());  // the request did reach the silent server
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY(waitShown);
    QVERIFY(!wait.isVisible());
    QCOMPARE(run.form->AktualizacjaDanych->text(), QStringLiteral("[ Aktualizacja danych :  błąd aktualizacji ]"));
    QVERIFY(!folder.Exists("download/done.txt"));
  }

  // Run before any program is published: the restarted old program must find itself current.
  void aHostileArchiveChangesNothingAndTheOldProgramStartsAgain_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("absolute path") << QStringLiteral("absolute");
    QTest::newRow("dot-dot") << QStringLiteral("dots");
    QTest::newRow("symbolic link") << QStringLiteral("link");
    QTest::newRow("wrong CRC") << QStringLiteral("crc");
    QTest::newRow("the configuration") << QStringLiteral("config");
    QTest::newRow("the catalogue") << QStringLiteral("catalogue");
  }
  void aHostileArchiveChangesNothingAndTheOldProgramStartsAgain() {
    QFETCH(QString, kind);
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    const std::string name = "zunar-hostile-" + std::to_string(::getpid()) + "-" + kind.toStdString();
    const QString outside = QDir(QString::fromStdString(folder.File(".."))).absoluteFilePath(QString::fromStdString(name));
    const QString link = QString::fromStdString(folder.File("img/" + name));
    QByteArray zip;
    if (kind == QLatin1String("absolute")) {
      zip = Archive([&](zip_t* z) { AddEntry(z, outside.toStdString(), "outside\n"); });
    } else if (kind == QLatin1String("dots")) {
      zip = Archive([&](zip_t* z) { AddEntry(z, "img/../../" + name, "outside\n"); });
    } else if (kind == QLatin1String("link")) {
      zip = Archive([&](zip_t* z) { AddEntry(z, "img/" + name, "/etc/passwd", S_IFLNK | 0777); });
    } else if (kind == QLatin1String("config")) {
      zip = Archive([&](zip_t* z) { AddEntry(z, "zunar2.cfg", "{\"dbfd_adr\":\"planted.example\"}"); });
    } else if (kind == QLatin1String("catalogue")) {
      zip = Archive([&](zip_t* z) { AddEntry(z, "db/noferta.dbf", "planted"); });
    } else {
      zip = Archive(nullptr);
      const int at = zip.indexOf("not the program");
      QVERIFY(at > 0);
      zip[at] = 'N';  // the stored entry no longer matches its CRC
    }
    QVERIFY(!zip.isEmpty());
    folder.Write("update.zip", zip);
    const QString program = QString::fromStdString(folder.File(zunar::app::NormalExecutableName()));
    const QString updater = QString::fromStdString(folder.File(zunar::app::UpdaterExecutableName()));
    const std::string programMd5 = zunar::update::FileMd5Hex(program.toStdString());
    const std::string catalogueMd5 = zunar::update::FileMd5Hex(folder.File("db/noferta.dbf"));
    QVERIFY(QFile::copy(program, updater));

    QProcess process;
    StartProgram(process, folder, updater);
    QVERIFY2(process.waitForFinished(120000), process.readAll().constData());
    QCOMPARE(process.exitCode(), 1);
    const int pid = WaitForNormalStart(folder);
    auto stop = qScopeGuard([&] { StopProgram(folder, pid); });
    QVERIFY2(pid > 0, RunLog(folder).constData());
    QCOMPARE(zunar::update::FileMd5Hex(program.toStdString()), programMd5);
    QVERIFY(!QFileInfo::exists(outside));
    QVERIFY(!QFileInfo(link).isSymLink() && !QFileInfo::exists(link));
    QVERIFY(!folder.Exists("zunar2.unpacking"));
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(RunLog(folder).contains("Wersja aktualna :"));
    QVERIFY(!folder.Read("zunar2.cfg").contains("planted"));
    QCOMPARE(zunar::update::FileMd5Hex(folder.File("db/noferta.dbf")), catalogueMd5);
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
    // A version the program does not carry is refused: the clients would download it for ever.
    const std::string md5Before = WorldSetting("update_md5");
    QVERIFY(zunar::testing::RunServerCommand("publish-program '" + World() + "' '" + next.toStdString() +
                                             "' --version 9.9.9.9", &out) != 0);
    QVERIFY2(out.find("carries version " + nextVersion) != std::string::npos, out.c_str());
    QCOMPARE(WorldSetting("update_md5"), md5Before);
    QCOMPARE(zunar::testing::RunServerCommand("publish-program '" + World() + "' '" + next.toStdString() +
                                                  "' --version " + nextVersion, &out), 0);
    QCOMPARE(WorldSetting("program_version"), nextVersion);

    QProcess client;
    const QByteArray marker = "ZUNAR_UPDATE_TEST_RUN=" + QByteArray::number(::getpid()) + "-handoff";
    StartProgram(client, folder, program, marker);
    // The old program downloads, hands over and ends with code 1.
    QVERIFY2(client.waitForFinished(60000), qPrintable(client.readAll()));
    QCOMPARE(client.exitCode(), 1);
    QVERIFY(folder.Exists("update.zip"));

    // The updater waits for the program's end, unpacks and starts the new program, which finds
    // itself current and opens its main window.
    const QByteArray current = QByteArray("Wersja aktualna :") + QByteArray::fromStdString(nextVersion);
    const bool started = QTest::qWaitFor(
        [&] {
          const QByteArray log = RunLog(folder);
          return log.contains(current) && log.contains("OpenDBF:Stop");
        },
        90000);
    const int pid = WaitForNormalStart(folder);
    auto stop = qScopeGuard([&] { StopProgram(folder, pid); });
    QVERIFY2(started, RunLog(folder).replace('\r', ' ').replace('\n', ' ').constData());
    QCOMPARE(QString::fromStdString(zunar::app::Sto_GetFmtFileVersion(program.toStdString())),
             QString::fromStdString(nextVersion));
    QVERIFY(pid > 0 && Running(pid));
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(!RunLog(folder).contains("Nowa wersja"));
    // Nothing of the old program is left: not the program, not the updater, not a helper process
    // of its browser engine. Everything that still runs belongs to the new program.
    QList<int> others;
    const bool alone = QTest::qWaitFor([&] { return (others = OtherProcesses(marker, pid)).isEmpty(); }, 60000);
    QString list;
    for (int other : others)
      list += QString::fromLatin1(ReadFile(QStringLiteral("/proc/%1/cmdline").arg(other)).replace('\0', ' ')) + "; ";
    QVERIFY2(alone, qPrintable(list));
    QVERIFY(!MarkedProcesses(marker).empty());  // the new program itself carries the marker
  }

  // The server announces a newer program, but its archive cannot be had.
  void aProgramThatCannotBeDownloadedStillStarts() {
    const QString archive = QString::fromStdString(World() + "/update/update.zip");
    QVERIFY(QFile::rename(archive, archive + ".away"));
    auto restore = qScopeGuard([&] { QFile::rename(archive + ".away", archive); });
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    QProcess client;
    StartProgram(client, folder, QString::fromStdString(folder.File(zunar::app::NormalExecutableName())));
    const int pid = WaitForNormalStart(folder);
    auto stop = qScopeGuard([&] { StopProgram(folder, pid); });
    QVERIFY2(pid > 0, RunLog(folder).constData());
    QCOMPARE(static_cast<qint64>(pid), client.processId());
    QVERIFY(RunLog(folder).contains("Nowa wersja :" + QByteArray::fromStdString(WorldSetting("program_version"))));
    QVERIFY(!folder.Exists("update.zip"));
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(!folder.Exists("update.refused"));
    stop.dismiss();
    QVERIFY(StopProgram(folder, pid));
    // StopProgram's wait runs the event loop: QProcess may have seen the end already, and then
    // waitForFinished says false.
    QVERIFY(client.state() == QProcess::NotRunning || client.waitForFinished(30000));
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QCOMPARE(client.exitCode(), 0);
  }

  // A client installed with the wholesaler's update key takes no program without a good signature:
  // it says so, starts as it is, and does not download the same announcement again.
  void aClientWithTheUpdateKeyRefusesAnUnsignedOrForgedProgram_data() {
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unsigned") << QString() << QStringLiteral("brak podpisu");
    QTest::newRow("forged") << QString(86, QLatin1Char('A')) + QStringLiteral("==") << QStringLiteral("niepoprawny podpis");
  }
  void aClientWithTheUpdateKeyRefusesAnUnsignedOrForgedProgram() {
    QFETCH(QString, signature);
    QFETCH(QString, reason);
    PutWorldSetting("update_sig", signature.toStdString());
    auto restore = qScopeGuard([] { PutWorldSetting("update_sig", ""); });
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    // The key of another wholesaler's world: this world's program is not signed with it.
    QTemporaryDir keys;
    const QString keyWorld = QDir(keys.path()).filePath(QStringLiteral("world"));
    QVERIFY(QDir().mkpath(keyWorld));
    QFile(QDir(keyWorld).filePath(QStringLiteral("world.db3"))).open(QIODevice::WriteOnly);
    std::string out;
    QCOMPARE(zunar::testing::RunServerCommand("keygen '" + keyWorld.toStdString() + "' '" +
                                                  QDir(keys.path()).filePath(QStringLiteral("key")).toStdString() + "'",
                                              &out),
             0);
    QVERIFY(QFile::copy(QDir(keyWorld).filePath(QStringLiteral("update-key.pem")),
                        QString::fromStdString(folder.File("zunar-update-key.pem"))));
    const QString program = QString::fromStdString(folder.File(zunar::app::NormalExecutableName()));
    const std::string programMd5 = zunar::update::FileMd5Hex(program.toStdString());

    QProcess client;
    StartProgram(client, folder, program);
    const int pid = WaitForNormalStart(folder);
    auto stop = qScopeGuard([&] { StopProgram(folder, pid); });
    QVERIFY2(pid > 0, RunLog(folder).constData());
    QCOMPARE(static_cast<qint64>(pid), client.processId());  // no hand-off: the same process runs on
    const QByteArray log = RunLog(folder);
    const QByteArray announced = QByteArray::fromStdString(WorldSetting("program_version"));
    QVERIFY2(log.contains("Nowa wersja :" + announced), log.constData());
    QVERIFY2(log.contains("Aktualizacja do wersji " + announced + " odrzucona: " + reason.toUtf8()), log.constData());
    QCOMPARE(zunar::update::FileMd5Hex(program.toStdString()), programMd5);
    QVERIFY(!folder.Exists("update.zip"));
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(folder.Exists("update.refused"));
    stop.dismiss();
    QVERIFY(StopProgram(folder, pid));

    // The next start does not download the refused announcement again. (Its own log: the start is
    // recognised by the log, which the earlier run's would otherwise satisfy.)
    QVERIFY(QFile::remove(QString::fromStdString(folder.File("run.log"))));
    QProcess again;
    StartProgram(again, folder, program);
    const int next = WaitForNormalStart(folder);
    auto stopNext = qScopeGuard([&] { StopProgram(folder, next); });
    QVERIFY2(next > 0, RunLog(folder).constData());
    QCOMPARE(static_cast<qint64>(next), again.processId());
    QVERIFY2(!RunLog(folder).contains("Nowa wersja"), RunLog(folder).constData());
    QVERIFY(!RunLog(folder).contains("odrzucona"));
  }

  // The announced version is not the one the archive holds (as a server that checks nothing would
  // allow): one update, then the program starts as it is instead of updating again and again.
  void anUpdateThatLeavesTheProgramOlderIsNotRepeated() {
    const std::string published = WorldSetting("program_version");
    SetWorldSetting("program_version", "9.9.9.9");
    auto restore = qScopeGuard([&] { SetWorldSetting("program_version", published); });
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    const QString program = QString::fromStdString(folder.File(zunar::app::NormalExecutableName()));
    QProcess client;
    StartProgram(client, folder, program);
    QVERIFY2(client.waitForFinished(60000), qPrintable(client.readAll()));
    QCOMPARE(client.exitCode(), 1);

    const int pid = WaitForNormalStart(folder);
    auto stop = qScopeGuard([&] { StopProgram(folder, pid); });
    QVERIFY2(pid > 0, RunLog(folder).constData());
    QCOMPARE(zunar::app::Sto_GetFmtFileVersion(program.toStdString()), published);
    const QByteArray line = "Aktualizacja do wersji 9.9.9.9 bez zmiany programu, wersja :" + QByteArray::fromStdString(published);
    QCOMPARE(RunLog(folder).count(line), 1);
    QVERIFY(!RunLog(folder).contains("Nowa wersja"));
    // Still the same program a while later: no second download, no second hand-off.
    QTest::qWait(5000);
    QVERIFY(Running(pid));
    QCOMPARE(QString::fromLatin1(ReadFile(QString::fromStdString(folder.File("zunar.pid")))).trimmed().toInt(), pid);
    QVERIFY(!folder.Exists(zunar::app::UpdaterExecutableName()));
    QVERIFY(!RunLog(folder).contains("Nowa wersja"));
  }
};

ZUNAR_GUI_TEST_MAIN(UpdateFlowTest)
#include "update_flow_test.moc"
