/*
 * Runs one face at a time through a stage: a spawn request destroys the old face and builds an
 * inactive new one, the stage start activates it, and the stage end starts a countdown that Update
 * uses to deactivate it. The stage config is kept by pointer and read again on a later cleaning
 * stage change, so it must stay alive until the next request.
 */
#include "game/client/faces_controller.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "game/client/face.h"
#include "game/stages/stages_controller.h"
#include "game/teeth/teeth_controller.h"

namespace game {

void FacesController::Awake() {
  _config = &gameObject().runtime().container().Resolve<FacesConfig>();
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int stageId, const StageConfig& config) { OnStageSpawnRequested(stageId, config); });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) { OnStageStarted(); });
  _subscriptions +=
      StagesController::StageFinished.Subscribe([this](int, bool, bool) { _hideFaceTimer = kFaceLeavesAfterFinish; });
  _subscriptions += TeethController::CleaningStageChanged.Subscribe(
      [this](ToothIssueDefinition current, ToothIssueDefinition, int) { OnCleaningStageChanged(current); });
}

void FacesController::OnStageSpawnRequested(int /*stageId*/, const StageConfig& config) {
  // Stored before ReplaceFace, which reads the stress level from it and passes it on in
  // FaceSpawned.
  _currentConfig = &config;
  // A countdown left from the previous stage would otherwise run on and could hide the new face.
  _hideFaceTimer = -1;
  ReplaceFace(*config.client);
}

void FacesController::ReplaceFace(const ClientConfig& client) {
  engine::Runtime& runtime = gameObject().runtime();
  // The teeth mounted under the old face's pivots go with it.
  if (_spawnedFace != nullptr) runtime.Destroy(*_spawnedFace);
  _spawnedFace = &runtime.Instantiate(client.face, &transform());
  _currentFace = _spawnedFace->GetComponent<Face>();
  // In this case FaceSpawned is not raised, and _currentFace stays null, which
  // OnCleaningStageChanged tests for.
  if (_currentFace == nullptr) {
    engine::Log::Error("FacesController::ReplaceFace:: template \"" + client.face + "\" has no Face");
    return;
  }
  _currentFace->SetUp(_currentConfig->stress);
  _currentFace->AdjustMaterialsToClient(client.primaryFaceMaterial, client.secondaryFaceMaterial);
  _spawnedFace->SetActive(false);
  FaceSpawned.Raise(*_currentFace, *_currentConfig);
}

void FacesController::OnStageStarted() {
  _hideFaceTimer = -1;
  if (_spawnedFace != nullptr) _spawnedFace->SetActive(true);
}

void FacesController::Update() {
  if (_hideFaceTimer < 0) return;
  _hideFaceTimer -= engine::Time::DeltaTime();
  // Once the timer is below 0 the test at the top ends each later call, so the face is switched
  // off once per countdown.
  if (_hideFaceTimer < 0 && _spawnedFace != nullptr) _spawnedFace->SetActive(false);
}

void FacesController::OnCleaningStageChanged(ToothIssueDefinition current) {
  // The reduced level stays for the rest of the stage.
  if (current != ToothIssueDefinition::ShapeChange || _currentFace == nullptr) return;
  // Scales the config's value, not the current maximum, so entering this stage twice does not
  // reduce it twice. A stress of 0.8 with a modifier of 0.5 gives 0.4.
  _currentFace->SetUp(_currentConfig->stress * _currentConfig->sharpeningTeethStressModifier);
}

}  // namespace game
