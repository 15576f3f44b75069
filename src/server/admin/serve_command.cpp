/*
 * Turns the serve command line into ServeOptions and runs the server with them, returning Serve's
 * exit code. Any malformed or out-of-range option prints the usage and returns 2 before anything
 * starts.
 */
#include "server/admin/serve_command.h"

#include "server/admin/command_line.h"
#include "server/http/server_runner.h"

#include <iostream>
#include <utility>

namespace zunar::server {

int ServeCommand(int argc, char** argv) {
  Arguments a = ParseArguments(argc, argv, 2, {"listen", "port", "photo-port", "threads", "login-failures"},
                               {"plain-http", "minimal"});
  auto usage = [] {
    std::cerr << "usage: zunar-server serve DIR [--listen ADDR] [--port N] [--photo-port N] [--plain-http] "
                 "[--threads N] [--login-failures N] [--minimal]\n";
    return 2;
  };
  if (!a.ok || a.positional.size() != 1) return usage();
  ServeOptions o;
  o.worldDir = a.positional[0];
  if (a.Has("listen")) o.listen = a.Option("listen");
  // Each numeric option is written to its field through a pointer. One range, 0 to 65535, covers
  // ports and counts alike, so for example --port 70000 is refused.
  for (auto [name, target] : {std::pair{"port", &o.port}, std::pair{"photo-port", &o.photoPort},
                              std::pair{"threads", &o.threads}, std::pair{"login-failures", &o.loginFailures}}) {
    if (!a.Has(name)) continue;
    auto n = Number<int>(a.Option(name));
    if (!n || *n < 0 || *n > 65535) return usage();
    *target = *n;
  }
  // Checked after the loop so that both the default and a given --threads 0 are refused.
  if (o.threads < 1) return usage();
  o.plainHttp = a.Has("plain-http");
  o.minimal = a.Has("minimal");
  return Serve(o);
}

}  // namespace zunar::server
