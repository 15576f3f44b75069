/*
 * Turns the import, export and backup command lines into calls of the import, export and backup
 * functions; a command line of the wrong shape prints the usage and returns 2, and Run turns any
 * std::exception from the work into one stderr line and exit code 1.
 */
#include "server/admin/erp_commands.h"

#include "server/admin/document_import.h"
#include "server/admin/erp_export.h"
#include "server/admin/erp_import.h"
#include "server/admin/world_backup.h"

#include <charconv>
#include <exception>
#include <iostream>
#include <string>

namespace zunar::server {
namespace {

int WrongLine(const char* command) {
  std::cerr << "usage (" << command << "):\n" << kErpUsage;
  return 2;
}

// Runs `work`; a failure is one line on stderr and exit code 1.
template <typename Work>
int Run(const char* command, Work work) {
  try {
    work();
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "zunar-server " << command << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int ImportCommand(int argc, char** argv) {
  // argv[0] is the program and argv[1] the command, so "import DIR KIND FILE" is exactly five
  // words.
  if (argc != 5) return WrongLine("import");
  const std::string world = argv[2], kind = argv[3], file = argv[4];
  if (kind == "prices") return Run("import", [&] { ImportPrices(world, file, std::cout); });
  if (kind == "stock") return Run("import", [&] { ImportStock(world, file, std::cout); });
  if (kind == "documents") return Run("import", [&] { ImportDocuments(world, file, std::cout); });
  return WrongLine("import");
}

int ExportCommand(int argc, char** argv) {
  if (argc != 4 && argc != 6) return WrongLine("export");
  const std::string world = argv[2], kind = argv[3];
  if (kind != "orders" && kind != "complaints") return WrongLine("export");
  std::int64_t since = 0;
  if (argc == 6) {
    const std::string option = argv[4], value = argv[5];
    // The whole value must parse as a non-negative integer, so "--since 12x" or "--since -1"
    // prints the usage instead of running.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), since);
    if (option != "--since" || ec != std::errc() || end != value.data() + value.size() || since < 0)
      return WrongLine("export");
  }
  // The lines go to stdout; what to pass next time to stderr, so the lines stay clean JSON.
  return Run("export", [&] {
    const ErpExport done = ExportForErp(world, kind, since, std::cout);
    std::cerr << done.count << " " << kind << " exported; next time: --since " << done.lastStamp << "\n";
  });
}

int BackupCommand(int argc, char** argv) {
  if (argc != 4) return WrongLine("backup");
  return Run("backup", [&] { BackupWorld(argv[2], argv[3], std::cout); });
}

}  // namespace zunar::server
