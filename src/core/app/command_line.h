// The command line and the switch test isParam.
#pragma once

#include <string>
#include <vector>

namespace zunar::app {

// Remembers the program's arguments (argument 0 = the executable). Without it the arguments are read
// from /proc/self/cmdline.
void SetCommandLine(int argc, const char* const* argv);
void SetCommandLine(std::vector<std::string> arguments);

// True when `param`, upper-cased, equals one upper-cased argument, or the name part of an argument of
// the form name=value: isParam("DEBUG") holds for "debug", "Debug" and "DEBUG=1".
bool isParam(const std::string& param);

}  // namespace zunar::app
