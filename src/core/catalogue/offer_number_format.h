// Numbers as the offer list and the views show them: a fixed number of decimals ("0", "0.0",
// "0.00", "0.000"), halves away from zero, no thousands separator.
#pragma once

#include <string>

namespace zunar::catalogue {

// The decimal separator of numbers on screen.
inline constexpr char kDecimalSeparator = '.';

// `value` with `decimals` decimals (0 to 6), rounded on its shortest decimal text, so 10.005 with
// two decimals is "10.01". NaN and infinities give "0" with the decimals.
std::string FormatDecimal(double value, int decimals, char separator = kDecimalSeparator);

// The catalogue prices of the grid: FormatDecimal(value, 2).
inline std::string FormatPrice(double value) { return FormatDecimal(value, 2); }

}  // namespace zunar::catalogue
