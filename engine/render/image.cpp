/*
 * Reads and writes single pixels of an RGBA8 image, converting between bytes and 0..1 floats and
 * ignoring coordinates outside the picture.
 */
#include "engine/render/image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Clamping first makes out-of-range values saturate instead of wrapping; 0.5 scales to 127.5 and
// rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(mathf::Clamp01(v) * 255.0f)); }
}  // namespace

Color Image::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// The version stays as it was, so call Touch() after a batch of edits.
void Image::SetPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  p[0] = ToByte(color.r);
  p[1] = ToByte(color.g);
  p[2] = ToByte(color.b);
  p[3] = ToByte(color.a);
}

}  // namespace engine
