#include "server/tecdoc/tecdoc_keys.h"

#include <cctype>

namespace zunar::server::tecdoc {

std::string NormalizeNumber(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == ' ' || ch == '_' || ch == '-' || ch == '.' || ch == ',') continue;
    out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
  }
  return out;
}

std::uint64_t StableHash(const std::string& text, std::uint64_t salt) {
  std::uint64_t hash = 1469598103934665603ULL ^ (salt * 1099511628211ULL);
  for (unsigned char ch : text) {
    hash ^= ch;
    hash *= 1099511628211ULL;
  }
  hash ^= hash >> 29;
  hash *= 0xBF58476D1CE4E5B9ULL;
  hash ^= hash >> 32;
  return hash;
}

std::string MediaFolder(const std::string& type, const std::string& dlnr) {
  std::string padded = dlnr;
  while (padded.size() < 4) padded.insert(padded.begin(), '0');
  const char* prefix = type.rfind('3', 0) == 0 ? "jpg" : type.rfind('1', 0) == 0 ? "bmp" : "pdf";
  return prefix + padded;
}

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  std::size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

}  // namespace zunar::server::tecdoc
