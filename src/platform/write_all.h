// Writing a whole buffer to a file descriptor, across short writes and interrupted calls.
#pragma once

#include <string>

namespace zunar::platform {

// True when every byte of `text` reached `fd`.
bool WriteAll(int fd, const std::string& text);

}  // namespace zunar::platform
