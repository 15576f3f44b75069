#include "core/app/command_line.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

namespace zunar::app {
namespace {
std::mutex g_mutex;
std::optional<std::vector<std::string>> g_arguments;

std::vector<std::string> ReadProcCmdline() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> args;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\0', start);
    if (end == std::string::npos) end = all.size();
    args.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return args;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

void SetCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  SetCommandLine(std::move(args));
}

void SetCommandLine(std::vector<std::string> arguments) {
  std::lock_guard lock(g_mutex);
  g_arguments = std::move(arguments);
}

bool isParam(const std::string& param) {
  std::vector<std::string> args;
  {
    std::lock_guard lock(g_mutex);
    args = g_arguments ? *g_arguments : ReadProcCmdline();
  }
  const std::string wanted = Upper(param);
  for (const std::string& arg : args) {
    const std::string upper = Upper(arg);
    if (upper == wanted) return true;
    std::size_t eq = upper.find('=');
    if (eq != std::string::npos && upper.compare(0, eq, wanted) == 0 && eq == wanted.size()) {
      return true;
    }
  }
  return false;
}

}  // namespace zunar::app
