// The two modes of the executable, chosen by its file name.
#pragma once

#include <string>

namespace zunar::app {

enum class StartMode { Normal, UpdaterCopy };

// ".exe" on Windows, "" elsewhere.
std::string ExecutableSuffix();

// "zunar2" and the updater copy "x0u0p", each with the executable suffix.
std::string NormalExecutableName();
std::string UpdaterExecutableName();

// Updater-copy mode when the file-name part of `executablePath` equals UpdaterExecutableName()
// (case-sensitive); normal mode otherwise.
StartMode SelectStartMode(const std::string& executablePath);

}  // namespace zunar::app
