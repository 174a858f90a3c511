#include "engine/platform/platform.h"

namespace engine {

// Each backend file offers its maker; only this file knows them all.
std::unique_ptr<Platform> CreateHeadlessPlatform();
#ifdef __EMSCRIPTEN__
// In the browser the page's canvas is both the window and the offscreen surface that scripted
// runs draw every frame into.
std::unique_ptr<Platform> CreateWebPlatform();
std::unique_ptr<Platform> CreateDesktopPlatform() { return CreateWebPlatform(); }
std::unique_ptr<Platform> CreateOffscreenPlatform() { return CreateWebPlatform(); }
#else
std::unique_ptr<Platform> CreateDesktopPlatform();
std::unique_ptr<Platform> CreateOffscreenPlatform();
#endif

std::unique_ptr<Platform> CreatePlatform(Backend backend) {
  switch (backend) {
    case Backend::Desktop:
      return CreateDesktopPlatform();
    case Backend::Offscreen:
      return CreateOffscreenPlatform();
    case Backend::Headless:
      return CreateHeadlessPlatform();
  }
  return CreateHeadlessPlatform();
}

Vector2 WindowToViewport(const Vector2& windowPoint, const Vector2& windowSize, const Vector2& drawableSize,
                         const FrameTarget& target) {
  const Vector2 scale = drawableSize / glm::max(windowSize, Vector2(1));
  const Vector2 drawable = windowPoint * scale;
  const float viewportTop = drawableSize.y - static_cast<float>(target.viewportY + target.viewportHeight);
  return {drawable.x - static_cast<float>(target.viewportX),
          static_cast<float>(target.viewportHeight) - (drawable.y - viewportTop)};
}

const char* BackendName(Backend backend) {
  switch (backend) {
    case Backend::Desktop:
      return "desktop";
    case Backend::Offscreen:
      return "offscreen";
    case Backend::Headless:
      return "headless";
  }
  return "headless";
}

}  // namespace engine
