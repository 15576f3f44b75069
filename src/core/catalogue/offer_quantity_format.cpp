#include "core/catalogue/offer_quantity_format.h"

#include <cmath>

#include "core/catalogue/offer_number_format.h"

namespace zunar::catalogue {
namespace {

std::string Number(double quantity, int decimals) {
  if (decimals < 0 || decimals > 3) return "";
  return FormatDecimal(quantity, decimals);
}

// Rounds to the nearest integer, an exact half to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double x) {
  const double floor = std::floor(x);
  const double diff = x - floor;
  if (diff < 0.5) return floor;
  if (diff > 0.5) return floor + 1;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

std::string Limited(double quantity, int decimals, double limit, const char* above) {
  const double r = RoundHalfEven(quantity);
  if (r == 0) return " - ";
  if (r <= limit) return Number(quantity, decimals);
  return above;
}

}  // namespace

std::string ilosc_in_format(double quantity, int mode, int decimals) {
  switch (mode) {
    case 2:
    case 5:
      return quantity != 0 ? " * " : " ";
    case 3:
      if (quantity == 0) return " 0 ";
      if (quantity == 1) return " 1 ";
      return " 2 ";
    case 4:
      return Number(quantity, decimals);
    case 6:
      return " ";
    case 7:
      return Limited(quantity, decimals, 10, ">10");
    case 8:
      return Limited(quantity, decimals, 5, ">5");
    default:
      return "";
  }
}

}  // namespace zunar::catalogue
