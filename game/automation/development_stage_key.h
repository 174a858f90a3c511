// A development key until the screens and their buttons exist: Enter starts the requested stage,
// or requests the next one after a finish, so a person can play stage after stage. It does
// nothing while a stage runs.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "game/automation/stage_flow_watch.h"

namespace engine {
class Runtime;
}

namespace game {

class DevelopmentStageKey : public engine::Component {
 public:
  static constexpr engine::KeyCode kKey = engine::KeyCode::Return;

  void Update() override;

 private:
  StageFlowWatch _watch;
};

// Adds the key on an object of its own; call it right after the main scene is loaded, before the
// first frame, so the key hears the first stage request.
DevelopmentStageKey& AddDevelopmentStageKey(engine::Runtime& runtime);

}  // namespace game
