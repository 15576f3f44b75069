#include "core/app/update_seam.h"

#include <atomic>

namespace zunar::app {
namespace {
UpdateSeam g_doNothing;
std::atomic<UpdateSeam*> g_seam{nullptr};
}  // namespace

bool UpdateSeam::InstallPendingDataUpdate(const StartPaths&) { return true; }

ProgramDownload UpdateSeam::GetUpdate(const StartPaths&, const AnnouncedProgram&) { return {}; }

bool UpdateSeam::StartUpdaterCopy(const StartPaths&) { return false; }

void UpdateSeam::DownloadDataUpdate(const StartPaths&) {}

DataUpdateProgress UpdateSeam::DownloadProgress() const { return {}; }

void SetUpdateSeam(UpdateSeam* seam) { g_seam = seam; }

UpdateSeam& Updates() {
  UpdateSeam* seam = g_seam.load();
  return seam ? *seam : g_doNothing;
}

}  // namespace zunar::app
