#include "game/economy/gold_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/config/gold_config.h"
#include "game/config/stage_config.h"
#include "game/economy/double_gold_button.h"
#include "game/economy/skins_controller.h"
#include "game/issues/braces/braces.h"
#include "game/issues/cavities/hole.h"
#include "game/issues/engraving/engrave_controller.h"
#include "game/issues/extraction/dead_tooth.h"
#include "game/issues/grills/golden_grills.h"
#include "game/issues/plaque/decay.h"
#include "game/issues/shaping/sharpening.h"
#include "game/stages/stages_controller.h"

namespace game {

namespace {

// A hand-edited balance near the limit stops there instead of wrapping to a debt.
std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

GoldController* GoldController::Instance() {
  if (_instance == nullptr && engine::Runtime::HasCurrent())
    _instance = engine::Runtime::Current().FindObjectOfType<GoldController>();
  return _instance;
}

int GoldController::GetCurrentGoldAmount() {
  const GoldController* controller = Instance();
  return controller != nullptr ? controller->_goldAmount : 0;
}

void GoldController::Awake() {
  _config = &gameObject().runtime().container().Resolve<GoldConfig>();
  _goldAmount = ReadStoredGold();
  _subscriptions += DeadTooth::Pulled.Subscribe([this] { AddGold(_config->decayRemovedIncome); });
  _subscriptions += DeadTooth::Removed.Subscribe([this] { AddGold(_config->decayReplacedIncome); });
  _subscriptions += Decay::Removed.Subscribe([this] { AddGold(_config->plaqueRemovedIncome); });
  _subscriptions += Hole::Removed.Subscribe([this] { AddGold(_config->cariesRemovedIncome); });
  _subscriptions += GoldenGrills::Removed.Subscribe([this] { AddGold(_config->goldPaintedIncome); });
  _subscriptions += Braces::Attached.Subscribe([this] { AddGold(_config->bracesPlacedIncome); });
  _subscriptions += EngraveController::TotalAccuracyChanged.Subscribe(
      [this](float accuracy) { AddGold(EngravingPay(_config->toothEngravedIncome, accuracy)); });
  _subscriptions += Sharpening::Removed.Subscribe([this] { AddGold(_config->toothSharpenedIncome); });
  _subscriptions += StagesController::RequestStageSpawn.Subscribe(
      [this](int /*stageId*/, const StageConfig& config) { OnStageSpawnRequested(config); });
  _subscriptions +=
      StagesController::StageStarted.Subscribe([this](int /*stageId*/, const StageConfig&) { OnStageStarted(); });
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int /*stageId*/, bool /*success*/, bool /*didSkip*/) { OnStageFinished(); });
  _subscriptions +=
      SkinsController::ToothSkinUnlocked.Subscribe([this](int /*skin*/, int cost) { OnSkinUnlocked(cost); });
  _subscriptions +=
      SkinsController::GemSkinUnlocked.Subscribe([this](int /*skin*/, int cost) { OnSkinUnlocked(cost); });
  _subscriptions += DoubleGoldButton::MultiplyGoldRequested.Subscribe([this] { MultiplyGoldRequested(); });
  _subscriptions += engine::Application::FocusChanged.Subscribe([this](bool focused) { OnFocusChanged(focused); });
}

void GoldController::OnEnable() {
  // Only the first time, so that the balance label fills in without a bump.
  if (_firstEnableDone) return;
  _firstEnableDone = true;
  GoldAmountChanged.Raise(_goldAmount);
}

void GoldController::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

int GoldController::ReadStoredGold() {
  const int stored = engine::SettingsStore::Instance().GetInt(kGoldKey, 0);
  if (stored >= 0) return stored;
  engine::Log::Warning("GoldController::Awake:: stored gold " + std::to_string(stored) + " is negative; reading 0");
  return 0;
}

int GoldController::EngravingPay(int income, float accuracy) {
  // A stage with no engraved tooth may report 0/0: that pays nothing rather than reach the cast.
  const float share = std::isfinite(accuracy) ? std::clamp(accuracy, 0.0f, 1.0f) : 0.0f;
  return static_cast<int>(static_cast<float>(income) * share);
}

void GoldController::AddGold(int amount) {
  _goldAmount = Saturated(std::int64_t{_goldAmount} + amount);
  _goldCollectedInThisStage = Saturated(std::int64_t{_goldCollectedInThisStage} + amount);
  RequestFloatingLabel.Raise(amount);
  GoldAmountChanged.Raise(_goldAmount);
  // Earnings ride on the stage-end, focus-loss and exit saves: a crash loses one stage's pay at most.
  StoreGold(false);
}

void GoldController::SpendGold(int amount) {
  _goldAmount = Saturated(std::int64_t{_goldAmount} - amount);
  GoldAmountChanged.Raise(_goldAmount);
  // A purchase is never lost to a crash.
  StoreGold(true);
}

void GoldController::MultiplyGoldRequested() {
  const std::int64_t times = _isBonusLevel ? 4 : 2;
  _goldAmount = Saturated(_goldAmount + times * _goldCollectedInThisStage);
  // A second claim in the same stage adds nothing.
  _goldCollectedInThisStage = 0;
  GoldAmountChanged.Raise(_goldAmount);
  StoreGold(true);
  GoldDoubled.Raise();
}

void GoldController::StoreGold(bool flush) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kGoldKey, _goldAmount);
  if (flush) store.Save();
}

void GoldController::OnStageSpawnRequested(const StageConfig& config) { _isBonusLevel = config.bonusLevel; }

void GoldController::OnStageFinished() {
  StageGoldDefined.Raise(_goldCollectedInThisStage);
  // The stage-end save: a failed stage stores no index, yet its pay is kept.
  engine::SettingsStore::Instance().Save();
}

void GoldController::OnSkinUnlocked(int cost) {
  // A skin unlocked for a rewarded video reports cost 0 and changes nothing.
  if (cost != 0) SpendGold(cost);
}

void GoldController::OnFocusChanged(bool focused) {
  // A phone may end a game in the background without warning: the earnings so far go to disk.
  if (!focused) engine::SettingsStore::Instance().Save();
}

}  // namespace game
