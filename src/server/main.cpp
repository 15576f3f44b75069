// zunar-server: the reference wholesaler.
//
//   zunar-server init DIR [--products N] [--seed S]
//   zunar-server serve DIR [--listen ADDR] [--port N] [--photo-port N] [--plain-http] [--threads N]
//                          [--login-failures N] [--minimal]
//   zunar-server install-client DIR CLIENTDIR --port N [--customer C] [--password P] [--address ADDR]
//   zunar-server install-client DIR [CLIENTDIR] --package --port N [--customer C] [--password P]
//                                   [--address ADDR]
//   zunar-server publish-catalogue DIR [--products N] [--seed S]
//   zunar-server publish-program DIR PROGRAM [--version V]
#include "core/app/installation_layout.h"
#include "server/admin/client_installer.h"
#include "server/demo/demo_world.h"
#include "server/http/server_runner.h"
#include "server/world/update_files.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using zunar::server::InitWorld;

int Usage() {
  std::cerr << "usage:\n"
               "  zunar-server init DIR [--products N] [--seed S]\n"
               "  zunar-server serve DIR [--listen ADDR] [--port N] [--photo-port N] [--plain-http] [--threads N]\n"
               "                         [--login-failures N] [--minimal]\n"
               "  zunar-server install-client DIR CLIENTDIR --port N [--customer C] [--password P] "
               "[--address ADDR]\n"
               "  zunar-server install-client DIR [CLIENTDIR] --package --port N [--customer C] [--password P] "
               "[--address ADDR]\n"
               "  zunar-server publish-catalogue DIR [--products N] [--seed S]\n"
               "  zunar-server publish-program DIR PROGRAM [--version V]\n";
  return 2;
}

// Positional arguments and "--name value" options (flags listed in `flags` take no value).
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool ok = true;
};

Arguments Parse(int argc, char** argv, int from, const std::vector<std::string>& valued,
                const std::vector<std::string>& flags) {
  Arguments a;
  for (int i = from; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--", 0) == 0) {
      std::string name = arg.substr(2);
      if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
        a.options[name] = "1";
      } else if (std::find(valued.begin(), valued.end(), name) != valued.end() && i + 1 < argc) {
        a.options[name] = argv[++i];
      } else {
        std::cerr << "zunar-server: unknown or incomplete option " << arg << "\n";
        a.ok = false;
      }
    } else {
      a.positional.push_back(arg);
    }
  }
  return a;
}

template <typename T>
std::optional<T> Number(const std::string& text) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

fs::path ProgramDir() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

int Init(int argc, char** argv) {
  Arguments a = Parse(argc, argv, 2, {"products", "seed"}, {});
  if (!a.ok || a.positional.size() != 1) return Usage();
  zunar::server::WorldOptions o;
  o.clientDir = ProgramDir();
  if (a.options.count("products")) {
    auto n = Number<std::size_t>(a.options["products"]);
    if (!n || *n == 0) return Usage();
    o.products = *n;
  }
  if (a.options.count("seed")) {
    auto s = Number<std::uint64_t>(a.options["seed"]);
    if (!s) return Usage();
    o.seed = *s;
  }
  try {
    InitWorld(a.positional[0], o, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server init: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int Serve(int argc, char** argv) {
  Arguments a = Parse(argc, argv, 2, {"listen", "port", "photo-port", "threads", "login-failures"},
                      {"plain-http", "minimal"});
  if (!a.ok || a.positional.size() != 1) return Usage();
  zunar::server::ServeOptions o;
  o.worldDir = a.positional[0];
  if (a.options.count("listen")) o.listen = a.options["listen"];
  for (auto [name, target] : {std::pair{"port", &o.port}, std::pair{"photo-port", &o.photoPort},
                              std::pair{"threads", &o.threads}, std::pair{"login-failures", &o.loginFailures}}) {
    if (!a.options.count(name)) continue;
    auto n = Number<int>(a.options[name]);
    if (!n || *n < 0 || *n > 65535) return Usage();
    *target = *n;
  }
  if (o.threads < 1) return Usage();
  o.plainHttp = a.options.count("plain-http") > 0;
  o.minimal = a.options.count("minimal") > 0;
  return zunar::server::Serve(o);
}

int Install(int argc, char** argv) {
  Arguments a = Parse(argc, argv, 2, {"port", "customer", "password", "address"}, {"package"});
  zunar::server::InstallOptions o;
  o.forPackage = a.options.count("package") > 0;
  // A packaged client reads the user's data folder; that is the default target for it.
  const std::size_t folders = a.positional.size();
  if (!a.ok || folders < 1 || folders > 2 || (folders == 1 && !o.forPackage) || !a.options.count("port"))
    return Usage();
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
  auto port = Number<int>(a.options["port"]);
  if (!port) return Usage();
  o.port = *port;
  if (a.options.count("customer")) o.customer = a.options["customer"];
  if (a.options.count("password")) o.password = a.options["password"];
  if (a.options.count("address")) o.address = a.options["address"];
  return zunar::server::InstallClient(o, std::cerr);
}

int PublishCatalogueCommand(int argc, char** argv) {
  Arguments a = Parse(argc, argv, 2, {"products", "seed"}, {});
  if (!a.ok || a.positional.size() != 1) return Usage();
  zunar::server::WorldOptions o;
  if (a.options.count("products")) {
    auto n = Number<std::size_t>(a.options["products"]);
    if (!n || *n == 0) return Usage();
    o.products = *n;
  }
  if (a.options.count("seed")) {
    auto s = Number<std::uint64_t>(a.options["seed"]);
    if (!s) return Usage();
    o.seed = *s;
  }
  try {
    zunar::server::PublishCatalogue(a.positional[0], o.products, o.seed, std::cout);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server publish-catalogue: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int PublishProgramCommand(int argc, char** argv) {
  Arguments a = Parse(argc, argv, 2, {"version"}, {});
  if (!a.ok || a.positional.size() != 2) return Usage();
  try {
    zunar::server::PublishProgram(a.positional[0], a.positional[1], a.options["version"], std::cout);
  } catch (const std::exception& e) {
    std::cerr << "zunar-server publish-program: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if (command == "init") return Init(argc, argv);
  if (command == "serve") return Serve(argc, argv);
  if (command == "install-client") return Install(argc, argv);
  if (command == "publish-catalogue") return PublishCatalogueCommand(argc, argv);
  if (command == "publish-program") return PublishProgramCommand(argc, argv);
  return Usage();
}
