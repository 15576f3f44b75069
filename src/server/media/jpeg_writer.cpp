#include "server/media/jpeg_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zunar::server {
namespace {

constexpr std::array<int, 64> kLuminance = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

constexpr std::array<int, 64> kChrominance = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
    24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// kZigzag[k] is the natural (row-major) index of the k-th coefficient in zigzag order.
std::array<int, 64> MakeZigzag() {
  std::array<int, 64> order{};
  int k = 0;
  for (int sum = 0; sum < 15; ++sum) {
    for (int i = 0; i <= sum; ++i) {
      int row = (sum % 2 == 0) ? sum - i : i;
      int col = sum - row;
      if (row < 8 && col < 8) order[k++] = row * 8 + col;
    }
  }
  return order;
}
const std::array<int, 64> kZigzag = MakeZigzag();

std::array<int, 64> ScaleTable(const std::array<int, 64>& base, int quality) {
  quality = std::clamp(quality, 1, 100);
  int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::array<int, 64> out{};
  // At least 2, so that every coefficient fits the sizes the Huffman tables cover.
  for (int i = 0; i < 64; ++i) out[i] = std::clamp((base[i] * scale + 50) / 100, 2, 255);
  return out;
}

// Symbols of the fixed tables in code order.
std::array<std::uint8_t, 162> MakeAcSymbols() {
  std::array<std::uint8_t, 162> symbols{};
  int n = 0;
  symbols[n++] = 0x00;  // EOB
  symbols[n++] = 0xF0;  // ZRL
  for (int run = 0; run < 16; ++run) {
    for (int size = 1; size <= 10; ++size) symbols[n++] = static_cast<std::uint8_t>(run << 4 | size);
  }
  return symbols;
}
const std::array<std::uint8_t, 162> kAcSymbols = MakeAcSymbols();

class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      byte_ = static_cast<std::uint8_t>(byte_ << 1 | ((bits >> i) & 1));
      if (++filled_ == 8) Flush();
    }
  }
  void Finish() {
    while (filled_ != 0) Put(1, 1);  // pad with one bits
  }

 private:
  void Flush() {
    out_.push_back(static_cast<char>(byte_));
    if (byte_ == 0xFF) out_.push_back('\0');
    byte_ = 0;
    filled_ = 0;
  }
  std::string& out_;
  std::uint8_t byte_ = 0;
  int filled_ = 0;
};

int Category(int value) {
  int magnitude = std::abs(value);
  int bits = 0;
  while (magnitude) {
    ++bits;
    magnitude >>= 1;
  }
  return bits;
}

void PutValue(BitWriter& bits, int value, int category) {
  if (category == 0) return;
  std::uint32_t raw = value >= 0 ? static_cast<std::uint32_t>(value)
                                 : static_cast<std::uint32_t>(value + (1 << category) - 1);
  bits.Put(raw, category);
}

class BlockEncoder {
 public:
  BlockEncoder() {
    for (int u = 0; u < 8; ++u) {
      for (int x = 0; x < 8; ++x) cos_[u][x] = std::cos((2 * x + 1) * u * M_PI / 16.0);
    }
    for (int i = 0; i < 162; ++i) acCode_[kAcSymbols[i]] = i;
  }

  // Encodes one 8x8 block of level-shifted samples; `previousDc` is updated.
  void Encode(const double block[64], const std::array<int, 64>& table, int& previousDc,
              BitWriter& bits) const {
    // Separable 2-D DCT: rows first, then columns.
    double rows[64];
    for (int y = 0; y < 8; ++y) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int x = 0; x < 8; ++x) sum += block[y * 8 + x] * cos_[u][x];
        rows[y * 8 + u] = sum;
      }
    }
    int quantised[64];
    for (int v = 0; v < 8; ++v) {
      for (int u = 0; u < 8; ++u) {
        double sum = 0;
        for (int y = 0; y < 8; ++y) sum += rows[y * 8 + u] * cos_[v][y];
        double cu = u == 0 ? M_SQRT1_2 : 1.0, cv = v == 0 ? M_SQRT1_2 : 1.0;
        double coefficient = 0.25 * cu * cv * sum;
        int q = static_cast<int>(std::lround(coefficient / table[v * 8 + u]));
        quantised[v * 8 + u] = std::clamp(q, -1023, 1023);
      }
    }
    int dc = quantised[0];
    int diff = std::clamp(dc - previousDc, -2047, 2047);
    previousDc = previousDc + diff;
    int category = Category(diff);
    bits.Put(static_cast<std::uint32_t>(category), 4);  // DC category c has the 4-bit code c
    PutValue(bits, diff, category);

    int run = 0;
    for (int k = 1; k < 64; ++k) {
      int value = quantised[kZigzag[k]];
      if (value == 0) {
        ++run;
        continue;
      }
      while (run > 15) {
        bits.Put(static_cast<std::uint32_t>(acCode_[0xF0]), 8);
        run -= 16;
      }
      int size = Category(value);
      bits.Put(static_cast<std::uint32_t>(acCode_[run << 4 | size]), 8);
      PutValue(bits, value, size);
      run = 0;
    }
    if (run > 0) bits.Put(static_cast<std::uint32_t>(acCode_[0x00]), 8);
  }

 private:
  double cos_[8][8];
  std::array<int, 256> acCode_{};
};

