#include "core/app/text_utils.h"

namespace zunar::app {

std::string zeroL(const std::string& kod, int count) {
  int characters = 0;
  for (unsigned char c : kod) {
    if ((c & 0xC0) != 0x80) ++characters;  // count lead bytes only
  }
  if (characters >= count) return kod;
  return std::string(static_cast<std::size_t>(count - characters), '0') + kod;
}

}  // namespace zunar::app
