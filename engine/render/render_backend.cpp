/*
 * Fits a viewport of the wanted aspect ratio into the drawable, in whole pixels.
 */
#include "engine/render/render_backend.h"

#include <algorithm>

namespace engine {

FrameTarget Letterbox(int drawableWidth, int drawableHeight, float aspect) {
  FrameTarget target{drawableWidth, drawableHeight, 0, 0, drawableWidth, drawableHeight};
  if (drawableWidth <= 0 || drawableHeight <= 0 || aspect <= 0) return target;
  if (static_cast<float>(drawableWidth) / static_cast<float>(drawableHeight) > aspect) {
    // Bars go left and right: 1920x1080 at 0.5625 gives 607.5, rounded to 608, with x = 656. The
    // floor of 1 keeps an extreme ratio from giving an empty viewport.
    target.viewportWidth = std::max(1, static_cast<int>(static_cast<float>(drawableHeight) * aspect + 0.5f));
    target.viewportX = (drawableWidth - target.viewportWidth) / 2;
  } else {
    target.viewportHeight = std::max(1, static_cast<int>(static_cast<float>(drawableWidth) / aspect + 0.5f));
    target.viewportY = (drawableHeight - target.viewportHeight) / 2;
  }
  return target;
}

}  // namespace engine
