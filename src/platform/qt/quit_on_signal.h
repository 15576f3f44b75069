// SIGTERM and SIGINT end the program the orderly way (the message loop ends and shutdown releases
// and deletes the pid file) instead of killing it where it stands.
#pragma once

namespace zunar::platform {

// Ends every running event loop when one of the signals arrives. Call once, on the main thread.
void QuitOnTerminationSignal();

}  // namespace zunar::platform
