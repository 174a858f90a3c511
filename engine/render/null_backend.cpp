// The headless target's renderer: frames cost nothing and there is never a picture to read.
#include "engine/render/render_backend.h"

namespace engine {

namespace {
class NullBackend final : public RenderBackend {
 public:
  void RenderFrame(const FrameTarget&, const DrawList2D*) override {}
  bool ReadPixels(Image&) override { return false; }
  const RenderStats& Stats() const override { return _stats; }
  const char* Name() const override { return "null"; }

 private:
  RenderStats _stats;
};
}  // namespace

std::unique_ptr<RenderBackend> CreateNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
