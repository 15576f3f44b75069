// The normal start's prologue (steps 1 to 11, see NormalStartPrologue in startup.h) telling the
// entry routine why it could not take the single-instance lock.
#pragma once

#include <optional>
#include <string>

#include "core/app/startup.h"

namespace zunar::app {

// As NormalStartPrologue(paths); when the lock was not taken because the pid file cannot be made
// (not because another instance runs, which stays silent), `ioError` describes the I/O error the
// start ends with (exit code 1). The data module `Dane` exists while a pending update installs.
std::optional<platform::SingleInstanceLock> NormalStartPrologue(const StartPaths& paths,
                                                                std::string* ioError);

// AcquireInstanceLock with the same report.
std::optional<platform::SingleInstanceLock> AcquireInstanceLock(const StartPaths& paths,
                                                                std::string* ioError);

}  // namespace zunar::app
