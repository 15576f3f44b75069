// The one exception type of the catalogue engine: a file that cannot be opened, read or written as
// a catalogue table or index. The message is one line that names the file and the reason; callers
// treat the table as missing.
#pragma once

#include <stdexcept>
#include <string>

namespace zunar::catalogue {

class CatalogueError : public std::runtime_error {
 public:
  explicit CatalogueError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zunar::catalogue
