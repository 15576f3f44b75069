// The GUI tests' client: an installation folder made by `zunar-server install-client` against the
// test server (or a folder with only what a test writes), the program's globals set up for it as
// start-up does, and helpers that answer the windows which wait for the user (message box, login
// window) from inside the event loops that show them.
#pragma once

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "core/app/config.h"
#include "core/app/dane.h"
#include "core/app/file_version.h"
#include "core/app/log.h"
#include "core/app/startup.h"
#include "core/connection/credential_store.h"
#include "core/connection/tls_trust.h"
#include "support/server_process.h"
#include "ui/app/login_window.h"
#include "ui/app/main_form.h"
#include "ui/app/message_box.h"
#include "ui/app/wait_call.h"
#include "ui/common/theme.h"

namespace zunar::guitest {

// The client's look (built-in theme and page colours), as start-up applies it.
inline void ApplyClientTheme() {
  ui::ApplyTheme(*static_cast<QApplication*>(QApplication::instance()), QString(), false);
  ui::InstallPageColorRoles();
}

// Types `text` into `widget` one key press at a time (QTest::keyClicks takes Latin-1 only).
inline void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// A client folder for one test (working folder and program folder at once).
class ClientFolder {
 public:
  ClientFolder() { dir_.setAutoRemove(true); }

  // "/tmp/.../" with the trailing slash the program's paths carry.
  std::string Path() const { return QDir(dir_.path()).absolutePath().toStdString() + "/"; }
  std::string File(const std::string& name) const { return Path() + name; }
  app::StartPaths Paths() const { return {Path(), Path()}; }

  // The installation a wholesaler hands out: program, CA file, catalogue and "zunar2.cfg".
  bool Install(const testing::ServerProcess& server, const std::string& customer,
               const std::string& password = {}) {
    std::string args = "install-client '" + server.World() + "' '" + Path() + "' --port " +
                       std::to_string(server.Port()) + " --customer " + customer;
    std::string output;
    const int rc = testing::RunServerCommand(args, &output, password.empty() ? std::string() : password + "\n");
    if (rc != 0) qWarning("install-client failed: %s", output.c_str());
    return rc == 0;
  }

  // The catalogue files of the server's world, as an installation has them in "db".
  bool CopyCatalogue(const testing::ServerProcess& server) const {
    const QDir source(QString::fromStdString(server.World() + "/catalogue/db"));
    QDir().mkpath(QString::fromStdString(File("db")));
    const QStringList files = source.entryList(QDir::Files);
    for (const QString& name : files) {
      const QString target = QString::fromStdString(File("db/")) + name;
      QFile::remove(target);
      if (!QFile::copy(source.filePath(name), target)) return false;
    }
    return !files.isEmpty();
  }

  void Write(const std::string& name, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(QString::fromStdString(File(name))).absolutePath());
    QFile f(QString::fromStdString(File(name)));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }

