#include "server/admin/client_installer.h"
#include "server/admin/update_key.h"

#include "core/app/installation_layout.h"
#include "server/admin/command_line.h"
#include "server/admin/created_folder.h"
#include "server/demo/demo_customers.h"
#include "server/world/customer_account.h"
#include "server/world/password_digest.h"
#include "server/world/update_files.h"
#include "server/world/world_settings.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <iostream>

namespace zunar::server {

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::cerr << "usage:\n"
               "  zunar-server install-client DIR CLIENTDIR --port N [--customer C] [--address ADDR]\n"
               "  zunar-server install-client DIR [CLIENTDIR] --package --port N [--customer C] [--address ADDR]\n"
               "The customer's password is read from standard input.\n";
  return 2;
}

}  // namespace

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
  fs::path worldDb = options.worldDir / "world.db3";
  if (!fs::exists(caFile) || !fs::is_directory(catalogue) || !fs::is_regular_file(worldDb)) {
    log << "install-client: " << options.worldDir.string() << " holds no world (run `zunar-server init`)\n";
    return 2;
  }
  std::string customer = options.customer, password = options.password;
  try {
    SqliteDb db(worldDb, SqliteDb::Mode::kReadOnly);
    const bool demo = GetSetting(db, "demo") == "1" || !GetSetting(db, "seed").empty();
    if (customer.empty()) {
      if (!demo) {
        log << "install-client: give the customer's number (--customer C)\n";
        return 2;
      }
      customer = "100001";
    }
    if (password.empty() && demo) password = DemoPassword(customer);
    if (password.empty()) {
      log << "install-client: give customer " << customer << "'s password on standard input\n";
      return 2;
    }
    auto account = LoadCustomer(db, customer);
    if (!account) {
      log << "install-client: the world has no customer " << customer << " (add it with `zunar-server customer add`)\n";
      return 2;
    }
    // Written as given (the client's login window can mend it), but said.
    auto digest = PasswordDigest(password);
    if (!digest || !VerifyClientDigest(*digest, account->passHash))
      log << "install-client: warning: that is not customer " << customer << "'s password; the client will not log in\n";
    if (!account->aktywny) log << "install-client: warning: customer " << customer << " is blocked\n";
  } catch (const std::exception& e) {
    log << "install-client: " << e.what() << "\n";
    return 1;
  }
  try {
    CreatedFolder folder(options.clientDir, options.strictFolder, 0700);
    if (!options.forPackage) {
      bool program = false;
      for (const auto& name : ClientProgramFiles()) {
        const fs::path p = options.programDir / name;
        if (!fs::exists(p)) continue;
        folder.CopyTree(p, name);
        program = program || name == "zunar2";
      }
      if (!program)
        log << "install-client: warning: no client program in " << options.programDir.string()
            << "; the folder has everything else\n";
    }
    folder.CopyFile(caFile, kClientCaFile, 0644);
    WriteClientUpdateKey(options.worldDir, options.clientDir);
    CreatedFolder db = folder.Sub("db", 0700);
    for (const auto& e : fs::directory_iterator(catalogue))
      if (e.is_regular_file()) db.CopyFile(e.path(), e.path().filename().string(), 0644);
    // The configuration holds the password: readable by the owner only.
    folder.WriteFile("zunar2.cfg", ClientConfigText(options.address, options.port, customer, password), 0600);
  } catch (const std::exception& e) {
    log << "install-client: " << e.what() << "\n";
    return 1;
  }
  if (options.forPackage)
    log << "configuration for the packaged client written to " << options.clientDir.string() << " for customer "
        << customer << "\n";
  else
    log << "client installed in " << options.clientDir.string() << " for customer " << customer << "\n";
  return 0;
}

int InstallClientCommand(int argc, char** argv) {
  Arguments a = ParseArguments(argc, argv, 2, {"port", "customer", "address", "password"}, {"package"});
  if (a.Has("password")) {
    std::cerr << "install-client: the password is read from standard input, never from the command line\n";
    return 2;
  }
  InstallOptions o;
  o.forPackage = a.Has("package");
  // A packaged client reads the user's data folder; that is the default target for it.
  const std::size_t folders = a.positional.size();
  if (!a.ok || folders < 1 || folders > 2 || (folders == 1 && !o.forPackage) || !a.Has("port")) return Usage();
  o.worldDir = a.positional[0];
  if (folders == 2) {
    o.clientDir = a.positional[1];
  } else {
    const std::string dataFolder = zunar::app::CurrentUserDataFolder();
    if (dataFolder.empty()) {
      std::cerr << "install-client: no HOME to find the data folder in; give CLIENTDIR\n";
      return 2;
    }
    o.clientDir = dataFolder;
  }
  o.programDir = ProgramDir();
  auto port = Number<int>(a.Option("port"));
  if (!port) return Usage();
  o.port = *port;
  o.customer = a.Option("customer");
  if (a.Has("address")) o.address = a.Option("address");
  // Root writes into folders others may own: only a folder it makes itself.
  o.strictFolder = ::geteuid() == 0;
  if (auto line = ReadSecretLine("password of customer " + (o.customer.empty() ? std::string("100001") : o.customer) + ": "))
    o.password = *line;
  return InstallClient(o, std::cerr);
}

}  // namespace zunar::server
