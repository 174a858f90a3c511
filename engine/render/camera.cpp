#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/screen.h"
#include "engine/render/render_scene.h"
#include "engine/scene/game_object.h"

namespace engine {

Camera* Camera::Main() {
  Camera* first = nullptr;
  for (Camera* camera : RenderScene::Cameras()) {
    if (camera->isMain) return camera;
    if (!first) first = camera;
  }
  return first;
}

Vector2 Camera::PixelSize() const {
  return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

float Camera::Aspect() const {
  const Vector2 size = PixelSize();
  return size.x / size.y;
}

Matrix4 Camera::WorldToCameraMatrix() const {
  // The camera's pose without its scale, inverted: camera space is x right, y up, z forward.
  return glm::inverse(TRS(transform().Position(), transform().Rotation(), vec3::one));
}

Matrix4 Camera::ProjectionMatrix() const {
  return glm::perspectiveLH_NO(fieldOfView * mathf::Deg2Rad, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = WorldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = ProjectionMatrix() * view;
  // Behind the camera the division mirrors the point, as it does for the engine the game expects;
  // z tells the caller which side it is on.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float halfHeight = std::tan(fieldOfView * mathf::Deg2Rad * 0.5f) * viewport.z;
  const float halfWidth = halfHeight * Aspect();
  const Vector3 local((viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z);
  return transform().Position() + transform().Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Vector2 size = PixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Vector2 size = PixelSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  // Starts on the near plane, as a tap "into the screen" does.
  const Vector3 origin = ViewportToWorldPoint({viewport, nearClipPlane});
  return {origin, Normalized(origin - transform().Position())};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  const Vector3 viewport = ScreenToViewportPoint({screen, 0});
  return ViewportPointToRay({viewport.x, viewport.y});
}

void Camera::OnEnable() { RenderScene::Add(this); }
void Camera::OnDisable() { RenderScene::Remove(this); }

}  // namespace engine
