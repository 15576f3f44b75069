#include "core/app/log.h"

#include <cstdio>
#include <ctime>

#include "core/app/installation_layout.h"
#include "platform/code_page.h"

namespace zunar::app {
namespace {
std::mutex g_pathMutex;
std::string g_logPath;  // empty: the installation's data folder + "run.log"

std::string TimeOfDay() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}
}  // namespace

std::mutex& WriteCriticalSection() {
  static std::mutex lock;
  return lock;
}

void SetLogPath(const std::string& path) {
  std::lock_guard lock(g_pathMutex);
  g_logPath = path;
}

std::string LogPath() {
  std::lock_guard lock(g_pathMutex);
  return g_logPath.empty() ? CurrentInstallationLayout().dataFolder + "run.log" : g_logPath;
}

bool toLog(const std::string& mesg) {
  const std::string path = LogPath();
  const std::string line = platform::Utf8ToSystemText(mesg) + "\r\n";
  std::lock_guard lock(WriteCriticalSection());
  // Opened and closed for every message: the log is complete even if the process is killed.
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  const std::string stamped = TimeOfDay() + "|" + line;
  bool ok = std::fwrite(stamped.data(), 1, stamped.size(), file) == stamped.size();
  ok = std::fflush(file) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace zunar::app
