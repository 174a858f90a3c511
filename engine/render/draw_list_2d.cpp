/*
 * Turns quads and point fans into shared vertex and index arrays, opening a new batch when the
 * image or clip differs from the last batch's. Earlier batches are not searched for a match,
 * because joining one would change the draw order and break its contiguous index range.
 */
#include "engine/render/draw_list_2d.h"

namespace engine {

namespace {
DrawBatch2D& BatchFor(DrawList2D& list, const Image* image, const Vector4& clip) {
  if (list.batches.empty() || list.batches.back().image != image || list.batches.back().clip != clip)
    list.batches.push_back({image, static_cast<std::uint32_t>(list.indices.size()), 0, clip});
  return list.batches.back();
}
}  // namespace

void DrawList2D::AddQuad(const Image* image, const Vector2 corners[4], const Vector2 uvs[4], const Color& color,
                         const Vector4& clip) {
  DrawBatch2D& batch = BatchFor(*this, image, clip);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], color});
  for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + index);
  batch.indexCount += 6;
}

void DrawList2D::AddPolygon(const Image* image, const std::vector<Vector2>& points, const std::vector<Vector2>& uvs,
                            const Color& color, const Vector4& clip) {
  if (points.size() < 3 || uvs.size() != points.size()) return;
  DrawBatch2D& batch = BatchFor(*this, image, clip);
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (std::size_t i = 0; i < points.size(); ++i) vertices.push_back({points[i], uvs[i], color});
  // Five points give (0,1,2), (0,2,3) and (0,3,4): 9 indices, the (5 - 2) * 3 added below. Base
  // shifts them past vertices already in the shared array.
  for (std::uint32_t i = 1; i + 1 < points.size(); ++i) {
    indices.push_back(base);
    indices.push_back(base + i);
    indices.push_back(base + i + 1);
  }
  batch.indexCount += static_cast<std::uint32_t>((points.size() - 2) * 3);
}

}  // namespace engine
