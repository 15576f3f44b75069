// A small RGB canvas for the demo pictures of the photo service and the TecDoc picture server.
//
// Pixels are 8-bit R, G, B, row by row from the top-left corner. Drawing clips to the canvas, so
// callers may pass shapes that stick out. Text uses a built-in 5x7 bitmap font (upper-case
// letters, digits and a few signs; lower case is drawn as upper case, anything else as a blank).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zunar::server {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

class RasterImage {
 public:
  RasterImage(int width, int height, Rgb background = {255, 255, 255});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  Rgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgb colour);

  // A vertical blend from `top` to `bottom` over the whole canvas.
  void FillVerticalGradient(Rgb top, Rgb bottom);
  void FillRect(int x, int y, int w, int h, Rgb colour);
  void FrameRect(int x, int y, int w, int h, int thickness, Rgb colour);
  // A disc, or a ring when `innerRadius` > 0.
  void FillCircle(int cx, int cy, int radius, Rgb colour, int innerRadius = 0);
  void FillEllipse(int cx, int cy, int rx, int ry, Rgb colour);
  // Text with its top-left corner at (x, y); every font pixel becomes a `scale` x `scale` block.
  void DrawText(int x, int y, const std::string& text, int scale, Rgb colour);
  static int TextWidth(const std::string& text, int scale);

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace zunar::server
