// The eye the scene is drawn from: a perspective camera on its object's transform (looking along
// +z, y up, left-handed), its clear colour, and the conversions between world, viewport (0..1,
// origin bottom-left) and screen (pixels of engine::Screen, origin bottom-left) points.
// Viewport and screen points carry z = distance in front of the camera in world units.
#pragma once

#include "engine/core/math.h"
#include "engine/render/ray.h"
#include "engine/scene/component.h"

namespace engine {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  // The enabled camera marked main, else the first enabled one; nullptr when there is none.
  static Camera* Main();

  // projection
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 200;
  // drawing
  Color backgroundColor = Color::Hex("#f6e3ec");
  CameraClear clearFlags = CameraClear::SolidColor;
  int depth = 0;        // cameras draw lowest depth first
  bool isMain = false;  // preferred by Main()

  // The screen size in pixels the conversions use (engine::Screen).
  Vector2 PixelSize() const;
  float Aspect() const;
  Matrix4 WorldToCameraMatrix() const;
  Matrix4 ProjectionMatrix() const;
  Matrix4 ViewProjectionMatrix() const { return ProjectionMatrix() * WorldToCameraMatrix(); }

  // conversions
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // viewport.z is the distance in front of the camera at which the point lies.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  // From the camera through the point, direction of unit length.
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  std::size_t _renderSceneIndex = 0;
};

}  // namespace engine
