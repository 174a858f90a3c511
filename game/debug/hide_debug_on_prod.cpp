/*
 * Checks the build kind in Awake and deactivates its object outside development builds.
 */
#include "game/debug/hide_debug_on_prod.h"

#include "engine/platform/application.h"
#include "engine/scene/game_object.h"

namespace game {

void HideDebugOnProd::Awake() {
  if (!engine::Application::IsDevelopmentBuild()) gameObject().SetActive(false);
}

}  // namespace game
