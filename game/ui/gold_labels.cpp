/*
 * Shows gold in three ways: the running balance, labels that fly off from the tool, and the reward
 * texts of a finished stage. The labels hold no gold of their own and follow the channels of
 * GoldController and StagesController. For the flying ones, the spawner remembers the last
 * published tool position and reuses a fixed pool, calling SetUp on a label that then animates
 * itself until IsFlying turns false.
 */
#include "game/ui/gold_labels.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/gold_config.h"
#include "game/economy/gold_controller.h"
#include "game/stages/stages_controller.h"
#include "game/tools/tool_mover.h"

namespace game {

using engine::Vector2;
using engine::Vector3;

// ---- Balance

void GoldAmountLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  // A label made after the controller's first announcement starts from the balance it holds.
  if (const GoldController* gold = GoldController::Instance(); gold != nullptr && _label != nullptr) {
    _label->SetText(std::to_string(gold->GoldAmount()));
    _firstBumpIgnored = true;
  }
  // The first amount appears at once unless Awake already showed the balance. Later amounts
  // restart the delay, so several earnings in quick succession give one bump with the latest
  // total.
  _subscriptions += GoldController::GoldAmountChanged.Subscribe([this](int amount) {
    if (!_firstBumpIgnored) {
      if (_label != nullptr) _label->SetText(std::to_string(amount));
      _firstBumpIgnored = true;
      return;
    }
    _bumpDelayTimer = _bumpDelayTime;
    _currentAmount = amount;
  });
}

void GoldAmountLabel::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  if (_bumpDelayTimer > 0) {
    // The text changes only in the frame the delay crosses zero, together with the jump in scale;
    // the Lerp below then draws the scale back to 1.
    _bumpDelayTimer -= deltaTime;
    if (_bumpDelayTimer <= 0) {
      transform().SetLocalScale(Vector3{1, 1, 1} * _scaleUpAmount);
      if (_label != nullptr) _label->SetText(std::to_string(_currentAmount));
    }
  }
  transform().SetLocalScale(engine::Lerp(transform().LocalScale(), Vector3{1, 1, 1}, deltaTime * _lerpSpeed));
}

// ---- Floating labels

void GoldFloatingLabel::Awake() {
  _config = &gameObject().runtime().container().Resolve<GoldConfig>();
  _rect = gameObject().GetComponent<engine::ui::RectTransform>();
  _labels = gameObject().GetComponentsInChildren<engine::ui::Text>(true);
  transform().SetLocalScale({0, 0, 0});
}

// Needs the references that Awake collects. It restarts everything about the flight, so it can
// also be called on a label that is still flying.
void GoldFloatingLabel::SetUp(Vector2 startingPosition, int amount) {
  gameObject().SetActive(true);
  _rect->SetAnchoredPosition(startingPosition);
  Vector2 direction = engine::Random::InsideUnitCircle();
  // A random point exactly at the centre has no direction and normalizing it would divide by zero,
  // so the label goes straight up.
  direction = glm::length(direction) > 0 ? glm::normalize(direction) : Vector2{0, 1};
  _floatAnchoredPosition = startingPosition + direction * _config->floatingLabelInitialDistance;
  for (engine::ui::Text* label : _labels) label->SetText("$" + std::to_string(amount));
  _floatTimer = 0;
  _flying = true;
  transform().SetLocalScale({0, 0, 0});
}

void GoldFloatingLabel::Update() {
  const float deltaTime = engine::Time::DeltaTime();
  _floatTimer += deltaTime;
  // Selects both targets: first full size at the floating point, then zero size at the final
  // position. Each frame covers a fraction of what is left, so with a factor of 0.1 a full-size
  // label needs 44 frames to fall below 0.01 and become free.
  const bool rising = _floatTimer < _config->floatingLabelInitialTime;
  const float factor = deltaTime * _config->floatingLabelMoveSpeed;
  const float scale = engine::mathf::Lerp(transform().LocalScale().x, rising ? 1.0f : 0.0f, factor);
  transform().SetLocalScale({scale, scale, scale});
  _rect->SetAnchoredPosition(
      engine::Lerp(_rect->AnchoredPosition(), rising ? _floatAnchoredPosition : _finalAnchoredPosition, factor));
  // Shrunk away: free for the next earning.
  if (!rising && scale < 0.01f) _flying = false;
}

