// The studio's upgrade bar and the decorations it unlocks: every won stage (skipped or not) adds a
// point; when the points reach the next upgrade's cost they go back to 0 and the studio reaches
// that upgrade. A watched video in the upgrade window grants the next upgrade at once. Level and
// points persist ("UpgradeLevel", "UpgradePoints"). It draws nothing: the bar, the label, the
// decorations and the window listen to its channels.
#pragma once

#include <cstdint>

#include "engine/core/channel.h"
#include "engine/scene/component.h"
#include "game/config/studio_upgrades_config.h"

namespace game {

class StudioUpgradesController : public engine::Component {
 public:
  // channels
  // Points toward the next upgrade and its cost: when first enabled, on every point and when the
  // points are spent; only while an upgrade remains.
  static inline engine::Channel<int, int> ProgressChanged{"StudioUpgradesController.ProgressChanged"};
  // An upgrade reached: isNew for one just earned, false for each one replayed when first enabled.
  static inline engine::Channel<const StudioUpgrade&, bool> StudioUpgraded{"StudioUpgradesController.StudioUpgraded"};
  // The extra upgrade granted for a watched video.
  static inline engine::Channel<const StudioUpgrade&> UpgradeDoubled{"StudioUpgradesController.UpgradeDoubled"};

  // ---- Settings keys
  static constexpr const char* kLevelKey = "UpgradeLevel";
  static constexpr const char* kPointsKey = "UpgradePoints";

  // ---- The one controller
  // The controller of the scene; null without one.
  static StudioUpgradesController* Instance() { return _instance; }

  // ---- State
  int Level() const { return _currentUpgradeLevel; }
  int Points() const { return _currentUpgradePoints; }
  // Whether an upgrade is still to be reached: a doubled reward is offered only then.
  bool HasUpgradeLeft() const;
  // The cost of the next upgrade, 0 when none is left.
  int NextCost() const;

  // ---- Lifecycle
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnStageFinished(bool success);
  void OnDoubleRewardRequested();
  void AddUpgradePoint();
  void CheckAndUpgradeStudio();
  void SpendUpgradePoints();
  // Reaches the next upgrade; null when every one is reached.
  const StudioUpgrade* UpgradeStudio();
  void DispachProgressEvent() const;
  void StorePoints() const;

  static inline StudioUpgradesController* _instance = nullptr;

  const StudioUpgradesConfig* _config = nullptr;
  std::int32_t _currentUpgradeLevel = 0;
  std::int32_t _currentUpgradePoints = 0;
  bool _firstEnableDone = false;
};

}  // namespace game
