// Start-up and shutdown of the real client executable, run as a process in a temporary folder:
// the updater copy without "update.zip", the single-instance lock, a stale pid file, the rotation of
// "run.log", the orderly end that removes the pid file, and a start from another folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <csignal>

#include "gui_test_main.h"

class StartupTest : public QObject {
  Q_OBJECT

  static QString BinDir() {
    const QString dir = qEnvironmentVariable("ZUNAR_BIN_DIR");
    return dir.isEmpty() ? QStringLiteral(ZUNAR_BIN_DIR) : dir;
  }

  // A program folder of its own: a copy of the client under `name`.
  static QString Install(const QTemporaryDir& dir, const QString& name) {
    const QString target = dir.filePath(name);
    if (!QFile::copy(QDir(BinDir()).filePath(QStringLiteral("zunar2")), target)) return {};
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
  }

  static void Start(QProcess& process, const QTemporaryDir& dir, const QString& exe,
                    const QStringList& args = {}) {
    process.setWorkingDirectory(dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(exe, args);
  }

  static QString PidFileText(const QTemporaryDir& dir) {
    QFile f(dir.filePath(QStringLiteral("zunar.pid")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
  }

  // Waits until the running instance has written its own id into the pid file.
  static bool WaitUntilRunning(const QTemporaryDir& dir, const QProcess& process) {
    const QString pid = QString::number(process.processId());
    return QTest::qWaitFor([&] { return PidFileText(dir) == pid; }, 30000);
  }

  // Ends the instance the orderly way and returns its exit code.
  static int Stop(QProcess& process) {
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(30000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
      qWarning() << "crashed:" << process.readAll();
      return -1;
    }
    return process.exitCode();
  }

 private slots:
  void updaterCopyWithoutArchiveEndsAtOnce() {
    QTemporaryDir dir;
    const QString exe = Install(dir, QStringLiteral("x0u0p"));
    QVERIFY(!exe.isEmpty());
    QProcess process;
    Start(process, dir, exe);
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    // Nothing of a normal start happened.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("zunar.pid"))));
    QVERIFY(!QDir(dir.filePath(QStringLiteral("db"))).exists());
  }

  void secondInstanceEndsSilentlyAndShutdownRemovesPidFile() {
    QTemporaryDir dir;
    const QString exe = Install(dir, QStringLiteral("zunar2"));
    QProcess first;
    Start(first, dir, exe);
    QVERIFY2(WaitUntilRunning(dir, first), qPrintable(first.readAll()));

    QProcess second;
    Start(second, dir, exe);
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 1);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(PidFileText(dir), QString::number(first.processId()));

    QCOMPARE(Stop(first), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("zunar.pid"))));
    QVERIFY(QDir(dir.filePath(QStringLiteral("db"))).exists());
    QVERIFY(QDir(dir.filePath(QStringLiteral("download"))).exists());
  }

  // Started from another folder (a shell's, a desktop's), the program works in its own: a
  // configuration, pid file or catalogue planted in the starting folder is never read or written.
  void startedFromAnotherFolderTheProgramWorksInItsOwn() {
    QTemporaryDir program, elsewhere;
    const QString exe = Install(program, QStringLiteral("zunar2"));
    QVERIFY(!exe.isEmpty());
    // The planted configuration names a server of the planter's: this listener.
    QTcpServer planter;
    QVERIFY(planter.listen(QHostAddress::LocalHost, 0));
    int connections = 0;
    connect(&planter, &QTcpServer::newConnection, &planter, [&] {
      while (QTcpSocket* socket = planter.nextPendingConnection()) {
        ++connections;
        socket->close();
      }
    });
    QFile planted(elsewhere.filePath(QStringLiteral("zunar2.cfg")));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write(QStringLiteral("{\"dbfd_adr\":\"127.0.0.1\",\"dbfd_port\":\"%1\",\"dbfd_cl\":\"100001\",\"dbfd_pp\":\"X\"}")
                      .arg(planter.serverPort())
                      .toLatin1());
    planted.close();

    QProcess process;
    Start(process, elsewhere, exe);  // working folder: the planter's
    QVERIFY2(WaitUntilRunning(program, process), qPrintable(process.readAll()));
    // The program's own folder has no configuration: it asks for the client data and calls no one.
    QTest::qWait(8000);
    QCOMPARE(connections, 0);
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("zunar2.cfg")});
    QVERIFY(QDir(program.filePath(QStringLiteral("db"))).exists());
    QVERIFY(QDir(program.filePath(QStringLiteral("download"))).exists());
    Stop(process);
    QVERIFY(!QFile::exists(program.filePath(QStringLiteral("zunar.pid"))));
  }

  void stalePidFileIsTakenOverAndLogsRotate() {
    QTemporaryDir dir;
    const QString exe = Install(dir, QStringLiteral("zunar2"));
    QDir(dir.path()).mkpath(QStringLiteral("download"));
    auto write = [&](const QString& name, const QByteArray& bytes) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    write(QStringLiteral("zunar.pid"), "999999\r\n");  // left by a crashed instance: no lock on it
    write(QStringLiteral("run.log"), "08:00:00|previous run\r\n");
    write(QStringLiteral("run.log.old"), "older run\r\n");
    write(QStringLiteral("x0u0p"), "leftover updater copy");
    write(QStringLiteral("download/stale.gz"), "x");

    QProcess process;
    Start(process, dir, exe);
    QVERIFY2(WaitUntilRunning(dir, process), qPrintable(process.readAll()));
    // The download folder is emptied after the logs have rotated.
    QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(dir.filePath(QStringLiteral("download/stale.gz"))); }, 30000));
    QFile old(dir.filePath(QStringLiteral("run.log.old")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("08:00:00|previous run\r\n"));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("run.log"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x0u0p"))));
    QCOMPARE(Stop(process), 0);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("zunar.pid"))));
  }
};

ZUNAR_GUI_TEST_MAIN(StartupTest)
#include "startup_test.moc"
