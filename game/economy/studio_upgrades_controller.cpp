/*
 * Counts won stages as points and turns them into studio upgrades. Awake restores level and
 * points, and the first OnEnable replays the upgrades already reached, then announces the
 * progress. After that a won stage adds a point and may spend the points on an upgrade, while a
 * doubled reward goes straight to UpgradeStudio and leaves the points alone. Each change is saved
 * before it is announced.
 */
#include "game/economy/studio_upgrades_controller.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/store/settings_store.h"
#include "game/economy/studio_upgraded_window.h"
#include "game/stages/stages_controller.h"

namespace game {

// The level counts the upgrades reached and is also the index of the next: with 5 in the config,
// level 4 has one left and level 5 none.
bool StudioUpgradesController::HasUpgradeLeft() const {
  return static_cast<std::size_t>(_currentUpgradeLevel) < _config->Upgrades.size();
}

int StudioUpgradesController::NextCost() const {
  return HasUpgradeLeft() ? _config->Upgrades[static_cast<std::size_t>(_currentUpgradeLevel)].costInStages : 0;
}

void StudioUpgradesController::Awake() {
  _instance = this;
  _config = &gameObject().runtime().container().Resolve<StudioUpgradesConfig>();
  const engine::SettingsStore& store = engine::SettingsStore::Instance();
  const int storedLevel = store.GetInt(kLevelKey, 0);
  const int storedPoints = store.GetInt(kPointsKey, 0);
  // Clamped in memory only: the keys keep what was written until the next change.
  _currentUpgradeLevel = std::clamp(storedLevel, 0, static_cast<int>(_config->Upgrades.size()));
  // There is no upper limit: stored points above the cost wait for the next won stage, where the
  // check runs.
  _currentUpgradePoints = std::max(storedPoints, 0);
  if (_currentUpgradeLevel != storedLevel || _currentUpgradePoints != storedPoints)
    engine::Log::Warning("StudioUpgradesController::Awake:: stored level " + std::to_string(storedLevel) +
                         " and points " + std::to_string(storedPoints) + " read as " +
                         std::to_string(_currentUpgradeLevel) + " and " + std::to_string(_currentUpgradePoints));
  _subscriptions += StagesController::StageFinished.Subscribe(
      [this](int /*stage*/, bool success, bool /*didSkip*/) { OnStageFinished(success); });
  _subscriptions += StudioUpgradedWindow::DoubleRewardRequested.Subscribe([this] { OnDoubleRewardRequested(); });
}

void StudioUpgradesController::OnEnable() {
  if (_firstEnableDone) return;
  _firstEnableDone = true;
  // Replayed in the order reached, so a later upgrade that hides a decoration overrides the
  // earlier one that showed it.
  for (int k = 0; k < _currentUpgradeLevel; ++k)
    StudioUpgraded.Raise(_config->Upgrades[static_cast<std::size_t>(k)], false);
  DispachProgressEvent();
}

void StudioUpgradesController::OnDestroy() {
  // A controller that has since taken over the instance is left in place.
  if (_instance == this) _instance = nullptr;
}

void StudioUpgradesController::OnStageFinished(bool success) {
  if (!success) return;
  AddUpgradePoint();
  CheckAndUpgradeStudio();
}

void StudioUpgradesController::OnDoubleRewardRequested() {
  if (const StudioUpgrade* upgrade = UpgradeStudio()) UpgradeDoubled.Raise(*upgrade);
}

void StudioUpgradesController::AddUpgradePoint() {
  // Points keep counting and being stored after the last upgrade, but are no longer announced.
  ++_currentUpgradePoints;
  StorePoints();
  DispachProgressEvent();
}

void StudioUpgradesController::CheckAndUpgradeStudio() {
  if (!HasUpgradeLeft() || _currentUpgradePoints < NextCost()) return;
  // Spent before the level rises. For the last upgrade the other order would find none left,
  // announce nothing and leave the bar full. At a cost of 3, the third win announces 3 of 3, then
  // 0 of 3.
  SpendUpgradePoints();
  UpgradeStudio();
}

void StudioUpgradesController::SpendUpgradePoints() {
  _currentUpgradePoints = 0;
  StorePoints();
  DispachProgressEvent();
}

const StudioUpgrade* StudioUpgradesController::UpgradeStudio() {
  if (!HasUpgradeLeft()) return nullptr;
  ++_currentUpgradeLevel;
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kLevelKey, _currentUpgradeLevel);
  store.Save();
  // The level is already raised, so the upgrade just reached sits one below it. The returned
  // pointer refers into the config.
  const StudioUpgrade& reached = _config->Upgrades[static_cast<std::size_t>(_currentUpgradeLevel - 1)];
  StudioUpgraded.Raise(reached, true);
  return &reached;
}

void StudioUpgradesController::DispachProgressEvent() const {
  if (HasUpgradeLeft()) ProgressChanged.Raise(_currentUpgradePoints, NextCost());
}

void StudioUpgradesController::StorePoints() const {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(kPointsKey, _currentUpgradePoints);
  store.Save();
}

}  // namespace game
