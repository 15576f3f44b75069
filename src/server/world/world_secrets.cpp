#include "server/world/world_secrets.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace zunar::server {

std::string RandomText(std::size_t length, const std::string& alphabet) {
  if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("RandomText: bad alphabet");
  // Bytes at or above the largest multiple of the alphabet's size are drawn again: no letter is
  // likelier than another.
  const unsigned limit = 256 - 256 % static_cast<unsigned>(alphabet.size());
  std::string out;
  while (out.size() < length) {
    unsigned char buf[64];
    ssize_t n = ::getrandom(buf, sizeof buf, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the system's random source failed");
    }
    for (ssize_t i = 0; i < n && out.size() < length; ++i)
      if (buf[i] < limit) out += alphabet[buf[i] % alphabet.size()];
  }
  return out;
}

WorldSecrets NewWorldSecrets() {
  const std::string hex = "0123456789ABCDEF";
  // The photo login travels in a URL ("http://USER:PASS@host"): letters and digits only.
  const std::string plain = "abcdefghijkmnpqrstuvwxyz23456789";
  return {"Z" + RandomText(15, hex), "foto" + RandomText(8, plain), RandomText(20, plain)};
}

}  // namespace zunar::server
