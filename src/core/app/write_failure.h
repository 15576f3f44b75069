// Why a file could not be written, in words the user acts on: a full disk, a read-only disk, a
// missing permission, or the system's own text for anything else.
#pragma once

#include <string>
#include <system_error>

namespace zunar::app {

// The cause of a failed write or file creation with the error number `error` (translated).
std::string WriteFailureText(int error);
std::string WriteFailureText(const std::error_code& error);

// Whether `error` means that the disk has no room left (the user frees space, nothing else helps).
bool IsDiskFull(int error);

}  // namespace zunar::app
