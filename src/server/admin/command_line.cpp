#include "server/admin/command_line.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace zunar::server {

Arguments ParseArguments(int argc, char** argv, int from, const std::vector<std::string>& valued,
                         const std::vector<std::string>& flags) {
  Arguments a;
  for (int i = from; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg.substr(2);
      if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
        a.options[name] = "1";
      } else if (std::find(valued.begin(), valued.end(), name) != valued.end() && i + 1 < argc) {
        a.options[name] = argv[++i];
      } else {
        std::cerr << "zunar-server: unknown or incomplete option " << arg << "\n";
        a.ok = false;
      }
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

std::filesystem::path ProgramDir() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : self.parent_path();
}

std::optional<std::string> ReadSecretLine(const std::string& prompt) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  termios saved{};
  if (terminal && ::tcgetattr(STDIN_FILENO, &saved) == 0) {
    std::cerr << prompt << std::flush;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  const bool got = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  }
  if (!got && line.empty()) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace zunar::server
