// Currency: a money amount with exactly four decimal places, held as a whole number of
// ten-thousandths. Sums and products of prices are computed in it, never in binary floating point,
// so 2 x 10.005 is exactly 20.01.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/wire_json.h"

namespace zunar::documents {

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() = default;
  static constexpr Currency FromRaw(std::int64_t tenThousandths) {
    Currency c;
    c.raw_ = tenThousandths;
    return c;
  }
  static constexpr Currency FromUnits(std::int64_t units) { return FromRaw(units * kScale); }

  // The nearest amount with four decimals (halves away from zero), through the shortest decimal
  // text of the double, so 10.005 becomes 10.0050 and not 10.0049. NaN, infinities and amounts
  // beyond 900 billion give 0.
  static Currency FromDouble(double value);

  // A decimal text: blanks around it, an optional sign, digits with at most one '.' among them
  // (at least one digit). More than four decimals are rounded, halves away from zero. Anything
  // else, and amounts beyond 900 billion, give nullopt.
  static std::optional<Currency> Parse(std::string_view text);

  // A server value: a JSON number, or a string that Parse accepts; anything else (missing, null,
  // a word) is 0.
  static Currency FromJson(const app::Json& value);
  // The member `name` of `object` read like FromJson; 0 when `object` is not an object.
  static Currency Member(const app::Json& object, std::string_view name);

  constexpr std::int64_t Raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / kScale; }

  // The amount with `decimals` decimals (0 to 4), halves away from zero, with `separator` between
  // the whole and the fractional part: Format() of 20.0100 is "20.01". No thousands separator.
  std::string Format(int decimals = 2, char separator = '.') const;

  friend constexpr Currency operator+(Currency a, Currency b) { return FromRaw(a.raw_ + b.raw_); }
  friend constexpr Currency operator-(Currency a, Currency b) { return FromRaw(a.raw_ - b.raw_); }
  Currency& operator+=(Currency other) {
    raw_ += other.raw_;
    return *this;
  }
  // The product rounded to four decimals, halves to even (as the processor stores a currency
  // product).
  friend Currency operator*(Currency a, Currency b);

  friend constexpr bool operator==(Currency a, Currency b) { return a.raw_ == b.raw_; }
  friend constexpr auto operator<=>(Currency a, Currency b) { return a.raw_ <=> b.raw_; }

 private:
  std::int64_t raw_ = 0;
};

// "0.00": the amount with two decimals and '.' as the decimal separator.
inline std::string FormatMoney(Currency amount) { return amount.Format(2); }

}  // namespace zunar::documents
