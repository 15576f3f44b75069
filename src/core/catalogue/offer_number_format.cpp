#include "core/catalogue/offer_number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace zunar::catalogue {

std::string FormatDecimal(double value, int decimals, char separator) {
  decimals = std::clamp(decimals, 0, 6);
  if (!std::isfinite(value)) value = 0;
  // The shortest text that reads back as the same double: rounding it as decimal digits gives
  // what a person expects of 10.005, where the binary value lies just below.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
  const std::string_view text =
      result.ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)) : "0";
  const std::size_t point = text.find('.');
  std::string whole(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
  const bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  std::string digits = whole + fraction;
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  std::string out = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    out += separator;
    out += digits.substr(digits.size() - static_cast<std::size_t>(decimals));
  }
  const bool zero = std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace zunar::catalogue
