#include "core/catalogue/offer_grid_layout.h"

namespace zunar::catalogue {

int NameColumnWidth(int gridWidth) {
  const int width = gridWidth - (kPriceColumnWidth + kPriceColumnWidth + kSymbolColumnWidth) - 25;
  return width < 0 ? 0 : width;
}

}  // namespace zunar::catalogue
