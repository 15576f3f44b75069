#include "core/app/start_mode.h"

namespace zunar::app {

std::string ExecutableSuffix() {
#ifdef _WIN32
  return ".exe";
#else
  return "";
#endif
}

std::string NormalExecutableName() { return "zunar2" + ExecutableSuffix(); }

std::string UpdaterExecutableName() { return "x0u0p" + ExecutableSuffix(); }

StartMode SelectStartMode(const std::string& executablePath) {
  std::size_t slash = executablePath.find_last_of("/\\");
  const std::string name =
      slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
  return name == UpdaterExecutableName() ? StartMode::UpdaterCopy : StartMode::Normal;
}

}  // namespace zunar::app
