// The client's update subsystem behind the start-up seam: the installation of a downloaded
// catalogue update (with the updater window), the program download and the hand-off to the updater
// copy, and the catalogue download of "Aktualizacja danych" and of the first start.
#pragma once

#include <memory>
#include <string>

#include "core/app/update_seam.h"

namespace zunar::update {

class TDataDownload;

class TClientUpdates : public app::UpdateSeam {
 public:
  TClientUpdates();
  ~TClientUpdates() override;

  bool InstallPendingDataUpdate(const app::StartPaths& paths) override;
  app::ProgramDownload GetUpdate(const app::StartPaths& paths, const app::AnnouncedProgram& announced) override;
  bool StartUpdaterCopy(const app::StartPaths& paths) override;
  void DownloadDataUpdate(const app::StartPaths& paths) override;
  app::DataUpdateProgress DownloadProgress() const override;

 private:
  std::unique_ptr<TDataDownload> download_;
};

// Starts `program` detached, with `folder` as working folder and without a console.
bool StartHidden(const std::string& program, const std::string& folder);

// Installs the process-wide TClientUpdates as the update seam (once; later calls do nothing).
void InstallClientUpdates();

}  // namespace zunar::update
