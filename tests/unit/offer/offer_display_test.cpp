#include <gtest/gtest.h>

#include <cmath>

#include "core/catalogue/offer_grid_layout.h"
#include "core/catalogue/offer_number_format.h"
#include "core/catalogue/offer_quantity_format.h"
#include "core/catalogue/offer_sort.h"

namespace zunar::catalogue {
namespace {

TEST(IloscInFormat, Modes) {
  struct Case {
    double quantity;
    int mode, decimals;
    const char* expected;
  };
  const Case cases[] = {
      {5, 2, 0, " * "},     {0, 2, 0, " "},       {-1, 5, 0, " * "},    {0, 5, 2, " "},
      {0, 3, 0, " 0 "},     {1, 3, 0, " 1 "},     {1.5, 3, 0, " 2 "},   {-2, 3, 0, " 2 "},
      {12.345, 4, 2, "12.35"}, {12, 4, 0, "12"},  {12, 4, 3, "12.000"}, {12, 4, 4, ""},
      {3, 6, 0, " "},       {0, 6, 0, " "},
      {10.5, 7, 1, "10.5"},  // rounds to 10 (ties to even): shown as a number
      {11, 7, 0, ">10"},    {0.4, 7, 0, " - "},   {0.5, 7, 0, " - "},   {1.5, 7, 0, "2"},
      {-3, 7, 0, "-3"},     {10.6, 7, 1, ">10"},
      {-3, 8, 0, "-3"},     {5.5, 8, 1, ">5"},    {4.5, 8, 1, "4.5"},   {0, 8, 0, " - "},
      {6, 8, 0, ">5"},      {5, 1, 0, ""},        {5, 9, 0, ""},        {5, 0, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ilosc_in_format(c.quantity, c.mode, c.decimals), c.expected)
        << c.quantity << " mode " << c.mode << " dec " << c.decimals;
  }
}

TEST(FormatDecimal, RoundsTheDecimalTextHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {10.005, 2, "10.01"}, {20.01, 2, "20.01"}, {0, 2, "0.00"},      {-1.005, 2, "-1.01"},
      {-0.001, 2, "0.00"},  {9.999, 2, "10.00"}, {99.5, 0, "100"},    {1234567.891, 1, "1234567.9"},
      {1e20, 0, "100000000000000000000"},        {NAN, 2, "0.00"},    {2.5, 0, "3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.expected) << c.value;
  EXPECT_EQ(FormatDecimal(1.5, 1, ','), "1,5");
}

TEST(OfferSort, SelectorTitlesAndSwitch) {
  EXPECT_EQ(SortTypeItemOf("SYMBOL"), 0);
  EXPECT_EQ(SortTypeItemOf("NAZWA"), 1);
  EXPECT_EQ(SortTypeItemOf("GRUPA"), 1);
  EXPECT_EQ(SortTagOfItem(0), "SYMBOL");
  EXPECT_EQ(SortTagOfItem(1), "NAZWA");
  EXPECT_EQ(SwitchedSort("SYMBOL"), "NAZWA");
  EXPECT_EQ(SwitchedSort("NAZWA"), "SYMBOL");
  EXPECT_EQ(SwitchedSort(""), "SYMBOL");
  EXPECT_EQ(SortOfColumnTitle("SYMBOLUTF"), "SYMBOL");
  EXPECT_EQ(SortOfColumnTitle("NAZWAUTF"), "NAZWA");
  EXPECT_EQ(SortOfColumnTitle("k_netto"), "");
}

TEST(OfferGridLayout, NameColumnTakesTheRest) {
  EXPECT_EQ(NameColumnWidth(800), 515);
  EXPECT_EQ(NameColumnWidth(100), 0);
}

}  // namespace
}  // namespace zunar::catalogue
