// SIGTERM and SIGINT end the program the orderly way (the message loop ends and shutdown releases
// and deletes the pid file) instead of killing it where it stands.
#pragma once

namespace zunar::platform {

// Catches the signals from now on; call first thing, before the single-instance lock is taken.
void CatchTerminationSignals();

// Ends every running event loop when a signal arrives (call once the application object exists);
// a signal that came earlier is acted on at once.
void QuitOnTerminationSignal();

// A signal arrived: start-up skips the message loop and goes to shutdown.
bool TerminationRequested();

}  // namespace zunar::platform
