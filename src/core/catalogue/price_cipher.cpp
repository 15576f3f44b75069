#include "core/catalogue/price_cipher.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace zunar::catalogue {
namespace {

std::mutex g_keyMutex;
std::string& InstalledKey() {
  static std::string key(kDefaultPriceKey);
  return key;
}

std::string Shift(std::string_view text, std::string_view key, int direction) {
  std::string out(text);
  if (key.empty()) return out;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int shift = static_cast<unsigned char>(key[i % key.size()]) - 48;
    out[i] = static_cast<char>(static_cast<unsigned char>(out[i]) - direction * shift);
  }
  return out;
}

}  // namespace

std::string PriceKey() {
  std::lock_guard lock(g_keyMutex);
  return InstalledKey();
}

bool SetPriceKey(std::string_view key) {
  if (key.size() != 10) return false;
  for (char c : key) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  std::lock_guard lock(g_keyMutex);
  InstalledKey() = std::string(key);
  return true;
}

std::string GronsfeldDecipher(std::string_view text, std::string_view key) { return Shift(text, key, 1); }

std::string GronsfeldEncipher(std::string_view text, std::string_view key) { return Shift(text, key, -1); }

std::optional<double> TryDecipherPrice(std::string_view text, std::string_view key) {
  const std::string plain = GronsfeldDecipher(text, key);
  std::size_t b = 0, e = plain.size();
  while (b < e && plain[b] == ' ') ++b;
  while (e > b && plain[e - 1] == ' ') --e;
  if (b == e) return std::nullopt;
  const char* first = plain.data() + b;
  const char* last = plain.data() + e;
  if (*first == '+') ++first;  // a leading plus reads as a number too
  double value = 0;
  const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
  if (first == last || ec != std::errc() || ptr != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

double DecipherPrice(std::string_view text, std::string_view key) { return TryDecipherPrice(text, key).value_or(0); }

double DE3332541(std::string_view text) { return DecipherPrice(text, PriceKey()); }

std::string EncipherPrice(double price, std::string_view key, int width) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", price);
  std::string text(buf);
  if (static_cast<int>(text.size()) < width) text.append(width - text.size(), ' ');
  return GronsfeldEncipher(text, key);
}

}  // namespace zunar::catalogue
