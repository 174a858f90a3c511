/*
 * Measures a sprite in world units and keeps it listed for drawing while it is enabled.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_scene.h"
#include "engine/scene/game_object.h"

namespace engine {

Vector2 SpriteRenderer::LocalSize() const {
  if (!sprite.image || sprite.pixelsPerUnit <= 0) return {1, 1};
  const Vector2 pixels = (sprite.uvMax - sprite.uvMin) *
                         Vector2(static_cast<float>(sprite.image->width), static_cast<float>(sprite.image->height));
  // abs keeps the size positive when uvMin exceeds uvMax. Half of a 256 pixel width at 100 pixels
  // per unit gives 1.28.
  return glm::abs(pixels) / sprite.pixelsPerUnit;
}

Bounds SpriteRenderer::WorldBounds() const {
  const Vector2 half = LocalSize() * 0.5f;
  return Bounds{Vector3(0), Vector3(half, 0)}.Transformed(transform().LocalToWorld());
}

void SpriteRenderer::OnEnable() { RenderScene::Add(this); }
void SpriteRenderer::OnDisable() { RenderScene::Remove(this); }

}  // namespace engine
