// HTTP Basic authentication check for the photo and picture servers.
#pragma once

#include <string>

namespace zunar::server {

// True when `authorization` (the request's Authorization header) is "Basic " + base64 of
// user + ":" + password and both match. The comparison takes the same time whatever the
// difference (digests compared with a constant-time compare).
bool BasicAuthMatches(const std::string& authorization, const std::string& user, const std::string& password);

}  // namespace zunar::server
