// The hand-off between the UI toolkit and the renderer: screen-space triangles in pixels (origin
// bottom-left), grouped into batches that share one image. The UI fills it each frame in draw
// order (back to front); the renderer draws it over the 3D scene. Nothing here touches GL.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/image.h"

namespace engine {

struct Vertex2D {
  Vector2 position;  // pixels
  Vector2 uv;
  Color color;  // multiplied with the texel; premultiplied alpha is not used
};

struct DrawBatch2D {
  const Image* image = nullptr;  // nullptr draws plain colour
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  // Scissor rectangle in pixels (x, y, width, height); width <= 0 means no clipping.
  Vector4 clip{0, 0, 0, 0};
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<DrawBatch2D> batches;

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
  // Appends a quad (corners counter-clockwise from bottom-left), merging into the last batch
  // when it shares the image and clip.
  void AddQuad(const Image* image, const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
               const Vector4& clip = {0, 0, 0, 0});
  // Appends a fan of triangles around corners[0] (used by radial fills).
  void AddPolygon(const Image* image, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                  const Color& color, const Vector4& clip = {0, 0, 0, 0});
};

}  // namespace engine
