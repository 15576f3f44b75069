// Keeps secrets out of the debug window and the log: the client's password ("pass") and the photo
// service's password ("photo_pass", which the account answer carries) are shown masked.
#pragma once

#include <string>
#include <string_view>

namespace zunar::connection {

// The JSON text with the value of every member named `member` replaced by "***" ("pass":"***"); other
// text is unchanged. Works on serialised requests (escaped solidus and quotes included).
std::string MaskJsonMember(std::string_view jsonText, std::string_view member);

// The JSON text with "pass" and "photo_pass" masked.
std::string MaskSecrets(std::string_view jsonText);

}  // namespace zunar::connection
