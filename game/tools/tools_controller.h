// Shows the tool of the current cleaning stage and switches it on while the finger is down. It owns
// the seven tool objects, swaps them with a short slide-out and slide-in whenever the cleaning stage
// changes (the movers stay locked meanwhile), and with "ShowActivationCircle" set makes the finger
// stay down a while before the tool comes on. Steering is ToolMover's, contact is Tool's.
#pragma once

#include <vector>

#include "engine/core/channel.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"

namespace engine {
class GameObject;
}

namespace game {

struct ToolsConfig;
class ToolMover;

class ToolsController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<bool> Activated{"ToolsController.Activated"};
  static inline engine::Channel<float> ActivationProgressChanged{"ToolsController.ActivationProgressChanged"};

  // The settings key that turns the activation circle on (read, never written).
  static constexpr const char* kShowActivationCircleKey = "ShowActivationCircle";

  // ---- Authored
  // Indexed by ToothIssueDefinition value: entry 0 stays empty, 1..7 hold drill, filler, extractor,
  // goldener, braces inserter, engraver and sharpener. Each holds a ToolMover (inactive ones included).
  std::vector<engine::GameObject*> toolObjects;

  // ---- State, for the screens and tests that watch it
  ToothIssueDefinition CurrentTool() const { return _currentTool; }
  bool IsToolActivated() const { return _isToolActivated; }
  bool IsSwapping() const { return _isSwaping; }
  float ActivationTimer() const { return _activationTimer; }

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

 private:
  void OnStageSpawnRequested();
  void OnCleaningStageChanged(ToothIssueDefinition current);
  void OnStageFinished();
  void HandleToolActivation();
  void HandleSwap();
  void LockAllMovers();
  // The mover inside the tool object of `issue`; nullptr for None or a missing entry.
  ToolMover* MoverOf(ToothIssueDefinition issue) const;
  engine::GameObject* ToolObjectOf(ToothIssueDefinition issue) const;

  std::vector<ToolMover*> _toolMovers;
  const ToolsConfig* _currentToolConfig = nullptr;
  float _activationTimer = 0;
  bool _isToolActivated = false;
  float _swapTimer = 1;  // runs from 1 down to 0
  float _swapSpeed = 2;  // per second: a swap lasts 0.5 s
  float _swapDistance = 3;
  bool _isSwaping = false;
  ToothIssueDefinition _currentTool = ToothIssueDefinition::None;
  engine::GameObject* _currentToolObject = nullptr;
  engine::Vector2 _savedPosition{0, 0};  // logical position handed to the new tool when a swap ends
};

}  // namespace game
