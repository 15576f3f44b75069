#include "core/app/installation_layout.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/app/program_path.h"

namespace zunar::app {

namespace {
constexpr const char* kAppFolder = "zunar2/";

std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// "<prefix>/share/zunar2/" for a program in "<prefix>/bin/".
std::string SharedProgramFiles(const std::string& programFolder) {
  return std::filesystem::path(programFolder + "../share/" + kAppFolder).lexically_normal().string();
}
}  // namespace

InstallationLayout ChooseInstallationLayout(const InstallationFacts& facts) {
  InstallationLayout layout;
  const bool systemWide = facts.hasSharedProgramFiles || !facts.programFolderWritable;
  // Without a data folder there is nowhere else to go: the program stays where it is.
  if (!systemWide || facts.userDataFolder.empty()) {
    layout.kind = InstallationKind::Portable;
    layout.dataFolder = facts.programFolder;
    layout.programFiles = facts.programFolder;
    return layout;
  }
  layout.kind = InstallationKind::SystemWide;
  layout.dataFolder = WithSlash(facts.userDataFolder);
  layout.programFiles =
      facts.hasSharedProgramFiles ? SharedProgramFiles(facts.programFolder) : facts.programFolder;
  return layout;
}

std::string UserDataFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && xdgDataHome[0] == '/') return WithSlash(xdgDataHome) + kAppFolder;
  if (home && home[0] == '/') return WithSlash(home) + ".local/share/" + kAppFolder;
  return {};
}

InstallationFacts InstallationFactsOf(const std::string& programFolder, const std::string& userDataFolder) {
  InstallationFacts facts;
  facts.programFolder = WithSlash(programFolder);
  facts.programFolderWritable = ::access(facts.programFolder.c_str(), W_OK) == 0;
  std::error_code ec;
  facts.hasSharedProgramFiles = std::filesystem::is_directory(SharedProgramFiles(facts.programFolder), ec);
  facts.userDataFolder = userDataFolder;
  return facts;
}

InstallationFacts CurrentInstallationFacts() {
  return InstallationFactsOf(ProgramPath(), CurrentUserDataFolder());
}

std::string CurrentUserDataFolder() {
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    if (const passwd* user = ::getpwuid(::getuid())) home = user->pw_dir;
  }
  return UserDataFolder(std::getenv("XDG_DATA_HOME"), home);
}

const InstallationLayout& CurrentInstallationLayout() {
  static const InstallationLayout layout = ChooseInstallationLayout(CurrentInstallationFacts());
  return layout;
}

bool IsSystemWideInstallation() {
  return CurrentInstallationLayout().kind == InstallationKind::SystemWide;
}

}  // namespace zunar::app
