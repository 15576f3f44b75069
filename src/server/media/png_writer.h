// PNG encoder for RGB canvases: one IHDR (8-bit truecolour, no interlace), the image data
// deflated with zlib in one IDAT chunk (filter "None" on every row), and IEND.
#pragma once

#include <string>

#include "server/media/raster_image.h"

namespace zunar::server {

// The complete PNG file as bytes. Throws std::runtime_error when zlib fails.
std::string EncodePng(const RasterImage& image);

}  // namespace zunar::server
