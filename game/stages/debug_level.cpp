/*
 * Writes the key that StagesController reads in Awake, so a controller already awake keeps its own
 * index.
 */
#include "game/stages/debug_level.h"

#include "engine/store/settings_store.h"
#include "game/stages/stages_controller.h"

namespace game {

void DebugLevel::Perform() {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(StagesController::kStageKey, level);
  store.Save();
}

}  // namespace game
