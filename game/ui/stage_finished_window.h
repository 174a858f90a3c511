// The screen that follows every finished stage: it fades in 3 seconds after the finish, whatever
// the outcome, and announces when it is fully open. The next stage request closes it (the very
// first one, at start-up, finds it closed already and leaves it alone).
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"

namespace game {

class Window;

class StageFinishedWindow : public engine::Component {
 public:
  static constexpr float kOpenDelay = 3;

  // channels
  // The window has fully opened and takes touches.
  static inline engine::Channel<> BecameActive{"StageFinishedWindow.BecameActive"};

  void Awake() override;

 private:
  void OnStageSpawnRequested();

  Window* _targetWindow = nullptr;
  bool _firstLaunch = true;
};

}  // namespace game
