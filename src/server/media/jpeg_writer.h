// Baseline JPEG encoder (sequential DCT, Huffman coded) for RGB canvases.
//
// File: SOI, APP0 "JFIF", two quantisation tables (luminance, chrominance; the example tables of
// the JPEG standard scaled by the quality), SOF0 with three components Y, Cb, Cr at full
// resolution (4:4:4), one DC and one AC Huffman table shared by all components, SOS, the
// entropy-coded blocks with 0xFF byte stuffing, EOI.
//
// The Huffman tables are fixed, not optimised: every DC category gets a 4-bit code and every AC
// symbol (EOB, ZRL, run 0-15 x size 1-10) an 8-bit code. Files are a little larger than an
// optimising encoder's, which does not matter for demo pictures; decoders accept any valid table.
#pragma once

#include <string>

#include "server/media/raster_image.h"

namespace zunar::server {

// The complete JPEG file; `quality` 1-100 as in the usual encoders.
std::string EncodeJpeg(const RasterImage& image, int quality = 85);

}  // namespace zunar::server
