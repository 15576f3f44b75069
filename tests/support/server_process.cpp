#include "support/server_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zunar::testing {
namespace {

std::string ServerBinary() { return std::string(ZUNAR_BIN_DIR) + "/zunar-server"; }

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// The shared world's folder, removed when the program ends.
struct WorldFolder {
  std::string path;
  ~WorldFolder() {
    if (!path.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  }
};

}  // namespace

int RunServerCommand(const std::string& args, std::string* output, const std::string& input) {
  std::string inputFile = "/dev/null";
  if (!input.empty()) {
    char name[] = "/tmp/zunar-input-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return -1;
    const bool written = write(fd, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    close(fd);
    inputFile = name;
    if (!written) {
      unlink(name);
      return -1;
    }
  }
  std::string cmd = Quote(ServerBinary()) + " " + args + " <" + Quote(inputFile) + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0)
    if (output) output->append(buf, n);
  int status = pclose(p);
  if (inputFile != "/dev/null") unlink(inputFile.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string& SharedServerWorld(int products) {
  static WorldFolder folder;
  static std::string world;
  if (world.empty()) {
    char tmpl[] = "/tmp/zunar-world-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("cannot make a temporary folder");
    folder.path = tmpl;
    std::string dir = folder.path + "/world";
    std::string out;
    if (RunServerCommand("init " + Quote(dir) + " --demo --products " + std::to_string(products) + " --seed 7", &out) != 0)
      throw std::runtime_error("zunar-server init failed: " + out);
    world = dir;
  }
  return world;
}

ServerProcess& SharedServer() {
  static ServerProcess server(SharedServerWorld(), {"--login-failures", "0"});
  return server;
}

ServerProcess& SharedServer(AnswerMode mode) {
  if (mode == AnswerMode::kFull) return SharedServer();
  static ServerProcess minimal(SharedServerWorld(), {"--login-failures", "0", "--minimal"});
  return minimal;
}

ServerProcess::ServerProcess(const std::string& world, std::vector<std::string> serveArgs) : world_(world) {
  std::vector<std::string> args = {ServerBinary(), "serve", world_, "--port", "0"};
  args.insert(args.end(), serveArgs.begin(), serveArgs.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A test program that dies must not leave its server holding ctest's pipe until the time-out.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  char line[512];
  std::string first, second;
  if (fgets(line, sizeof line, out)) first = line;
  if (fgets(line, sizeof line, out)) second = line;
  fclose(out);
  const std::string prefix = "listening ";
  if (first.rfind(prefix, 0) != 0) {
    Stop();
    throw std::runtime_error("zunar-server did not start: " + first);
  }
  baseUrl_ = first.substr(prefix.size());
  while (!baseUrl_.empty() && (baseUrl_.back() == '\n' || baseUrl_.back() == '\r')) baseUrl_.pop_back();
  port_ = std::atoi(baseUrl_.substr(baseUrl_.rfind(':') + 1).c_str());
  const std::string photos = "photos http://";
  if (second.rfind(photos, 0) == 0) {
    photoAddress_ = second.substr(photos.size());
    while (!photoAddress_.empty() && (photoAddress_.back() == '\n' || photoAddress_.back() == '\r'))
      photoAddress_.pop_back();
  }
}

int ServerProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return status;
}

ServerProcess::~ServerProcess() { Stop(); }

}  // namespace zunar::testing
