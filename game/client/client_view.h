// The client's full body in the chair: ClientView marks the root of a body template, and
// ClientAnimationController plays its "Out", "Sad" and "Happy" reactions to the stage's course.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/coroutine.h"

namespace engine {
class Animator;
}

namespace game {

struct StageConfig;

class ClientView : public engine::Component {};

class ClientAnimationController : public engine::Component {
 public:
  static constexpr const char* kOutTrigger = "Out";
  static constexpr const char* kSadTrigger = "Sad";
  static constexpr const char* kHappyTrigger = "Happy";
  static constexpr float kResultDelay = 3;

  void Awake() override;
  void SetAsMainMenu(bool value) { _isInMainMenu = value; }
  bool IsInMainMenu() const { return _isInMainMenu; }

  // The body that is being replaced hears the request and leaves: sad in main-menu mode.
  void OnSpawnStageRequested();
  // Three seconds after the end: happy for a success (a skip included), sad otherwise.
  void OnStageFinished(bool success);

 private:
  engine::Routine ShowResultLater(bool success);
  void Fire(const char* trigger);

  engine::Animator* _animator = nullptr;
  bool _isInMainMenu = true;
};

}  // namespace game
