// `zunar-server install-client`: a client installation folder that starts without a first
// download: the client program and its files, the demo CA as "zunar-ca.pem", the catalogue files
// in db/, and "zunar2.cfg" with the server's address and port and the customer's login.
//
// With --package the client comes from the zunar2 package instead: only "zunar2.cfg",
// "zunar-ca.pem" and db/ are written, into the folder the packaged client reads, the customer's
// data folder ("$XDG_DATA_HOME/zunar2/", else "~/.local/share/zunar2/"). Without CLIENTDIR that is
// the data folder of the user who runs the command.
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
  std::string customer = "100001";
  std::string password;              // empty: the demo customer's password
  bool forPackage = false;           // configuration and catalogue only, no program
};

// Returns the process exit code; explains problems on `log`.
int InstallClient(const InstallOptions& options, std::ostream& log);

// The configuration text the client reads: compact JSON, non-ASCII escaped, "/" as "\/".
std::string ClientConfigText(const std::string& address, int port, const std::string& klient,
                             const std::string& password);

}  // namespace zunar::server
