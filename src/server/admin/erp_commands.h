// The command lines of the ERP's commands (argv[1] is the command's name):
//
//   zunar-server import DIR prices|stock FILE       (erp_import.h)
//   zunar-server import DIR documents FOLDER        (document_import.h)
//   zunar-server export DIR orders|complaints [--since STAMP]   (erp_export.h)
//   zunar-server backup DIR FILE                    (world_backup.h)
//
// Each returns the exit code: 0 done, 1 refused or failed (one line on stderr saying why: a bad
// file names its file, line and column), 2 a wrong command line.
#pragma once

namespace zunar::server {

inline constexpr const char* kErpUsage =
    "  zunar-server import DIR prices|stock FILE\n"
    "  zunar-server import DIR documents FOLDER\n"
    "  zunar-server export DIR orders|complaints [--since STAMP]\n"
    "  zunar-server backup DIR FILE\n";

int ImportCommand(int argc, char** argv);
int ExportCommand(int argc, char** argv);
int BackupCommand(int argc, char** argv);

}  // namespace zunar::server
