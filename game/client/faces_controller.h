// Builds the close-up face of each stage's client under its own node, hidden until the stage
// starts, and announces it so the teeth can be mounted in its jaws. During the ShapeChange
// cleaning stage it lowers the face's stress movement. A moment after the stage ends it hides the
// face again, so the camera, backing out, finds the client in the chair.
#pragma once

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/base/tooth_issue_definition.h"
#include "game/config/client_config.h"
#include "game/config/faces_config.h"
#include "game/config/stage_config.h"

namespace engine {
class GameObject;
}

namespace game {

class Face;

class FacesController : public engine::Component {
 public:
  // ---- Channels
  // Right after the stage's face was built, still hidden; the teeth are built in its handler.
  static inline engine::Channel<Face&, const StageConfig&> FaceSpawned{"FacesController.FaceSpawned"};

  // Seconds after a stage's end that the face is hidden: the body coming back to the chair then
  // sweeps past the camera and covers the change.
  static constexpr float kFaceLeavesAfterFinish = 0.9f;

  // ---- Lifecycle
  void Awake() override;
  void Update() override;

  // ---- Handlers
  void OnStageSpawnRequested(int stageId, const StageConfig& config);
  void OnStageStarted();
  void OnCleaningStageChanged(ToothIssueDefinition current);

  // ---- State
  Face* CurrentFace() const { return _currentFace; }

 private:
  void ReplaceFace(const ClientConfig& client);

  const FacesConfig* _config = nullptr;
  engine::GameObject* _spawnedFace = nullptr;
  Face* _currentFace = nullptr;
  const StageConfig* _currentConfig = nullptr;
  float _hideFaceTimer = -1;  // below 0, no hiding pending
};

}  // namespace game
