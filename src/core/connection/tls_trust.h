// Which certificates the client trusts for HTTPS. Certificates are always verified (peer and host
// name) against the system's store; an installation may add its own CA in the file "zunar-ca.pem"
// beside the program, or in the user's data folder for a system-wide installation (a wholesaler
// whose server certificate comes from its own CA). There is no way to switch verification off.
#pragma once

#include <optional>
#include <string>

namespace zunar::connection {

inline constexpr const char* kExtraCaFileName = "zunar-ca.pem";

// Names the extra CA file; nullopt returns to the default, the installation's data folder +
// kExtraCaFileName.
// Thread-safe; takes effect for the next request.
void SetExtraCaFile(std::optional<std::string> path);

// The extra CA file to add to the system's store, or "" when there is none (the file is missing).
std::string ExtraCaFile();

}  // namespace zunar::connection
