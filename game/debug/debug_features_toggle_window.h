// The testers' window of feature toggles (development builds only): one toggle per entry of the
// feature list, starting from each feature's effective state. Any change stores every toggle's
// state under its feature's id, which then decides the feature over the list and the A/B answer
// (installers ask once, when the bindings are installed: their features take hold next run).
// Reset deletes every feature key, so the features follow the list again.
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine::ui {
class Toggle;
}

namespace game {

struct FeaturesListConfig;

class DebugFeaturesToggleWindow : public engine::Component {
 public:
  // ---- Authored: toggle i stands for entry i of the feature list (at most as many toggles)
  std::vector<engine::ui::Toggle*> featureToggles;

  // ---- Operations
  // Stores 1 or 0 for every toggle's feature.
  void OnValueChanged(bool value);
  // Deletes every feature's stored key; the toggles show the list's states again.
  void ResetAllValues();

  // ---- Lifecycle
  void Awake() override;
  // The first frame: toggles take the effective states, then listen.
  void Start() override;

 private:
  void ShowEffectiveStates();

  FeaturesListConfig* _config = nullptr;
};

}  // namespace game
