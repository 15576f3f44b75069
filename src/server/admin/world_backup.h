// `zunar-server backup DIR FILE`: a consistent copy of the world's database while the server
// serves, through SQLite's online backup: one read of one moment of the world (orders committed
// meanwhile go on, and are in the next backup), written beside FILE and renamed into place, so
// that FILE is always a whole backup. Readable by its owner only, like the world: it holds the
// password hashes and the world's secrets.
//
// Restoring (README): stop the server, copy FILE to DIR/world.db3, delete DIR/world.db3-wal and
// DIR/world.db3-shm, start the server.
#pragma once

#include <filesystem>
#include <ostream>

namespace zunar::server {

// Throws std::runtime_error on failure (FILE is then left as it was).
void BackupWorld(const std::filesystem::path& worldDir, const std::filesystem::path& file, std::ostream& log);

}  // namespace zunar::server
