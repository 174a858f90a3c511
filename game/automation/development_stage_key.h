// A development key until the screens and their buttons exist: Enter starts the requested stage,
// or requests the next one after a finish, so a person can play stage after stage. It does
// nothing while a stage runs. A hint at the bottom of the screen says so while a stage waits.
#pragma once

#include "engine/input/input.h"
#include "engine/scene/component.h"
#include "game/automation/stage_flow_watch.h"

namespace engine {
class Runtime;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DevelopmentStageKey : public engine::Component {
 public:
  static constexpr engine::KeyCode kKey = engine::KeyCode::Return;

  // The hint's parts, built by AddDevelopmentStageKey; the key works without them.
  engine::ui::CanvasGroup* hintGroup = nullptr;
  engine::ui::Text* hintText = nullptr;

  void Update() override;

  // What the hint says in a phase; empty while a stage runs.
  static const char* HintFor(StagePhase phase);

 private:
  void ShowHint();

  StageFlowWatch _watch;
  float _hintAlpha = 0;
  float _hintClock = 0;
};

// Adds the key on an object of its own; call it right after the main scene is loaded, before the
// first frame, so the key hears the first stage request.
DevelopmentStageKey& AddDevelopmentStageKey(engine::Runtime& runtime);

}  // namespace game
