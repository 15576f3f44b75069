// zunar-server: the reference wholesaler. Each command family lives in admin/ and joins the table
// below with one line.
#include "server/admin/client_installer.h"
#include "server/admin/customer_command.h"
#include "server/admin/erp_commands.h"
#include "server/admin/publish_command.h"
#include "server/admin/serve_command.h"
#include "server/admin/update_key.h"
#include "server/admin/world_init.h"

#include <cstring>
#include <iostream>

namespace {

struct Command {
  const char* name;
  int (*run)(int argc, char** argv);  // argv[1] is the command's name
  const char* usage;
};

const Command kCommands[] = {
    {"init", zunar::server::InitCommand, "init DIR [--name HOST[,HOST...]] [--demo [--products N] [--seed S]]"},
    {"serve", zunar::server::ServeCommand,
     "serve DIR [--listen ADDR] [--port N] [--photo-port N] [--plain-http] [--threads N] [--login-failures N]"
     " [--minimal]"},
    {"customer", zunar::server::CustomerCommand, "customer add|set|passwd|block|unblock|list|show DIR ..."},
    {"install-client", zunar::server::InstallClientCommand,
     "install-client DIR [CLIENTDIR] [--package] --port N [--customer C] [--address ADDR]  (password on stdin)"},
    {"publish-catalogue", zunar::server::PublishCatalogueCommand,
     "publish-catalogue DIR --source SOURCE | publish-catalogue DIR [--products N] [--seed S]  (demo)"},
    {"publish-program", zunar::server::PublishProgramCommand,
     "publish-program DIR PROGRAM [--version V] [--key KEYFILE]"},
    {"keygen", [](int argc, char** argv) { return zunar::server::KeygenCommand(argc, argv, std::cout, std::cerr); },
     "keygen DIR KEYFILE"},
    {"import", zunar::server::ImportCommand, "import DIR prices|stock FILE | import DIR documents FOLDER"},
    {"export", zunar::server::ExportCommand, "export DIR orders|complaints [--since STAMP]"},
    {"backup", zunar::server::BackupCommand, "backup DIR FILE"},
};

int Usage() {
  std::cerr << "usage:\n";
  for (const auto& c : kCommands) std::cerr << "  zunar-server " << c.usage << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  for (const auto& c : kCommands)
    if (std::strcmp(argv[1], c.name) == 0) return c.run(argc, argv);
  return Usage();
}
