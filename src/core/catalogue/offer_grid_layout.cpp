#include "core/catalogue/offer_grid_layout.h"

namespace zunar::catalogue {

int NameColumnWidth(int gridWidth) {
  return NameColumnWidth(gridWidth, kPriceColumnWidth + kPriceColumnWidth + kSymbolColumnWidth);
}

int NameColumnWidth(int gridWidth, int otherColumnsWidth) {
  const int width = gridWidth - otherColumnsWidth - 25;
  return width < 0 ? 0 : width;
}

}  // namespace zunar::catalogue
