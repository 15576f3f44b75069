// `zunar-server init --demo`: the deterministic demo world (the layout of admin/world_init.h):
// a generated offer, the demo customers with every switch of the account to see, their documents,
// and secrets derived from the seed, so that the same (products, seed) gives the same world.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace zunar::server {

struct WorldOptions {
  std::size_t products = 3000;
  std::uint64_t seed = 1;
  std::vector<std::string> hosts = {"127.0.0.1", "::1", "localhost"};  // the server certificate's names
};

// Writes the demo world into `dir` (created when missing). Refuses a folder that already holds a
// world. Throws std::runtime_error on failure.
void InitWorld(const std::filesystem::path& dir, const WorldOptions& options, std::ostream& log);

}  // namespace zunar::server
