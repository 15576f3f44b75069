// HTTP Basic authentication check for the photo and picture servers.
#pragma once

#include <optional>
#include <string>

namespace zunar::server {

// True when `authorization` (the request's Authorization header) is "Basic " + base64 of
// user + ":" + password and both match. The comparison takes the same time whatever the
// difference (digests compared with a constant-time compare).
struct BasicCredentials {
  std::string user, password;
};

// The user and password of an Authorization header "Basic " + base64 of user + ":" + password;
// nullopt for any other header (missing, another scheme, bad base64, no colon).
std::optional<BasicCredentials> ParseBasicAuth(const std::string& authorization);

bool BasicAuthMatches(const std::string& authorization, const std::string& user, const std::string& password);

}  // namespace zunar::server
