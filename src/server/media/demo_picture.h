// Demo product pictures: a drawn part (disc, filter, pad, belt, bulb or box, chosen from the
// product's name) on a soft background, with the symbol and a caption in the corner. The same
// arguments always give the same picture.
#pragma once

#include <cstdint>
#include <string>

#include "server/media/raster_image.h"

namespace zunar::server {

enum class PartShape { kDisc, kFilter, kPad, kBelt, kBulb, kBox };

// The shape that fits a product name ("Tarcza hamulcowa" -> disc, "Filtr oleju" -> filter, ...).
PartShape ShapeForName(const std::string& utf8Name);

// `variant` changes the view (colours and position), so several photos of one product differ; its
// number + 1 is printed in the corner. `colourSeed` varies the colours between products.
RasterImage MakeProductPicture(PartShape shape, const std::string& caption, int variant,
                               int width = 480, int height = 360, std::uint64_t colourSeed = 0);

}  // namespace zunar::server
