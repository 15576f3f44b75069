#include "core/app/program_path.h"

#include "platform/process.h"

namespace zunar::app {

std::string ProgramPath() {
  std::string exe = platform::ExecutablePath();
  std::size_t slash = exe.find_last_of('/');
  if (slash == std::string::npos) return "./";
  return exe.substr(0, slash + 1);
}

}  // namespace zunar::app
