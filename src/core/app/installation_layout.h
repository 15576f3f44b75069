// Where an installation keeps its files.
//
// A portable installation is a folder the user can write (as `zunar-server install-client` makes
// it): the program, its read-only files and the user's files all lie beside the executable, and the
// program updates itself there.
//
// A system-wide installation is one the user cannot write (a package installs the program as
// /usr/bin/zunar2): the user's own files (zunar2.cfg, zunar-ca.pem, db/, temp/, download/, run.log,
// zunar.pid) go to the user's data folder, "$XDG_DATA_HOME/zunar2/" or "~/.local/share/zunar2/",
// and the read-only program files (img/, raport/, Style.qss) are read from the installation's
// "<prefix>/share/zunar2/". The system's packages update it; the program never writes there.
//
// The rule: the installation is system-wide when the executable's folder is not writable, or when
// "../share/zunar2/" lies beside that folder (a packaged layout, which stays system-wide even for a
// user, such as root, who could write it). Otherwise it is portable.
#pragma once

#include <string>

namespace zunar::app {

enum class InstallationKind { Portable, SystemWide };

struct InstallationLayout {
  InstallationKind kind = InstallationKind::Portable;
  std::string dataFolder;    // the user's files; trailing '/'
  std::string programFiles;  // img/, raport/, Style.qss; trailing '/'
};

// What the rule looks at, so that it can be decided without touching the file system.
struct InstallationFacts {
  std::string programFolder;       // the executable's folder, trailing '/'
  bool programFolderWritable = false;
  bool hasSharedProgramFiles = false;  // programFolder + "../share/zunar2/" is a folder
  std::string userDataFolder;      // UserDataFolder(...)
};

// The rule above.
InstallationLayout ChooseInstallationLayout(const InstallationFacts& facts);

// "$XDG_DATA_HOME/zunar2/" when that is an absolute path, else `home` + "/.local/share/zunar2/";
// empty when neither is usable.
std::string UserDataFolder(const char* xdgDataHome, const char* home);

// UserDataFolder of the running user's environment (the password database when HOME is unset).
std::string CurrentUserDataFolder();

// The facts of a program in `programFolder`, read from the file system: whether the user may write
// the folder, whether the shared files lie beside it.
InstallationFacts InstallationFactsOf(const std::string& programFolder, const std::string& userDataFolder);

// The facts of the running program: InstallationFactsOf(ProgramPath(), CurrentUserDataFolder()).
InstallationFacts CurrentInstallationFacts();

// The running program's layout, decided once per process.
const InstallationLayout& CurrentInstallationLayout();

// True for a system-wide installation: it is updated by the system's packages, never by the
// program's own self-update.
bool IsSystemWideInstallation();

}  // namespace zunar::app