void PutU16(std::string& out, int value) {
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
  out.push_back(static_cast<char>(value & 0xFF));
}

void PutSegment(std::string& out, std::uint8_t marker, const std::string& body) {
  out.push_back(static_cast<char>(0xFF));
  out.push_back(static_cast<char>(marker));
  PutU16(out, static_cast<int>(body.size()) + 2);
  out += body;
}

}  // namespace

std::string EncodeJpeg(const RasterImage& image, int quality) {
  const int width = image.Width();
  const int height = image.Height();
  const auto luma = ScaleTable(kLuminance, quality);
  const auto chroma = ScaleTable(kChrominance, quality);

  std::string out("\xFF\xD8", 2);
  PutSegment(out, 0xE0, std::string("JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00", 14));

  std::string dqt;
  for (int id = 0; id < 2; ++id) {
    dqt.push_back(static_cast<char>(id));
    const auto& table = id == 0 ? luma : chroma;
    for (int k = 0; k < 64; ++k) dqt.push_back(static_cast<char>(table[kZigzag[k]]));
  }
  PutSegment(out, 0xDB, dqt);

  std::string sof;
  sof.push_back(8);
  PutU16(sof, height);
  PutU16(sof, width);
  sof.push_back(3);
  sof += std::string("\x01\x11\x00\x02\x11\x01\x03\x11\x01", 9);
  PutSegment(out, 0xC0, sof);

  std::string dht;
  dht.push_back(0x00);  // DC table 0: twelve codes of length 4
  for (int length = 1; length <= 16; ++length) dht.push_back(length == 4 ? 12 : 0);
  for (int symbol = 0; symbol < 12; ++symbol) dht.push_back(static_cast<char>(symbol));
  dht.push_back(0x10);  // AC table 0: 162 codes of length 8
  for (int length = 1; length <= 16; ++length) dht.push_back(length == 8 ? static_cast<char>(162) : 0);
  for (std::uint8_t symbol : kAcSymbols) dht.push_back(static_cast<char>(symbol));
  PutSegment(out, 0xC4, dht);

  PutSegment(out, 0xDA, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x3F\x00", 10));

  BlockEncoder encoder;
  BitWriter bits(out);
  int previous[3] = {0, 0, 0};
  double blocks[3][64];
  for (int by = 0; by < height; by += 8) {
    for (int bx = 0; bx < width; bx += 8) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          Rgb p = image.Pixel(std::min(bx + x, width - 1), std::min(by + y, height - 1));
          double r = p.r, g = p.g, b = p.b;
          blocks[0][y * 8 + x] = 0.299 * r + 0.587 * g + 0.114 * b - 128.0;
          blocks[1][y * 8 + x] = -0.168736 * r - 0.331264 * g + 0.5 * b;
          blocks[2][y * 8 + x] = 0.5 * r - 0.418688 * g - 0.081312 * b;
        }
      }
      encoder.Encode(blocks[0], luma, previous[0], bits);
      encoder.Encode(blocks[1], chroma, previous[1], bits);
      encoder.Encode(blocks[2], chroma, previous[2], bits);
    }
  }
  bits.Finish();
  out += std::string("\xFF\xD9", 2);
  return out;
}

}  // namespace zunar::server
