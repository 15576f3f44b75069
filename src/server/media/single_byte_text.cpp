#include "server/media/single_byte_text.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace zunar::server {

std::string Utf8ToCodePage(const std::string& utf8, const char* codePage) {
  bool ascii = true;
  for (unsigned char ch : utf8) {
    if (ch >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return utf8;

  std::string target = std::string(codePage) + "//TRANSLIT";
  iconv_t cd = iconv_open(target.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error("iconv: no conversion to " + std::string(codePage));
  }
  std::string out;
  out.reserve(utf8.size());
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[256];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (rc == static_cast<size_t>(-1) && errno != E2BIG) {
      // An invalid or unconvertible sequence: write "?" and skip one UTF-8 character.
      out.push_back('?');
      do {
        ++in;
        --inLeft;
      } while (inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace zunar::server
