// The entry routine of the client: chooses the mode by the executable's name and runs the start-up
// of that mode, the message loop and the shutdown. Returns the process exit code.
#pragma once

namespace zunar::app {

int RunClient(int argc, char** argv);

}  // namespace zunar::app
