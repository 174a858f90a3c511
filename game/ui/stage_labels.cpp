/*
 * Mirrors the stages controller's channels in text, an image and two animated transforms. The
 * plain labels change once per event and then stay. The progress bar and the bonus badge split the
 * work: the channel handler stores a target or resets a timer, and Update moves the scale a little
 * each frame. Those two keep working on their transform without a text, while the others subscribe
 * to nothing when their text or image is missing.
 */
#include "game/ui/stage_labels.h"

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/stages/stages_controller.h"

namespace game {

using engine::Vector3;

void CurrentStageLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label == nullptr) return;
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int stageId, const StageConfig&) { _label->SetText("Level " + std::to_string(stageId + 1)); });
}

void PatientNameLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label == nullptr) return;
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int, const StageConfig& config) { _label->SetText(config.pacientName); });
}

void NextStageLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label == nullptr) return;
  // Stage ids count from 0: id 4 is shown as level 5, so the one after it is 6, hence the + 2.
  _subscriptions += StagesController::StageStarted.Subscribe(
      [this](int stageId, const StageConfig&) { _label->SetText(std::to_string(stageId + 2)); });
}

void NextStageLabelBackground::Awake() {
  _image = gameObject().GetComponent<engine::ui::Image>();
  if (_image == nullptr) return;
  _subscriptions +=
      StagesController::StageProgressChanged.Subscribe([this](float progress) { _image->SetEnabled(progress >= 1); });
}

void StageProgressBar::Awake() {
  _transformCached = &transform();
  _subscriptions += StagesController::StageProgressChanged.Subscribe([this](float progress) {
    _targetScale = progress;
    // Without this snap, Update would ease a full bar back down over many frames.
    if (progress == 0) _transformCached->SetLocalScale({0, 1, 1});
  });
}

void StageProgressBar::Update() {
  // Covers a share of the remaining gap each frame, so the bar slows as it nears the target. At 60
  // frames a second the factor is 3 / 60 = 0.05: from 0 toward 1 the width goes to 0.05, then
  // 0.0975.
  const float width =
      engine::mathf::Lerp(_transformCached->LocalScale().x, _targetScale, engine::Time::DeltaTime() * _lerpSpeed);
  _transformCached->SetLocalScale({width, 1, 1});
}

void BonusLevelLabel::Awake() {
  _transformCached = &transform();
  _label = gameObject().GetComponent<engine::ui::Text>();
  if (_label != nullptr) _label->SetEnabled(false);
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& config) {
    if (_label != nullptr) _label->SetEnabled(config.bonusLevel);
  });
  _subscriptions += StagesController::StageStarted.Subscribe([this](int, const StageConfig&) {
    _showTimer = 0;
    _transformCached->SetLocalScale({1, 1, 1});
  });
}

void BonusLevelLabel::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  // The timer runs at six times the clock, so the 12 units of _showTime last 2 seconds. The
  // absolute sine peaks once every pi units, which gives about four beats between scale 1 and 1.1.
  _showTimer += deltaTime * _speed;
  if (_showTimer < _showTime) {
    const float beat = 1 + std::abs(std::sin(_showTimer) * _amplitude);
    _transformCached->SetLocalScale(Vector3{1, 1, 1} * beat);
    return;
  }
  _transformCached->SetLocalScale(
      engine::Lerp(_transformCached->LocalScale(), Vector3{0, 0, 0}, deltaTime * _shrinkSpeed));
}

}  // namespace game