  QByteArray Read(const std::string& name) const {
    QFile f(QString::fromStdString(File(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  bool Exists(const std::string& name) const { return QFile::exists(QString::fromStdString(File(name))); }

 private:
  QTemporaryDir dir_;
};

// Runs `action` once on the first visible top-level window of type W, checked every 30 ms from the
// event loop (so also from inside a modal window's own loop) while no request is being waited for.
// Gives up after `timeoutMs`.
template <class W>
class WhenShown {
 public:
  WhenShown(std::function<void(W*)> action, int timeoutMs = 60000) : action_(std::move(action)) {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    deadline_.start();
    timeoutMs_ = timeoutMs;
    timer_.start();
  }
  bool done() const { return done_; }

 private:
  void poll() {
    if (deadline_.elapsed() > timeoutMs_) {
      timer_.stop();
      return;
    }
    if (ui::RunningWaits() > 0) return;  // the user waits for the window's requests to end
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) {
        if (SpinnerStandsOver(window)) return;  // so do they while the spinner disables the window
        timer_.stop();  // before the action: it may wait in an event loop of its own
        done_ = true;
        action_(window);
        return;
      }
    }
  }

  // A window that waits for a call of its own (shown and hidden around it) is disabled under the
  // spinner; acting on it from inside that wait would hold the call's end back.
  static bool SpinnerStandsOver(const QWidget* window) {
    return app::Form20 != nullptr && app::Form20->isVisible() && app::Form20->fParentForm == window;
  }

  std::function<void(W*)> action_;
  QTimer timer_;
  QElapsedTimer deadline_;
  int timeoutMs_;
  bool done_ = false;
};

// Answers every message box that shows while it lives, in order: records each box's caption, text
// and kind, and presses "OK" for a report, or "Tak"/"Nie" for a question as `answers` says (further
// questions get "Tak").
class MessageBoxAnswers {
 public:
  explicit MessageBoxAnswers(QList<bool> answers = {}) : answers_(std::move(answers)) {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
  }

  struct Box {
    QString caption, text;
    bool question;
  };
  QList<Box> boxes;

 private:
  void poll() {
    if (answering_ && answering_->isVisible()) return;
    answering_ = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<app::TForm5*>(w);
      if (!box || !box->isVisible()) continue;
      answering_ = box;
      boxes.append({box->titleCaption(), box->KOM_TEXT->text(), box->tak_nie});
      const bool yes = answers_.isEmpty() ? true : answers_.takeFirst();
      QPushButton* button = box->tak_nie ? (yes ? box->Button3 : box->Button2) : box->Button1;
      // Pressed from the loop the box runs.
      QTimer::singleShot(0, button, [button] { button->click(); });
      return;
    }
  }

  QList<bool> answers_;
  QPointer<app::TForm5> answering_;
  QTimer timer_;
};

// The globals of one run of the program, set up for `folder` as start-up sets them, and the main
// window. Torn down in reverse order; the window is closed without the exit question.
class ClientRun {
 public:
  explicit ClientRun(const ClientFolder& folder, std::unique_ptr<connection::CredentialStore> store = nullptr)
      : folder_(folder) {
    connection::SetExtraCaFile(folder.File("zunar-ca.pem"));
    app::SetLogPath(folder.File("run.log"));
    app::MainConfig = app::TConfig::Create(folder.File("zunar2.cfg"));
    form = new app::TMainForm(folder.Paths(), std::move(store));
    app::MainForm = form;
    app::Dane = std::make_unique<app::TDane>(folder.Path());
    form->wersja = app::Sto_GetFmtFileVersion("", "%d.%d.%d.%d");
    opened = std::make_unique<QSignalSpy>(form, &app::TMainForm::opened);
    // Most tests do not want the data-age warning and the start page a second after opening.
    QObject::connect(form, &app::TMainForm::opened, form, [this] {
      if (stopTimer1) form->Timer1->stop();
    });
    closed = std::make_unique<QSignalSpy>(form, &app::TMainForm::closed);
  }

  ~ClientRun() {
    if (form) {
      if (app::Dane) app::Dane->kl_info_obj = nullptr;  // no exit question
      form->close();
      delete form.data();
    }
    app::MainForm = nullptr;
    app::Dane.reset();
    app::MainConfig.reset();
    connection::SetExtraCaFile(std::nullopt);
  }

  // Shows the window and waits until its opening sequence has ended.
  bool ShowAndOpen(int timeoutMs = 90000) {
    form->resize(app::TMainForm::kDesignWidth, app::TMainForm::kDesignHeight);
    form->show();
    return QTest::qWaitFor([this] { return opened->count() > 0; }, timeoutMs);
  }

  QPointer<app::TMainForm> form;
  bool stopTimer1 = true;
  std::unique_ptr<QSignalSpy> opened;
  std::unique_ptr<QSignalSpy> closed;

 private:
  const ClientFolder& folder_;
};

}  // namespace zunar::guitest
