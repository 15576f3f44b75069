// The program folder: where the executable lies.
#pragma once

#include <string>

namespace zunar::app {

// Folder of the running executable with a trailing '/'; "./" when it cannot be determined.
std::string ProgramPath();

}  // namespace zunar::app
