#include "ui/app/client_startup.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <memory>
#include <optional>

#include "core/app/command_line.h"
#include "core/app/config.h"
#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/file_version.h"
#include "core/app/installation_layout.h"
#include "core/app/log.h"
#include "core/app/start_mode.h"
#include "core/app/start_prologue.h"
#include "core/app/startup.h"
#include "core/app/update_seam.h"
#include "core/update/program_update.h"
#include "platform/process.h"
#include "platform/qt/qt_main_thread.h"
#include "platform/qt/qt_translator.h"
#include "platform/qt/quit_on_signal.h"
#include "ui/app/about_window.h"
#include "ui/app/availability_window.h"
#include "ui/app/debug_window.h"
#include "ui/app/language_window.h"
#include "ui/app/login_window.h"
#include "ui/app/main_form.h"
#include "ui/app/message_box.h"
#include "ui/app/pstringi.h"
#include "ui/app/reservation_comment_window.h"
#include "ui/app/splash_window.h"
#include "ui/app/stock_window.h"
#include "ui/app/wait_window.h"
#include "ui/common/event_wait.h"
#include "ui/common/theme.h"
#include "ui/update/client_updates.h"
#include "ui/update/updater_window.h"
#include "ui/views/html_view.h"

namespace zunar::app {
namespace {

// Windows and modules made at start-up that live for the run; destroyed in reverse order.
struct RunObjects {
  std::vector<std::unique_ptr<QObject>> owned;
  template <class T, class... A>
  T* make(A&&... args) {
    auto object = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = object.get();
    owned.push_back(std::move(object));
    return raw;
  }
  void destroy(QObject* object) {
    std::erase_if(owned, [object](const auto& o) { return o.get() == object; });
  }
  ~RunObjects() {
    while (!owned.empty()) owned.pop_back();
  }
};

std::unique_ptr<QApplication> MakeApplication(int& argc, char** argv) {
  views::RegisterHtmlViewScheme();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  auto app = std::make_unique<QApplication>(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zunar2"));
  QGuiApplication::setDesktopFileName(QStringLiteral("pl.zunar.zunar2"));  // the packaged desktop entry
  QApplication::setQuitOnLastWindowClosed(false);
  platform::QtMainThread::Install();
  platform::InstallQtTranslationHook();
  platform::FollowCultureChanges();
  return app;
}

using ui::WaitProcessingEvents;

// The start cannot go on without its pid file: the platform's I/O error, as a message and on the
// error output.
void ReportIoError(const std::string& error) {
  const QString text = QCoreApplication::translate("TMainForm", "Błąd wejścia/wyjścia: %1").arg(QString::fromStdString(error));
  std::fprintf(stderr, "zunar2: %s\n", text.toLocal8Bit().constData());
  ShowReport(text);
}

// The Windows character-set number of the language's code page, as the log has always shown it.
int CharsetNumber() {
  const std::string cp = CurrentAnsiCodePage();
  if (cp == "WINDOWS-1250") return 238;  // Central European
  if (cp == "WINDOWS-1251") return 204;  // Cyrillic
  if (cp == "WINDOWS-1257") return 186;  // Baltic
  return 0;                              // Western
}

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Hand-off to the updater copy when the server has a newer program. True when the updater was
// started (the run then ends with code 1). A failed download says so and the program starts as it
// is: the customer can go on working with the version installed.
bool HandOffToUpdater(const StartPaths& paths) {
  update::TForm13 window;
  window.setText(Text(Dane->akt_plikow_kom));
  window.show();
  window.raise();
  window.repaint();
  QCoreApplication::processEvents();
  CopyExecutableForUpdater(paths);
  const ProgramDownload download =
      Updates().GetUpdate(paths, {MainForm->remwersja, MainForm->rem_md5, MainForm->rem_sig});
  if (!download.refusal.empty()) {
    // Not the wholesaler's signature: the program stays as it is, and this announcement is not
    // downloaded again at every start.
    toLog("Aktualizacja do wersji " + MainForm->remwersja + " odrzucona: " + download.refusal);
    update::RememberHandOff(paths.programFolder, MainForm->rem_md5, MainForm->remwersja);
    window.setText(QCoreApplication::translate("TMainForm", "Nowa wersja odrzucona: %1.").arg(Text(download.refusal)));
    window.repaint();
    WaitProcessingEvents(5000);
    window.close();
  } else if (download.verified && QFile::exists(Text(paths.Work("update.zip")))) {
    window.setText(Text(Dane->kom_restart));
    window.repaint();
    WaitProcessingEvents(3000);
    window.close();
    if (Updates().StartUpdaterCopy(paths)) {
      // Written in time: the updater starts the program again only after this one has ended.
      update::RememberHandOff(paths.programFolder, MainForm->rem_md5, MainForm->remwersja);
      return true;
    }
  } else {
    // A full disk is named: the user can free space, where a failed download only waits.
    if (!download.problem.empty()) toLog("Aktualizacja do wersji " + MainForm->remwersja + ": " + download.problem);
    window.setText(Text(download.problem.empty() ? Dane->err_download : download.problem));
    window.repaint();
    WaitProcessingEvents(3000);
    window.close();
  }
  DeleteLeftoverUpdaterCopy(paths);
  return false;
}

// A system-wide installation is not the program's to replace: the system's packages update it. The
// user learns of the new version and the start goes on with this one.
void ReportPackagedUpdate(const std::string& remwersja) {
  toLog("Aktualizacja przez pakiety systemu");
  ShowReport(QCoreApplication::translate("TMainForm",
                                         "Dostępna jest nowa wersja programu: %1.\nTen program zainstalowano "
                                         "w systemie i aktualizują go pakiety systemu; poproś administratora "
                                         "komputera o aktualizację.")
                 .arg(Text(remwersja)));
}

// The windows made after the version check, in their fixed order. Windows of later parts of the
// program take their places in this list: TFormDebug, TFormPhotoView, TForm20, TForm5, TZamForm,
// TFormZAM, TFormTREE, TFORM_SZUKAJ, TFORM_GRUPY, TOPIS_KOM_FORM, TForm9, TForm10, TTDFormpoj,
// TTDFormsearch, TFormItem, TFormPhoto_View, TForm24, Tpstringi, TForm22, TForm_pow_wl, TForm26,
// TFormOpony, TForm28, TForm29, TForm30.
void CreateRemainingWindows(RunObjects& run) {
  FormDebug = run.make<TFormDebug>();
  FormDebug->listen();
  Form20 = run.make<TForm20>();
  Form5 = run.make<TForm5>();
  OPIS_KOM_FORM = run.make<TOPIS_KOM_FORM>();
  Form10 = run.make<TForm10>();
  Form24 = run.make<TForm24>();
  pstringi = run.make<Tpstringi>();
  Form22 = run.make<TForm22>();
  Form26 = run.make<TForm26>();
}

void ForgetWindows() {
  FormDebug = nullptr;
  Form20 = nullptr;
  Form5 = nullptr;
  OPIS_KOM_FORM = nullptr;
  Form10 = nullptr;
  Form24 = nullptr;
  pstringi = nullptr;
  Form22 = nullptr;
  Form26 = nullptr;
  Form23 = nullptr;
  MainForm = nullptr;
}

int RunUpdaterCopy(int& argc, char** argv, const StartPaths& paths) {
  if (!UpdateArchivePresent(paths)) return 1;
  auto tempConfig = TConfig::Create(paths.Program("zunar2.cfg"));
  auto app = MakeApplication(argc, argv);
  StopRunningInstance(paths);
  ui::ApplyTheme(*app, Text(paths.programFiles), false);
  {
    RunObjects run;
    // The language goes first so the windows come up translated.
    ApplyConfiguredLanguage(*tempConfig);
    tempConfig.reset();
    auto* window = run.make<update::TForm13>();
    window->paths = paths;
    pstringi = run.make<Tpstringi>();
    Dane = std::make_unique<TDane>(paths.programFolder);
    window->todo = QStringLiteral("app");
    // The installation runs while the updater window shows; the loop ends when it closes.
    QObject::connect(window, &update::TForm13::closed, app.get(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window->show();
    app->exec();
    pstringi = nullptr;
    Dane.reset();
  }
  return 1;
}

int RunNormal(int& argc, char** argv, const StartPaths& paths) {
  // The application object comes first: a pending data update shows its window, and an I/O error
  // of the pid file is shown. (It also resets the C library's locale, so the prologue sets the
  // decimal separator after it.)
  auto app = MakeApplication(argc, argv);
  platform::QuitOnTerminationSignal();
  // 1-11: the lock (a second instance ends silently), logs, folders, configuration, a pending
  // data update, the emptied download folder.
  std::string ioError;
  std::optional<platform::SingleInstanceLock> lock = NormalStartPrologue(paths, &ioError);
  if (!lock) {
    if (!ioError.empty()) ReportIoError(ioError);
    return 1;
  }

  int exitCode = 0;
  {
    RunObjects run;
    // 13: theme; the language is installed before the first window so every caption is translated.
    ui::ApplyTheme(*app, Text(paths.programFiles));
    ui::InstallPageColorRoles();
    const bool languageSet = ApplyConfiguredLanguage(*MainConfig);

    // 14: splash.
    auto* splash = run.make<TForm8>(Text(paths.ProgramFile("img/splash.png")));
    splash->start();

    // 15: main window (its creation runs the version check), data module, stock window.
    MainForm = run.make<TMainForm>(paths);
    Dane = std::make_unique<TDane>(paths.programFolder);
    Form23 = run.make<TForm23>();

    // 16.
    if (languageSet) toLog("vcharset :" + std::to_string(CharsetNumber()));

    // 17-19.
    MainForm->wersja = Sto_GetFmtFileVersion("", "%d.%d.%d.%d");
    // After a hand-off for the same announcement the program does not hand over again: the
    // update did not make it current, and another round would only repeat that. A system-wide
    // installation only reports the new version.
    const bool handedOffBefore = update::WasHandedOff(paths.programFolder, MainForm->rem_md5, MainForm->remwersja);
    const bool newer = CheckForNewerVersion(MainForm->remwersja, MainForm->wersja, handedOffBefore);
    if (newer && IsSystemWideInstallation()) {
      ReportPackagedUpdate(MainForm->remwersja);
    } else if (newer && HandOffToUpdater(paths)) {
      MainConfig.reset();
      Dane.reset();
      ForgetWindows();
      // The pid file stays: the process end releases the lock, which the updater copy waits for.
      return 1;
    }

    // 20-22.
    CreateRemainingWindows(run);
    if (isParam("DEBUG")) FormDebug->show();
    QCoreApplication::processEvents();
    while (!splash->done()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    run.destroy(splash);

    // 23: the message loop; it ends when the main window has closed.
    QObject::connect(MainForm, &TMainForm::closed, app.get(), &QCoreApplication::quit);
    MainForm->showMaximized();
    if (!platform::TerminationRequested()) exitCode = app->exec();
    // Asked to end (the updater does so before it replaces the program): the window closes as by
    // "Koniec", once the loop has ended and no call is half way.
    if (platform::TerminationRequested() && MainForm->isVisible()) MainForm->close();
    Dane.reset();
    ForgetWindows();
  }
  // 24.
  NormalShutdown(lock);
  return exitCode;
}

}  // namespace

int RunClient(int argc, char** argv) {
  platform::CatchTerminationSignals();
  update::InstallClientUpdates();
  SetCommandLine(argc, argv);
  const StartPaths paths = StartPaths::Current();
  if (!EnterDataFolder(CurrentInstallationLayout())) {
    std::fprintf(stderr, "zunar2: cannot use the data folder %s\n", paths.workDir.c_str());
    return 1;
  }
  std::string exe = platform::ExecutablePath();
  if (exe.empty() && argc > 0) exe = argv[0];
  if (SelectStartMode(exe) == StartMode::UpdaterCopy) return RunUpdaterCopy(argc, argv, paths);
  return RunNormal(argc, argv, paths);
}

}  // namespace zunar::app
