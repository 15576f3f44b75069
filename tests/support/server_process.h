// A zunar-server for one test program: a small world made once (in a temporary folder, kept for
// the program's run), `serve --port 0` started as a child process whose first output line names
// its address, and SIGTERM when the object goes.
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

namespace zunar::testing {

// The world shared by every server of this test program (made on first use with `products`
// products); its folder.
const std::string& SharedServerWorld(int products = 300);

class ServerProcess {
 public:
  // Starts the server on `world` (default: the shared world) with `serveArgs` added to
  // `serve WORLD --port 0`, and waits for its address.
  explicit ServerProcess(const std::string& world = SharedServerWorld(), std::vector<std::string> serveArgs = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  // "https://127.0.0.1:PORT"
  const std::string& BaseUrl() const { return baseUrl_; }
  // "127.0.0.1:PORT" of the plain-HTTP photo listener.
  const std::string& PhotoAddress() const { return photoAddress_; }
  int Port() const { return port_; }
  const std::string& World() const { return world_; }
  // The CA file clients trust.
  std::string CaFile() const { return world_ + "/tls/ca.pem"; }

  // The server's process id (tests that make it die or stall signal it themselves).
  pid_t Pid() const { return pid_; }

  // Sends SIGTERM and waits; returns the exit status (as from waitpid) or -1.
  int Stop();

 private:
  std::string world_;
  std::string baseUrl_;
  std::string photoAddress_;
  int port_ = 0;
  pid_t pid_ = -1;
};

// One server on the shared world for the whole test program, started on first use. Its logins
// are never slowed down: tests try wrong passwords on purpose, and a refusal must stay the same.
ServerProcess& SharedServer();

// How the shared server answers: with everything it has, or (`serve --minimal`) with only what the
// protocol requires a server to send. The client's tests run against both.
enum class AnswerMode { kFull, kMinimal };
// The shared server of `mode` (both serve the shared world).
ServerProcess& SharedServer(AnswerMode mode);

// Runs zunar-server with `args` and returns its exit code (stdout and stderr go to `output`).
// Standard input is `input` (empty: nothing, as from /dev/null).
int RunServerCommand(const std::string& args, std::string* output = nullptr, const std::string& input = {});

}  // namespace zunar::testing
