// The secrets a world is made with and those the commands generate: text drawn from the system's
// random source, so that no two installations share a catalogue key or a photo login.
#pragma once

#include <cstddef>
#include <string>

namespace zunar::server {

// `length` characters of `alphabet`, each drawn uniformly from the system's random source.
// Throws std::runtime_error when that source fails.
std::string RandomText(std::size_t length, const std::string& alphabet);

struct WorldSecrets {
  std::string xorstr;     // the catalogue key
  std::string photoUser;  // the photo service's login
  std::string photoPass;
};

// Fresh random secrets for a new world.
WorldSecrets NewWorldSecrets();

}  // namespace zunar::server
