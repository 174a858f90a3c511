// A picture standing in the world: a sprite drawn on the object's local xy plane (facing -z, toward
// a camera that looks along +z), sized by the sprite's pixels per unit, tinted by a colour, alpha
// blended with the other transparent surfaces. Optionally turns to face the camera.
#pragma once

#include "engine/render/image.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  bool faceCamera = false;  // billboard: keeps the object's position and scale, not its rotation

  // Size in world units before the object's scale: the sprite's pixel size / pixels per unit.
  Vector2 LocalSize() const;
  Bounds WorldBounds() const override;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
