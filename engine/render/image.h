// A CPU-side RGBA8 picture: procedural sprites, the font atlas, screenshots. The renderer uploads
// it to a texture and uploads again whenever its version grows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/resource_id.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA8, rows bottom to top (as GL reads them)
  std::uint64_t version = 1;         // bump after editing pixels
  bool smooth = true;                // linear filtering; false for pixel-exact lookups
  std::string name;
  ResourceId id;  // what the renderer caches its texture by

  Image() = default;
  Image(int w, int h, std::string imageName = {})
      : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0), name(std::move(imageName)) {}

  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  void Touch() { ++version; }
};

// A region of an image drawn as one picture (a UI icon, a world-space sprite).
struct Sprite {
  std::shared_ptr<Image> image;
  Vector2 uvMin{0, 0};
  Vector2 uvMax{1, 1};
  // Nine-slice borders in pixels of the image (left, bottom, right, top); zero means plain stretch.
  Vector4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100;
  std::string name;
};

}  // namespace engine
