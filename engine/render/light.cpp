/*
 * Registers lights with RenderScene while they are enabled and holds the one AmbientLight that
 * callers share and may edit in place.
 */
#include "engine/render/light.h"

#include "engine/render/render_scene.h"
#include "engine/scene/game_object.h"

namespace engine {

Vector3 Light::Direction() const { return transform().Forward(); }

void Light::OnEnable() { RenderScene::Add(this); }
void Light::OnDisable() { RenderScene::Remove(this); }

AmbientLight& RenderSettings::Ambient() {
  static AmbientLight ambient;
  return ambient;
}

}  // namespace engine
