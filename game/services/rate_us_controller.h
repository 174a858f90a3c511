// Asks the publisher SDK for its rating pop-up each time the player claims a studio upgrade, while
// the "marketing" feature is on. How often the pop-up really shows is the SDK's own decision.
#pragma once

#include "engine/scene/component.h"

namespace game {

struct FeaturesListConfig;

class RateUsController : public engine::Component {
 public:
  static constexpr const char* kMarketingFeature = "marketing";

  // lifecycle
  void Awake() override;

 private:
  void OnUpgradeClaimed();

  const FeaturesListConfig* _featuresConfig = nullptr;
};

}  // namespace game
