#include "core/connection/tls_trust.h"

#include <sys/stat.h>

#include <mutex>

#include "core/app/installation_layout.h"

namespace zunar::connection {
namespace {
std::mutex g_mutex;
std::optional<std::string> g_extraCaFile;
}  // namespace

void SetExtraCaFile(std::optional<std::string> path) {
  std::lock_guard lock(g_mutex);
  g_extraCaFile = std::move(path);
}

std::string ExtraCaFile() {
  std::string path;
  {
    std::lock_guard lock(g_mutex);
    path = g_extraCaFile ? *g_extraCaFile : app::CurrentInstallationLayout().dataFolder + kExtraCaFileName;
  }
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return path;
}

}  // namespace zunar::connection
