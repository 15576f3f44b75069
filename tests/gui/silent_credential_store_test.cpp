// A credential store that does not answer (a keyring waiting behind a prompt nobody sees): the start
// still reaches the main window, the failure is remembered in zunar2.cfg so the next starts and the
// login window do not ask again, and "Zmień dane klienta" lets the next login ask again.
//
// Runs on a private session bus (dbus-run-session) where this program itself owns the Secret
// Service name and never replies.
#include <QAction>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

#include "client_run.h"
#include "core/connection/lenient_json.h"
#include "gui_test_main.h"
#include "platform/qt/keychain_credential_store.h"

using zunar::app::TForm10;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

// Takes every call to the Secret Service and never answers it.
class SilentSecretService : public QDBusVirtualObject {
 public:
  bool handleMessage(const QDBusMessage&, const QDBusConnection&) override {
    ++calls;
    return true;  // handled, no reply
  }
  QString introspect(const QString&) const override { return {}; }
  int calls = 0;
};

QString ConfigText(const ClientFolder& folder) { return QString::fromLatin1(folder.Read("zunar2.cfg")); }

}  // namespace

class SilentCredentialStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) QSKIP("no session bus");
    if (!bus.registerVirtualObject(QStringLiteral("/"), &service_, QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.secrets"))) {
      QSKIP("the Secret Service name is taken on this bus");
    }
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
  }

  void silentStoreIsAskedOnceAndRemembered() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100002"));
    {  // Client data without a password in the file: the start looks in the store.
      zunar::app::TConfig config(folder.File("zunar2.cfg"));
      config.Delete(zunar::app::kCfgPassword);
      QVERIFY(config.WriteConfig());
    }

    WhenShown<TForm10> login([](TForm10* window) {
      window->Edit1->setText(QStringLiteral("100002"));
      window->Edit2->setText(QStringLiteral("ŁĄKA"));
      window->Button1->click();
      QTimer::singleShot(0, window, [window] { window->Button1->click(); });  // "Zakończ"
    });
    QElapsedTimer clock;
    clock.start();
    {
      ClientRun run(folder);
      // Well inside the store's own 20-second patience: the start does not wait for it.
      QVERIFY2(clock.elapsed() < 3000 + 2000, qPrintable(QString::number(clock.elapsed())));
      QVERIFY(dynamic_cast<zunar::platform::KeychainCredentialStore*>(&run.form->credentialStore()));
      QVERIFY(service_.calls > 0);
      QVERIFY2(ConfigText(folder).contains(QStringLiteral("\"passwordStore\":\"file\"")),
               qPrintable(ConfigText(folder)));
      // Without the password the login window asks; what the user types goes into the file.
      QVERIFY(run.ShowAndOpen());
      QVERIFY(login.done());
      QCOMPARE(run.closed->count(), 1);
    }
    const int callsAfterFirstRun = service_.calls;
    QString cfg = ConfigText(folder);
    QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_pp\":\"\\u0141\\u0104KA\"")), qPrintable(cfg));

    {  // The next start neither asks the store nor waits; the customer is verified.
      ClientRun run(folder);
      QVERIFY(run.form->credentialStore().KeepsPasswordInConfig());
      QVERIFY(run.ShowAndOpen());
      QCOMPARE(run.closed->count(), 0);
      QVERIFY(zunar::connection::OperationSucceeded(zunar::app::Dane->kl_info_obj, "ATH"));
      // "Zmień dane klienta" forgets the choice, so that the next login asks the store again.
      MessageBoxAnswers answers;
      run.form->Zmiedaneklienta1->trigger();
      QTRY_COMPARE(run.closed->count(), 1);
    }
    QCOMPARE(service_.calls, callsAfterFirstRun);
    cfg = ConfigText(folder);
    QVERIFY2(!cfg.contains(QStringLiteral("passwordStore")) && !cfg.contains(QStringLiteral("dbfd_pp")) &&
                 cfg.contains(QStringLiteral("\"dbfd_cl\":\"XXXXXX\"")),
             qPrintable(cfg));
  }

 private:
  SilentSecretService service_;
};

ZUNAR_GUI_TEST_MAIN(SilentCredentialStoreTest)
#include "silent_credential_store_test.moc"
