// `zunar-server init`: a deterministic demo world in one folder.
//
//   world.db3         the server's state (customers, prices, stock, documents, ...)
//   catalogue/db/     the client's catalogue files (scrambled dBase tables, .mdx, tervin.db3)
//   upload/PL/db/     their gzip copies offered through the update manifest
//   update/update.zip the program archive announced by "/version.json"
//   tls/              the demo CA (ca.pem is what clients trust) and the server certificate
//   tecdoc/, media/   the TecDoc text service's and the photo service's data
//   README.txt        the demo customers and how to serve the world
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace zunar::server {

struct WorldOptions {
  std::size_t products = 3000;
  std::uint64_t seed = 1;
  std::filesystem::path clientDir;  // where the client program is (for update.zip); may be empty
};

// Writes the world into `dir` (created when missing). Refuses a folder that already holds a
// world. Throws std::runtime_error on failure.
void InitWorld(const std::filesystem::path& dir, const WorldOptions& options, std::ostream& log);

}  // namespace zunar::server
