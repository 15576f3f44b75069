#include "core/app/version_compare.h"

#include <limits>

namespace zunar::app {

std::optional<std::int32_t> VersionTextToInt(const std::string& version) {
  std::int64_t value = 0;
  bool anyDigit = false;
  for (char c : version) {
    if (c == '.') continue;
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  if (!anyDigit) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

bool IsNewerVersion(const std::string& remwersja, const std::string& wersja) {
  auto remote = VersionTextToInt(remwersja);
  auto own = VersionTextToInt(wersja);
  return remote && own && *remote > *own;
}

}  // namespace zunar::app
