// `zunar-server install-client`: a client installation folder that starts without a first
// download: the client program and its files, the world's CA as "zunar-ca.pem", the catalogue
// files in db/, and "zunar2.cfg" with the server's address and port and the customer's login.
//
// With --package the client comes from the zunar2 package instead: only "zunar2.cfg",
// "zunar-ca.pem" and db/ are written, into the folder the packaged client reads, the customer's
// data folder ("$XDG_DATA_HOME/zunar2/", else "~/.local/share/zunar2/"). Without CLIENTDIR that is
// the data folder of the user who runs the command.
//
// The customer's password comes from standard input (never the command line, which other users
// see) and is checked against the world. In a demo world a demo customer's password may be left
// out. Run as root, the command makes CLIENTDIR itself (0700; one that exists must be root's own and
// writable by nobody else) and creates every file without following links (created_folder.h).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace zunar::server {

// The CA file a client installation trusts, beside the client program.
inline constexpr const char* kClientCaFile = "zunar-ca.pem";

struct InstallOptions {
  std::filesystem::path worldDir;
  std::filesystem::path clientDir;
  std::filesystem::path programDir;  // where zunar2 was built (may lack it: then only a warning)
  std::string address = "127.0.0.1";
  int port = 0;
  std::string customer;              // empty: 100001 of a demo world
  std::string password;              // empty: the demo customer's password (demo worlds only)
  bool forPackage = false;           // configuration and catalogue only, no program
  bool strictFolder = false;         // as root: CLIENTDIR made fresh, or root's own
};

// Returns the process exit code; explains problems on `log`.
int InstallClient(const InstallOptions& options, std::ostream& log);

// The configuration text the client reads: compact JSON, non-ASCII escaped, "/" as "\/".
std::string ClientConfigText(const std::string& address, int port, const std::string& klient,
                             const std::string& password);

// `zunar-server install-client DIR [CLIENTDIR] [--package] --port N [--customer C] [--address ADDR]`,
// the password on standard input.
int InstallClientCommand(int argc, char** argv);

}  // namespace zunar::server
