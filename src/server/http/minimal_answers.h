// The "minimal answers" mode of `serve --minimal`: every JSON answer of the order server keeps only
// the members the protocol requires a server to send and the client reads, so that a client which
// leans on anything more (an optional flag, the session id, a member of our own) fails in our
// tests and not at a wholesaler whose server sends no more than that.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace zunar::server {

// Removes from `answer` of the endpoint `path` ("/ZAM2/", "/UPL", "/version.json", ...) every
// member that the protocol does not require; the members of objects inside arrays likewise. An
// unknown path leaves the answer as it is.
void MakeMinimal(std::string_view path, nlohmann::json& answer);

// The same for an answer's text; a text that is no JSON object is returned unchanged.
std::string MinimalAnswerText(std::string_view path, const std::string& text);

}  // namespace zunar::server
