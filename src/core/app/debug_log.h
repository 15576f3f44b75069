// debug(): a message for the debug window, and optionally the log file too.
#pragma once

#include <string>

#include "platform/debug_sink.h"

namespace zunar::app {

// Hands `mesg` to the debug window's listener (platform::SetDebugListener); when `tolog` is true it
// also appends it to "run.log" exactly as toLog does.
void debug(const std::string& mesg, bool tolog = false);

}  // namespace zunar::app
