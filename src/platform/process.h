// Process-level services: own id and executable, terminating another process, processor affinity.
#pragma once

#include <string>
#include <vector>

namespace zunar::platform {

// Decimal id of the running process.
int CurrentProcessId();

// Full path of the running executable (resolved /proc/self/exe), empty when it cannot be read.
std::string ExecutablePath();

// Ends the process with this id at once (the equivalent of a hard terminate). False when no such
// process exists, we may not signal it, the id is not a positive number, or the signal failed.
// Ids <= 0 are refused: kill() would address a whole process group or every process.
bool TerminateProcessByID(int processId);

// Asks the process to end the orderly way (SIGTERM; the client closes as by "Koniec"). False when
// the id is not a positive number or the signal could not be sent.
bool AskProcessToEnd(int processId);

// The ids of the running processes whose parent is `processId`.
std::vector<int> ChildProcesses(int processId);

// Ends the process and every process it started, at once (TerminateProcessByID for the process,
// then its descendants, which would otherwise live on without it). Returns what ending the
// process itself returned.
bool TerminateProcessTree(int processId);

// Marks every open file of the process beyond the standard three to be closed when a program is
// started. A program started afterwards then holds nothing of ours: a socket it kept open would
// keep the browser engine's helper processes of this program alive after it has ended.
void KeepOpenFilesFromStartedPrograms();

// Binds the running process to its first permitted processor. False when the system refused.
bool BindToFirstProcessor();

}  // namespace zunar::platform
