// The studio lights: a soft key light that shapes the surfaces and a rim light from behind that
// makes silhouettes glow. Directional only (no shadows, no falloff): light travels along the
// object's forward axis. With no light in the scene the renderer uses a pleasant default pair.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

enum class LightRole {
  Key,  // diffuse and specular light
  Rim,  // edge light, strongest on surfaces facing away from it
};

class Light : public Component {
 public:
  LightRole role = LightRole::Key;
  Color color = Color::White();
  float intensity = 1;

  Vector3 Direction() const;  // where the light travels, unit length

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderScene;
  std::size_t _renderSceneIndex = 0;
};

// Scene-wide light that comes from everywhere: a sky colour from above blended to a ground colour
// from below.
struct AmbientLight {
  Color sky = Color::Hex("#e4e6ff");
  Color ground = Color::Hex("#f2d6cf");
  float intensity = 0.5f;
};

class RenderSettings {
 public:
  static AmbientLight& Ambient();
};

}  // namespace engine
