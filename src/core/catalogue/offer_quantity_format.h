// `ilosc_in_format`: a stock quantity shown in the account's stock display mode ("stany").
//
//   mode 2 or 5  " * " when the quantity is not 0, otherwise " "
//   mode 3       " 0 " for 0, " 1 " for exactly 1, otherwise " 2 "
//   mode 4       the number
//   mode 6       " "
//   mode 7       r = the quantity rounded to an integer, ties to even: r = 0 gives " - ", r <= 10
//                the number (of the unrounded quantity), r > 10 ">10"
//   mode 8       as 7 with the limit 5 (">5")
//   other        ""
//
// "The number" is the quantity with `decimals` (the product's ILDEC, 0 to 3) decimals; for any
// other ILDEC it is the empty text.
#pragma once

#include <string>

namespace zunar::catalogue {

std::string ilosc_in_format(double quantity, int mode, int decimals);

}  // namespace zunar::catalogue
