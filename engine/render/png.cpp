#include "engine/render/png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool SavePng(const Image& image, const std::string& path) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    Log::Error("Screenshot:: nothing to write to " + path);
    return false;
  }
  const int stride = image.width * 4;
  // Start at the top row and walk down by a negative stride: the file wants the top row first.
  const std::uint8_t* top = image.pixels.data() + static_cast<std::size_t>(image.height - 1) * stride;
  if (stbi_write_png(path.c_str(), image.width, image.height, 4, top, -stride) == 0) {
    Log::Error("Screenshot:: could not write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