// Put away once they have all woken (in Awake they would wake only when first sent, during play).
void GoldFloatingLabelsSpawner::Start() {
  for (GoldFloatingLabel* label : labels)
    if (!label->IsFlying()) label->gameObject().SetActive(false);
}

void GoldFloatingLabelsSpawner::Awake() {
  _subscriptions += ToolMover::ToolNormalizedPositionChanged.Subscribe([this](float x, float y) {
    _toolPosition = {x, y};
  });
  _subscriptions += GoldController::RequestFloatingLabel.Subscribe([this](int amount) { Spawn(amount); });
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig&) {
    // This leaves _flying as it was, so a label hidden in mid-flight still reports IsFlying; Spawn
    // therefore also accepts labels that are inactive.
    for (GoldFloatingLabel* label : labels) label->gameObject().SetActive(false);
  });
}

void GoldFloatingLabelsSpawner::Spawn(int amount) {
  if (labels.empty()) return;
  // The first label that has finished its flight, else the one sent longest ago.
  std::size_t pick = _next;
  // Searches in a circle from _next. With four labels, _next at 2 and labels 2 and 3 flying, a
  // free label 0 is picked and _next becomes 1. If all four fly, the pick stays 2 and that label
  // is restarted.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::size_t candidate = (_next + i) % labels.size();
    if (!labels[candidate]->gameObject().ActiveSelf() || !labels[candidate]->IsFlying()) {
      pick = candidate;
      break;
    }
  }
  _next = (pick + 1) % labels.size();
  // The published x grows toward the player's left, hence the minus: a tool at (0.25, 0.5) gives a
  // quarter of the canvas width to the left of the anchor and half its height up.
  labels[pick]->SetUp({-_canvasWidth * _toolPosition.x, _canvasHeight * _toolPosition.y}, amount);
}

// ---- Stage-finished labels

void GoldRewardLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  // The multiplier is fixed when the stage is spawned, and the amount arrives later through
  // StageGoldDefined; the claim below needs both.
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int, const StageConfig& config) { _currentMulitpier = config.bonusLevel ? 5 : 3; });
  _subscriptions += GoldController::StageGoldDefined.Subscribe([this](int amount) {
    _goldAmount = amount;
    Show(amount);
  });
  // Despite the channel's name, the amount is multiplied by 3 or 5: 200 on a bonus level shows
  // 1000. The product is taken in 64 bits because 1,000,000,000 times 3 would not fit an int.
  // _goldAmount stays unchanged, so a repeated signal shows the same figure.
  _subscriptions += GoldController::GoldDoubled.Subscribe([this] {
    // A hand-edited fortune saturates as the balance does instead of wrapping round.
    const std::int64_t claimed = std::int64_t{_goldAmount} * _currentMulitpier;
    Show(static_cast<int>(std::min<std::int64_t>(claimed, std::numeric_limits<std::int32_t>::max())));
  });
}

void GoldRewardLabel::Show(int amount) {
  if (_label != nullptr) _label->SetText("Reward: $" + std::to_string(amount));
}

void DoubleGoldAmountLabel::Awake() {
  _label = gameObject().GetComponent<engine::ui::Text>();
  // These texts must agree with the 5 and 3 that GoldRewardLabel multiplies by, since the two are
  // set separately.
  _subscriptions += StagesController::RequestStageSpawn.Subscribe([this](int, const StageConfig& config) {
    if (_label != nullptr) _label->SetText(config.bonusLevel ? "Claim x5" : "Claim x3");
  });
}

}  // namespace game
