#include "server/media/demo_picture.h"

#include <algorithm>
#include <cctype>

namespace zunar::server {
namespace {

bool Contains(const std::string& haystack, const char* needle) {
  return haystack.find(needle) != std::string::npos;
}

std::string Lower(const std::string& text) {
  std::string out = text;
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

Rgb Shade(Rgb colour, int delta) {
  auto clamp = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
  return {clamp(colour.r + delta), clamp(colour.g + delta), clamp(colour.b + delta)};
}

}  // namespace

PartShape ShapeForName(const std::string& utf8Name) {
  std::string name = Lower(utf8Name);
  if (Contains(name, "tarcz") || Contains(name, "bęb") || Contains(name, "koło") || Contains(name, "lozysk") ||
      Contains(name, "łożysk")) {
    return PartShape::kDisc;
  }
  if (Contains(name, "filtr") || Contains(name, "amortyz") || Contains(name, "świec") || Contains(name, "swiec")) {
    return PartShape::kFilter;
  }
  if (Contains(name, "klock") || Contains(name, "szczęk") || Contains(name, "wycieracz") || Contains(name, "pióro")) {
    return PartShape::kPad;
  }
  if (Contains(name, "pas") || Contains(name, "uszczel") || Contains(name, "oring")) return PartShape::kBelt;
  if (Contains(name, "arówk") || Contains(name, "lamp") || Contains(name, "reflekt")) return PartShape::kBulb;
  return PartShape::kBox;
}

RasterImage MakeProductPicture(PartShape shape, const std::string& caption, int variant, int width,
                               int height, std::uint64_t colourSeed) {
  static const Rgb kBackgrounds[] = {{236, 240, 246}, {244, 241, 232}, {232, 242, 236}, {240, 236, 244}};
  static const Rgb kMetals[] = {{120, 126, 134}, {150, 110, 70}, {60, 90, 150}, {170, 60, 50}};
  variant = std::abs(variant);
  Rgb background = kBackgrounds[(variant + colourSeed) % 4];
  Rgb metal = kMetals[(colourSeed / 4 + static_cast<int>(shape)) % 4];
  RasterImage image(width, height);
  image.FillVerticalGradient(Shade(background, 12), Shade(background, -18));

  const int cx = width / 2 + (variant % 3 - 1) * width / 16;
  const int cy = height / 2 - height / 20;
  const int size = std::min(width, height) * 3 / 8;
  image.FillEllipse(cx + size / 8, cy + size + size / 10, size + size / 5, size / 7, Shade(background, -40));  // shadow
  switch (shape) {
    case PartShape::kDisc:
      image.FillCircle(cx, cy, size, Shade(metal, 40));
      image.FillCircle(cx, cy, size - size / 10, Shade(metal, 70), size / 2);
      image.FillCircle(cx, cy, size / 2, Shade(metal, -10));
      for (int hole = 0; hole < 5; ++hole) {
        static const int kDx[] = {0, 19, 12, -12, -19};
        static const int kDy[] = {-20, -6, 16, 16, -6};
        image.FillCircle(cx + kDx[hole] * size / 80, cy + kDy[hole] * size / 80, size / 18, Shade(background, -5));
      }
      image.FillCircle(cx, cy, size / 6, Shade(background, 0));
      break;
    case PartShape::kFilter:
      image.FillRect(cx - size / 2, cy - size, size, size * 2, metal);
      for (int y = cy - size + size / 8; y < cy + size - size / 8; y += size / 8) {
        image.FillRect(cx - size / 2, y, size, size / 20 + 1, Shade(metal, -35));
      }
      image.FillRect(cx - size / 2 - size / 12, cy - size, size + size / 6, size / 8, Shade(metal, -60));
      image.FillCircle(cx, cy - size + size / 16, size / 6, Shade(metal, 60));
      break;
    case PartShape::kPad:
      for (int pad = 0; pad < 2; ++pad) {
        int x = cx - size + pad * size + pad * size / 12;
        image.FillRect(x, cy - size / 2, size - size / 12, size, Shade(metal, -20));
        image.FillRect(x + size / 12, cy - size / 2 + size / 12, size - size / 4, size - size / 6, {70, 62, 58});
        image.FillRect(x + size / 2 - size / 24, cy - size / 2 + size / 12, size / 12, size - size / 6, {50, 44, 40});
      }
      break;
    case PartShape::kBelt:
      image.FillCircle(cx, cy, size, {40, 40, 44}, size - size / 7);
      for (int i = 0; i < 3; ++i) {
        image.FillCircle(cx, cy, size - size / 7 + i * size / 24 + 2, {70, 70, 76}, size - size / 7 + i * size / 24);
      }
      break;
    case PartShape::kBulb:
      image.FillCircle(cx, cy - size / 4, size * 2 / 3, {252, 246, 214});
      image.FillCircle(cx, cy - size / 4, size * 2 / 3, Shade(metal, 40), size * 2 / 3 - 3);
      image.FillRect(cx - size / 4, cy + size / 3, size / 2, size / 2, Shade(metal, 30));
      for (int y = cy + size / 3; y < cy + size * 5 / 6; y += size / 10) {
        image.FillRect(cx - size / 4, y, size / 2, 2, Shade(metal, -30));
      }
      break;
    case PartShape::kBox:
      image.FillRect(cx - size, cy - size * 2 / 3, size * 2, size * 4 / 3, {196, 160, 104});
      image.FillRect(cx - size, cy - size * 2 / 3, size * 2, size / 5, {170, 134, 80});
      image.FrameRect(cx - size, cy - size * 2 / 3, size * 2, size * 4 / 3, 3, {120, 90, 50});
      break;
  }

  int scale = std::max(1, width / 240);
  image.FillRect(0, height - 14 * scale, width, 14 * scale, {32, 48, 80});
  image.DrawText(6 * scale, height - 11 * scale, caption, scale, {255, 255, 255});
  image.DrawText(width - RasterImage::TextWidth(std::to_string(variant + 1), scale) - 6 * scale,
                 height - 11 * scale, std::to_string(variant + 1), scale, {255, 210, 80});
  return image;
}

}  // namespace zunar::server
