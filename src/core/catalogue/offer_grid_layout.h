// The offer grid `KATALOG_OFERTA_GRID`: its columns, their titles, widths and the row colours.
#pragma once

#include <array>
#include <cstdint>

namespace zunar::catalogue {

struct OfferColumn {
  const char* field;  // the dataset field shown
  const char* title;  // the title (not translated: field names)
  bool rightAlignedTitle;
};

// SYMBOLUTF "SYMBOL", NAZWAUTF "NAZWA", k_netto "NETTO", k_brutto "BRUTTO", in this order.
inline constexpr std::array<OfferColumn, 4> kOfferColumns{{
    {"SYMBOLUTF", "SYMBOL", false},
    {"NAZWAUTF", "NAZWA", false},
    {"k_netto", "NETTO", true},
    {"k_brutto", "BRUTTO", true},
}};

inline constexpr int kSymbolColumnWidth = 140;
inline constexpr int kPriceColumnWidth = 60;
inline constexpr int kOfferRowHeight = 17;
inline constexpr int kOfferTitleHeight = 21;
// White rows with every second one cream (0xRRGGBB).
inline constexpr std::uint32_t kOfferRowColour = 0xFFFFFF;
inline constexpr std::uint32_t kOfferAlternateRowColour = 0xFFFBF0;

// `autosizegrigd`: the name column takes the grid's width minus the other three columns minus 25
// (800 gives 515). Never below 0.
int NameColumnWidth(int gridWidth);
// The same when the other columns are `otherColumnsWidth` wide together (a title wider than its
// column's width, or price columns hidden for the account).
int NameColumnWidth(int gridWidth, int otherColumnsWidth);

}  // namespace zunar::catalogue
