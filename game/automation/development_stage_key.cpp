#include "game/automation/development_stage_key.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace game {

void DevelopmentStageKey::Update() {
  if (engine::Input::GetKeyDown(kKey)) _watch.Advance();
}

DevelopmentStageKey& AddDevelopmentStageKey(engine::Runtime& runtime) {
  return runtime.CreateObject("Development Stage Key").AddComponent<DevelopmentStageKey>();
}

}  // namespace game
