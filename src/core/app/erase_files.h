// Deleting the files of a folder that match a wildcard pattern.
#pragma once

#include <string>

namespace zunar::app {

// Deletes every file (not folder) in `Source` whose name matches the shell wildcard `patern`
// ("*.*" means every file, as on the original platform). Stops at the first file that cannot be
// deleted; the remaining files stay. True when nothing failed.
bool EraseFiles(const std::string& Source, const std::string& patern);

}  // namespace zunar::app
