#include "core/documents/currency.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zunar::documents {
namespace {

// Amounts beyond this many whole units are refused: their products would not fit.
constexpr std::int64_t kMaxUnits = 900'000'000'000LL;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<Currency> Currency::Parse(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  std::int64_t units = 0;
  std::int64_t fraction = 0;  // ten-thousandths
  int fractionDigits = 0;
  int digits = 0;
  bool point = false;
  bool roundUp = false;
  for (char c : text) {
    if (c == '.') {
      if (point) return std::nullopt;
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    ++digits;
    const int d = c - '0';
    if (!point) {
      units = units * 10 + d;
      if (units > kMaxUnits) return std::nullopt;
    } else if (fractionDigits < 4) {
      fraction = fraction * 10 + d;
      ++fractionDigits;
    } else if (fractionDigits == 4) {
      roundUp = d >= 5;  // the fifth decimal decides; halves go away from zero
      ++fractionDigits;
    }
  }
  if (digits == 0) return std::nullopt;
  for (int i = std::min(fractionDigits, 4); i < 4; ++i) fraction *= 10;
  std::int64_t raw = units * kScale + fraction + (roundUp ? 1 : 0);
  return FromRaw(negative ? -raw : raw);
}

Currency Currency::FromDouble(double value) {
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(kMaxUnits)) return {};
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return {};
  return Parse(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer))).value_or(Currency());
}

Currency Currency::FromJson(const app::Json& value) {
  if (value.is_number_integer()) {
    const auto v = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                              : static_cast<double>(value.get<std::int64_t>());
    return FromDouble(v);
  }
  if (value.is_number()) return FromDouble(value.get<double>());
  if (value.is_string()) return Parse(value.get_ref<const std::string&>()).value_or(Currency());
  return {};
}

Currency Currency::Member(const app::Json& object, std::string_view name) {
  if (!object.is_object()) return {};
  const auto it = object.find(name);
  return it == object.end() ? Currency() : FromJson(*it);
}

Currency operator*(Currency a, Currency b) {
  const __int128 product = static_cast<__int128>(a.raw_) * b.raw_;
  __int128 quotient = product / Currency::kScale;
  const __int128 remainder = product % Currency::kScale;
  const __int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
  if (twice > Currency::kScale || (twice == Currency::kScale && (quotient % 2 != 0))) {
    quotient += product < 0 ? -1 : 1;
  }
  return Currency::FromRaw(static_cast<std::int64_t>(quotient));
}

std::string Currency::Format(int decimals, char separator) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  std::int64_t step = 1;
  for (int i = decimals; i < 4; ++i) step *= 10;
  const bool negative = raw_ < 0;
  std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(raw_ + 1)) + 1 : static_cast<std::uint64_t>(raw_);
  magnitude = (magnitude + static_cast<std::uint64_t>(step) / 2) / static_cast<std::uint64_t>(step);
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  std::string out = std::to_string(magnitude / scale);
  if (decimals > 0) {
    std::string fraction = std::to_string(magnitude % scale);
    out += separator;
    out += std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  if (negative && magnitude != 0) out.insert(out.begin(), '-');
  return out;
}

}  // namespace zunar::documents
