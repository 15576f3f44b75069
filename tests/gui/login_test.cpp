// The login window against the reference server: shown with the right text when there is no
// configuration, the configuration is no object, the password is wrong, the account is blocked or
// the server is down, and the program ends when it is closed; a successful login stores the client
// data (the password in the credential store, or in the owner-only configuration file where there
// is none) and ends the program with "Zakończ".
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>

#include "client_run.h"
#include "gui_test_main.h"
#include "platform/qt/keychain_credential_store.h"

using zunar::app::TForm10;
using zunar::guitest::ClientFolder;
using zunar::guitest::ClientRun;
using zunar::guitest::MessageBoxAnswers;
using zunar::guitest::WhenShown;

namespace {

zunar::testing::ServerProcess& Server() { return zunar::testing::SharedServer(); }

QByteArray ServerOnly(int port) {
  return QStringLiteral("{\"dbfd_adr\":\"127.0.0.1\",\"dbfd_port\":\"%1\"}").arg(port).toLatin1();
}

// A loopback port nobody listens on.
int ClosedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const int port = probe.serverPort();
  probe.close();
  return port;
}

// The server's address and port and the CA that vouches for it, nothing else.
void WriteServerOnly(const ClientFolder& folder, int port) {
  folder.Write("zunar2.cfg", ServerOnly(port));
  QFile::remove(QString::fromStdString(folder.File("zunar-ca.pem")));
  QVERIFY(QFile::copy(QString::fromStdString(Server().CaFile()),
                      QString::fromStdString(folder.File("zunar-ca.pem"))));
}

QString ConfigText(const ClientFolder& folder) { return QString::fromLatin1(folder.Read("zunar2.cfg")); }

bool PrivateKeyring() { return qEnvironmentVariable("ZUNAR_PRIVATE_KEYRING") == QLatin1String("inside"); }

void CloseByTitleButton(TForm10* window) {
  QTimer::singleShot(0, window, [window] { window->titleBar()->closeButton()->click(); });
}

// What a login window showed when it came up.
struct Seen {
  bool shown = false;
  QString caption, message;
};

}  // namespace

class LoginTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(Server().Port() > 0);
    zunar::guitest::ApplyClientTheme();
  }

  void showsWhyAndTheProgramEnds_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("report");  // a message box at creation
    QTest::newRow("no configuration") << "none"
                                      << "Brak danych klienta"
                                      << "";
    QTest::newRow("configuration is an array") << "array"
                                               << "Brak danych klienta"
                                               << "";
    QTest::newRow("configuration is text") << "text"
                                           << "Brak danych klienta"
                                           << "";
    QTest::newRow("no client number") << "server-only"
                                      << "Nieprawidłowy numer klienta lub hasło."
                                      << "";
    QTest::newRow("wrong password") << "wrong-password"
                                    << "Nieprawidłowy numer klienta lub hasło."
                                    << "";
    QTest::newRow("blocked account") << "blocked"
                                     << "Konto klienta jest zablokowane."
                                     << "";
    QTest::newRow("server down") << "down"
                                 << "Brak połączenia z serwerem lub autoryzacji użytkownika."
                                 << "Brak połączenia z serwerem i autoryzacji użytkownika.";
  }

  void showsWhyAndTheProgramEnds() {
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(QString, report);
    ClientFolder folder;
    if (setup == QLatin1String("array")) folder.Write("zunar2.cfg", "[{\"dbfd_adr\":\"127.0.0.1\"}]");
    if (setup == QLatin1String("text")) folder.Write("zunar2.cfg", "dbfd_adr=127.0.0.1\r\n");
    if (setup == QLatin1String("server-only")) {
      QVERIFY(folder.Install(Server(), "100001"));
      WriteServerOnly(folder, Server().Port());
    }
    if (setup == QLatin1String("wrong-password")) QVERIFY(folder.Install(Server(), "100001", "ZLE"));
    if (setup == QLatin1String("blocked")) QVERIFY(folder.Install(Server(), "100009"));
    if (setup == QLatin1String("down")) {
      QVERIFY(folder.Install(Server(), "100001"));
      WriteServerOnly(folder, ClosedPort());
    }

    MessageBoxAnswers answers;
    Seen seen;
    WhenShown<TForm10> login([&seen](TForm10* window) {
      seen = {true, window->titleCaption(), window->message()};
      CloseByTitleButton(window);
    });
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QVERIFY(seen.shown);
    QCOMPARE(seen.caption, QStringLiteral(" Logowanie "));
    QVERIFY2(seen.message.startsWith(message), qPrintable(seen.message));
    QCOMPARE(run.closed->count(), 1);  // the program ends
    if (report.isEmpty()) {
      QCOMPARE(answers.boxes.size(), 0);  // no exit question either
    } else {
      QCOMPARE(answers.boxes.size(), 1);
      QCOMPARE(answers.boxes[0].caption, QStringLiteral(" Informacja "));
      QCOMPARE(answers.boxes[0].text, report);
    }
    QVERIFY(!zunar::app::Dane->BAZA_OFERTA.Active());
    // Nothing was stored.
    if (setup == QLatin1String("none")) QVERIFY(!folder.Exists("zunar2.cfg"));
  }

  // The customer types the client number and the password (Polish letters, upper-cased as typed):
  // verified, stored, "Zakończ" ends the program.
  void successfulLoginStoresClientData() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001"));
    WriteServerOnly(folder, Server().Port());
    Seen seen;
    QString typed, afterSave, buttonAfterSave;
    bool closedByButton = false;
    WhenShown<TForm10> login([&](TForm10* window) {
      seen = {true, window->titleCaption(), window->message()};
      zunar::guitest::SaveScreenshot(window, QStringLiteral("login_window"));
      window->Edit1->setText(QStringLiteral("100002"));
      zunar::guitest::Type(window->Edit2, QStringLiteral("łąka"));
      typed = window->Edit2->text();
      window->Button1->click();  // verifies with the server
      afterSave = window->message();
      buttonAfterSave = window->Button1->text();
      zunar::guitest::SaveScreenshot(window, QStringLiteral("login_window_verified"));
      QTimer::singleShot(0, window, [&closedByButton, window] {
        window->Button1->click();  // "Zakończ"
        closedByButton = !window->isVisible();
      });
    });
    MessageBoxAnswers answers;
    ClientRun run(folder);
    const bool systemStore =
        dynamic_cast<zunar::platform::KeychainCredentialStore*>(&run.form->credentialStore());
    if (PrivateKeyring()) QVERIFY(systemStore);
    QVERIFY(run.ShowAndOpen());
    QVERIFY(seen.shown);
    QCOMPARE(seen.message, QStringLiteral("Nieprawidłowy numer klienta lub hasło."));
    QCOMPARE(typed, QStringLiteral("ŁĄKA"));
    QCOMPARE(afterSave, QStringLiteral("Poprawna weryfikacja , uruchom ponownie."));
    QCOMPARE(buttonAfterSave, QStringLiteral("Zakończ"));
    QVERIFY(closedByButton);
    QCOMPARE(run.closed->count(), 1);
    QCOMPARE(answers.boxes.size(), 0);  // "ATH" was set back: no exit question

    const QString cfg = ConfigText(folder);
    QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_cl\":\"100002\"")), qPrintable(cfg));
    if (systemStore) {
      QVERIFY2(!cfg.contains(QStringLiteral("dbfd_pp")), qPrintable(cfg));
      QCOMPARE(run.form->credentialStore().ReadPassword(folder.Path()).value_or(""), std::string("ŁĄKA"));
    } else {
      QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_pp\":\"\\u0141\\u0104KA\"")), qPrintable(cfg));
    }
    // The password is never written to the log or the configuration in the clear.
    QVERIFY(!QString::fromLatin1(folder.Read("run.log")).contains(QStringLiteral("KA\"")));

    // The next start uses the stored data.
    ClientRun next(folder);
    QVERIFY(next.ShowAndOpen());
    QCOMPARE(next.closed->count(), 0);
    QVERIFY(next.form->windowTitle().contains(QStringLiteral("Sklep Motoryzacyjny Łąka")));
  }

  // A refused login clears both fields and shows the server's message; blank fields do nothing.
  void refusedLoginClearsTheFields() {
    ClientFolder folder;
    QVERIFY(folder.Install(Server(), "100001", "ZLE"));
    QString afterRefusal, clientAfter, passwordAfter, afterBlank;
    WhenShown<TForm10> login([&](TForm10* window) {
      window->setMessage(QString());
      window->Edit1->setText(QStringLiteral("100001"));
      window->Edit2->setText(QStringLiteral("NIEDEMO"));
      window->Button1->click();
      afterRefusal = window->message();
      clientAfter = window->Edit1->text();
      passwordAfter = window->Edit2->text();
      window->Edit1->setText(QStringLiteral("  "));
      window->setMessage(QStringLiteral("bez zmian"));
      window->Button1->click();  // nothing typed: nothing happens
      afterBlank = window->message();
      CloseByTitleButton(window);
    });
    ClientRun run(folder);
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(afterRefusal, QStringLiteral("Nieprawidłowy numer klienta lub hasło."));
    QCOMPARE(clientAfter, QString());
    QCOMPARE(passwordAfter, QString());
    QCOMPARE(afterBlank, QStringLiteral("bez zmian"));
    QCOMPARE(run.closed->count(), 1);
    QVERIFY2(ConfigText(folder).contains(QStringLiteral("\"dbfd_pp\":\"ZLE\"")) ||
                 !ConfigText(folder).contains(QStringLiteral("dbfd_pp")),
             qPrintable(ConfigText(folder)));
  }

  // Without a credential store the password stays in zunar2.cfg, readable by the owner only.
  void fileFallbackKeepsThePasswordInTheConfiguration() {
    ClientFolder folder;
    WriteServerOnly(folder, Server().Port());
    WhenShown<TForm10> login([](TForm10* window) {
      window->Edit1->setText(QStringLiteral("100001"));
      window->Edit2->setText(QStringLiteral("DEMO"));
      window->Button1->click();
      QTimer::singleShot(0, window, [window] { window->Button1->click(); });
    });
    // The switch a machine without a desktop session uses.
    qputenv(zunar::platform::kCredentialStoreVariable, "file");
    ClientRun run(folder);
    qunsetenv(zunar::platform::kCredentialStoreVariable);
    QVERIFY(run.form->credentialStore().KeepsPasswordInConfig());
    QVERIFY(run.ShowAndOpen());
    QCOMPARE(run.closed->count(), 1);
    const QString cfg = ConfigText(folder);
    QVERIFY2(cfg.contains(QStringLiteral("\"dbfd_cl\":\"100001\"")) &&
                 cfg.contains(QStringLiteral("\"dbfd_pp\":\"DEMO\"")),
             qPrintable(cfg));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(!(QFile::permissions(QString::fromStdString(folder.File("zunar2.cfg"))) & others));
  }

  // The system credential store itself: one entry per installation folder, Polish letters kept,
  // removing a missing entry succeeds. Runs where a Secret Service answers.
  void systemCredentialStore() {
    zunar::platform::KeychainCredentialStore store;
    store.ReadPassword("/probe/");
    if (store.LastCallFailed()) {
      if (PrivateKeyring()) QFAIL(qPrintable(store.LastError()));
      QSKIP("no credential store in this session");
    }
    const std::string a = "/tmp/zunar-test-a/", b = "/tmp/zunar-test-b/";
    store.RemovePassword(a);
    store.RemovePassword(b);
    QVERIFY(!store.ReadPassword(a).has_value());
    QVERIFY(store.WritePassword(a, "ŁĄKA"));
    QVERIFY(store.WritePassword(b, "DEMO"));
    QCOMPARE(store.ReadPassword(a).value_or(""), std::string("ŁĄKA"));
    QCOMPARE(store.ReadPassword(b).value_or(""), std::string("DEMO"));
    QVERIFY(store.WritePassword(a, "NOWE"));
    QCOMPARE(store.ReadPassword(a).value_or(""), std::string("NOWE"));
    QVERIFY(store.RemovePassword(a));
    QVERIFY(!store.ReadPassword(a).has_value());
    QVERIFY(store.RemovePassword(a));  // already gone
    QCOMPARE(store.ReadPassword(b).value_or(""), std::string("DEMO"));
    QVERIFY(store.RemovePassword(b));
  }
};

ZUNAR_GUI_TEST_MAIN(LoginTest)
#include "login_test.moc"
