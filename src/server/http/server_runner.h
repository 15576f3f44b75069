// `zunar-server serve`: the world's services on one HTTPS listener (plain HTTP only when asked
// for), plus a plain-HTTP listener for the photo service, whose addresses the client always builds
// with "http://". Prints "listening https://ADDR:PORT" as its first line and stops cleanly on
// SIGTERM or SIGINT.
#pragma once

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace zunar::server {

struct ServeOptions {
  std::filesystem::path worldDir;
  std::string listen = "127.0.0.1";
  int port = 8443;          // 0: any free port
  int photoPort = 0;        // 0: any free port
  bool plainHttp = false;   // serve the order server without TLS
  int threads = 64;         // worker threads of the order server's listener
  int loginFailures = 5;    // failed logins per customer before guessing is slowed down; 0: never
  bool minimal = false;     // answers carry only the members the protocol requires
};

// What every listener does beside its routes: the body size limit, the refusal of compressed
// bodies, and JSON answers for errors and exceptions.
void ConfigureListener(httplib::Server& server);

// Runs until a stop signal arrives; returns the process exit code.
int Serve(const ServeOptions& options);

}  // namespace zunar::server
