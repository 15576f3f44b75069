#include "server/admin/client_installer.h"
#include "server/admin/update_key.h"

#include "server/demo/demo_customers.h"
#include "server/world/update_files.h"

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>

namespace zunar::server {

namespace fs = std::filesystem;

std::string ClientConfigText(const std::string& address, int port, const std::string& klient,
                             const std::string& password) {
  nlohmann::ordered_json cfg = {{"dbfd_adr", address},
                                {"dbfd_port", std::to_string(port)},
                                {"dbfd_cl", klient},
                                {"dbfd_pp", password}};
  std::string text = cfg.dump(-1, ' ', true);
  std::string out;
  for (char c : text) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

int InstallClient(const InstallOptions& options, std::ostream& log) {
  if (options.port <= 0 || options.port > 65535) {
    log << "install-client: --port must name the server's port\n";
    return 2;
  }
  fs::path caFile = options.worldDir / "tls" / "ca.pem";
  fs::path catalogue = options.worldDir / "catalogue" / "db";
  if (!fs::exists(caFile) || !fs::is_directory(catalogue)) {
    log << "install-client: " << options.worldDir.string() << " holds no world (run `zunar-server init`)\n";
    return 2;
  }
  std::string password = options.password.empty() ? DemoPassword(options.customer) : options.password;
  if (password.empty()) {
    log << "install-client: " << options.customer << " is not a demo customer; give its --password\n";
    return 2;
  }
  try {
    fs::create_directories(options.clientDir / "db");
    if (!options.forPackage) {
      auto copied = CopyClientProgram(options.programDir, options.clientDir);
      if (copied.empty() || copied.front() != "zunar2")
        log << "install-client: warning: no client program in " << options.programDir.string()
            << "; the folder has everything else\n";
    }
    fs::copy_file(caFile, options.clientDir / kClientCaFile, fs::copy_options::overwrite_existing);
    WriteClientUpdateKey(options.worldDir, options.clientDir);
    for (const auto& e : fs::directory_iterator(catalogue))
      if (e.is_regular_file())
        fs::copy_file(e.path(), options.clientDir / "db" / e.path().filename(), fs::copy_options::overwrite_existing);

    // The configuration holds the password: readable by the owner only.
    fs::path cfg = options.clientDir / "zunar2.cfg";
    fs::remove(cfg);
    mode_t old = umask(077);
    {
      std::ofstream out(cfg, std::ios::binary);
      out << ClientConfigText(options.address, options.port, options.customer, password);
      if (!out) {
        umask(old);
        log << "install-client: cannot write " << cfg.string() << "\n";
        return 1;
      }
    }
    umask(old);
    fs::permissions(cfg, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  } catch (const std::exception& e) {
    log << "install-client: " << e.what() << "\n";
    return 1;
  }
  if (options.forPackage)
    log << "configuration for the packaged client written to " << options.clientDir.string() << " for customer "
        << options.customer << "\n";
  else
    log << "client installed in " << options.clientDir.string() << " for customer " << options.customer << "\n";
  return 0;
}

}  // namespace zunar::server
