// The headless target: no window, no GL, no device events. Input comes only from what tests, the
// automation driver or the bot inject; frames are drawn by the null renderer, and while the target
// is open procedural art skips painting (Application::IsHeadless).
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/screen.h"

namespace engine {

namespace {
class HeadlessPlatform final : public Platform {
 public:
  ~HeadlessPlatform() override { Application::SetHeadless(false); }
  bool Open(const PlatformOptions& options) override {
    _target = Letterbox(options.windowWidth, options.windowHeight, options.aspect);
    Application::SetHeadless(true);
    return true;
  }
  const char* Name() const override { return "headless"; }
  bool PumpEvents() override { return true; }
  FrameTarget Target() override {
    Screen::SetSize(_target.viewportWidth, _target.viewportHeight);
    return _target;
  }
  RenderBackend& Renderer() override { return *_renderer; }
  void Present() override {}
  bool PacedByClock() const override { return false; }

 private:
  FrameTarget _target;
  std::unique_ptr<RenderBackend> _renderer = CreateNullBackend();
};
}  // namespace

std::unique_ptr<Platform> CreateHeadlessPlatform() { return std::make_unique<HeadlessPlatform>(); }

}  // namespace engine
