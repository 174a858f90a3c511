// Writing pictures to PNG files (screenshots, test captures). Images are stored bottom row first;
// the file comes out the right way up.
#pragma once

#include <string>

#include "engine/render/image.h"

namespace engine {

// False, with a log line naming the path, when the file cannot be written.
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
