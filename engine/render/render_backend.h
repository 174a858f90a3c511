// The drawing side of a frame: one backend draws the scene's cameras and then the 2D overlay (the
// UI's draw list) into a viewport. The GLES 3 backend needs a current GL context; the null backend
// draws nothing and is what the headless target uses, so nothing there needs a GPU.
#pragma once

#include <cstddef>
#include <memory>

#include "engine/render/draw_list_2d.h"
#include "engine/render/image.h"

namespace engine {

// Where a frame goes: the drawable's size and, inside it, the game's viewport (the letterboxed 9:16
// area), all in pixels with the origin bottom-left.
struct FrameTarget {
  int drawableWidth = 0;
  int drawableHeight = 0;
  int viewportX = 0;
  int viewportY = 0;
  int viewportWidth = 0;
  int viewportHeight = 0;
};

// The largest rectangle of the aspect ratio (width / height) centred in the drawable.
FrameTarget Letterbox(int drawableWidth, int drawableHeight, float aspect);

// What the last frame cost.
struct RenderStats {
  std::size_t drawCalls = 0;
  std::size_t instances = 0;  // meshes and particles drawn, however they were batched
  std::size_t triangles = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // Draws every enabled camera (lowest depth first) then the overlay, if any, over them.
  virtual void RenderFrame(const FrameTarget& target, const DrawList2D* overlay) = 0;
  // The last frame's viewport as an image (rows bottom to top); false when there is nothing to read.
  virtual bool ReadPixels(Image& out) = 0;
  // Waits until the frame is really drawn (benchmarks count the GPU's work, not its queue).
  virtual void Finish() {}
  virtual const RenderStats& Stats() const = 0;
  virtual const char* Name() const = 0;
};

// Needs a current OpenGL ES 3.0 (or WebGL2) context; nullptr, with a log line, when shaders fail.
std::unique_ptr<RenderBackend> CreateGlesBackend();
std::unique_ptr<RenderBackend> CreateNullBackend();

}  // namespace engine
