#include "ui/update/client_updates.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProgressBar>

#include "core/app/culture.h"
#include "core/app/dane.h"
#include "core/app/debug_log.h"
#include "core/app/start_mode.h"
#include "core/app/startup.h"
#include "core/connection/endpoints.h"
#include "core/update/data_download.h"
#include "core/update/data_install.h"
#include "core/update/program_update.h"
#include "core/update/update_signature.h"
#include "platform/async_call.h"
#include "platform/process.h"
#include "ui/app/main_form.h"
#include "ui/app/message_box.h"
#include "ui/app/pstringi.h"
#include "ui/app/wait_window.h"
#include "ui/update/updater_window.h"

namespace zunar::update {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::string AccountKey() {
  if (!app::Dane || !app::Dane->kl_info_obj.is_object()) return {};
  auto it = app::Dane->kl_info_obj.find("xorstr");
  return it != app::Dane->kl_info_obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

bool StartHidden(const std::string& program, const std::string& folder) {
  // No console: the output of the program that started it may be gone (a closed pipe would end
  // the new process at its first message).
  // Nor any open file: the browser engine's helpers end only when every copy of their socket is
  // closed, so one inherited by the started program would keep them alive after this one ends.
  platform::KeepOpenFilesFromStartedPrograms();
  QProcess process;
  process.setProgram(Q(program));
  process.setWorkingDirectory(Q(folder));
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

TClientUpdates::TClientUpdates() = default;
TClientUpdates::~TClientUpdates() = default;

bool TClientUpdates::InstallPendingDataUpdate(const app::StartPaths& paths) {
  // The strings module lives while the installation runs, as in the updater copy.
  std::unique_ptr<app::Tpstringi> strings;
  if (!app::pstringi) {
    strings = std::make_unique<app::Tpstringi>();
    app::pstringi = strings.get();
  }
  TInstallReport report;
  {
    TForm13 window;
    window.paths = paths;
    window.setWindowTitle(app::pstringi->str1);
    window.setText(app::pstringi->str2);
    window.ProgressBar->setRange(0, 25);
    window.ProgressBar->setValue(0);
    window.show();
    window.raise();
    QCoreApplication::processEvents();

    TForm13* shown = &window;
    auto step = [shown] {
      platform::RunInMainThreadSection([shown] {
        shown->ProgressBar->setValue(std::min(shown->ProgressBar->maximum(), shown->ProgressBar->value() + 1));
      });
    };
    // Copying, checking and the index rebuild run on a worker; the window stays alive meanwhile.
    auto call = platform::StartAsync<TInstallReport>([paths, step] { return InstallDataUpdate(paths, step); });
    platform::WaitPumpingEvents(call);
    if (auto result = call.Result()) {
      report = std::move(*result);
    } else {
      report.problems.push_back(call.Error());
    }
    for (const std::string& problem : report.problems) app::debug("update_db: " + problem);
    window.close();
    while (window.isVisible()) QCoreApplication::processEvents();
  }
  // The old catalogue keeps working; the user hears of a failure once, not at every attempt.
  if (!report.installed && !report.reportedBefore) {
    app::ShowReport(QCoreApplication::translate("TForm13", "Instalacja danych nie powiodła się: %1")
                        .arg(Q(report.Reason())));
  }
  if (strings) app::pstringi = nullptr;
  return report.installed;
}

app::ProgramDownload TClientUpdates::GetUpdate(const app::StartPaths& paths, const app::AnnouncedProgram& announced) {
  if (!app::MainForm) return {};
  const connection::TServerSettings settings = app::MainForm->connection.settings;
  const std::string url = settings.Url(connection::EndpointPath(connection::Endpoint::UpdateZip));
  const std::string zip = paths.Work("update.zip");
  const std::string key = paths.Program(kUpdateKeyFile);
  app::debug(url);
  auto call = platform::StartAsync<app::ProgramDownload>(
      [=] { return DownloadSignedProgramArchive(url, zip, announced, key, settings.dbfd_tout); });
  platform::WaitPumpingEvents(call);
  return call.Result().value_or(app::ProgramDownload{});
}

bool TClientUpdates::StartUpdaterCopy(const app::StartPaths& paths) {
  return StartHidden(paths.Program(app::UpdaterExecutableName()), paths.programFolder);
}

void TClientUpdates::DownloadDataUpdate(const app::StartPaths& paths) {
  if (!app::MainForm) return;
  download_ = std::make_unique<TDataDownload>(paths.Program("download/"));
  TDataDownload* download = download_.get();
  auto refresh = [download] {
    if (app::MainForm) app::MainForm->UpdateCaption();
    if (TForm13* window = TForm13::Current()) {
      const app::DataUpdateProgress p = download->Progress();
      // The bar counts kilobytes, which keeps a large catalogue inside its integer range.
      window->ProgressBar->setMaximum(static_cast<int>(std::max<std::int64_t>(1, p.suma / 1024)));
      window->ProgressBar->setValue(static_cast<int>(p.rest / 1024));
    }
  };
  const connection::TServerSettings settings = app::MainForm->connection.settings;
  // The manifest behind the wait window, as the other server calls.
  if (app::Form20) app::Form20->doWait(nullptr, nullptr);
  const bool manifest = download->UPL(settings, app::CurrentLang());
  if (app::Form20) app::Form20->hide();
  if (manifest) download->DownloadFiles(settings, AccountKey(), refresh);
}

app::DataUpdateProgress TClientUpdates::DownloadProgress() const {
  return download_ ? download_->Progress() : app::DataUpdateProgress{};
}

void InstallClientUpdates() {
  static TClientUpdates updates;
  app::SetUpdateSeam(&updates);
}

}  // namespace zunar::update
