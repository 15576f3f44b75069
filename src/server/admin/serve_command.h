// `zunar-server serve DIR [--listen ADDR] [--port N] [--photo-port N] [--plain-http] [--threads N]
// [--login-failures N]`: the command line of the server itself (http/server_runner.h runs it).
#pragma once

namespace zunar::server {

int ServeCommand(int argc, char** argv);

}  // namespace zunar::server
