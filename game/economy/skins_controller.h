// Owned, selected and purchasable tooth and gem skins.
// Only its channels are declared so far; the class is completed with its mechanics.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/channel.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace game {

// GemSkinSelected carries the gem template's registered name.

class SkinsController : public engine::Component {
 public:
  // channels
  static inline engine::Channel<const std::vector<int>&> UnlockedTeethSkinsChanged{
      "SkinsController.UnlockedTeethSkinsChanged"};
  static inline engine::Channel<const std::vector<int>&> UnlockedGemsSkinsChanged{
      "SkinsController.UnlockedGemsSkinsChanged"};
  static inline engine::Channel<> ToothSkinUnlockingStarted{"SkinsController.ToothSkinUnlockingStarted"};
  static inline engine::Channel<> GemSkinUnlockingStarted{"SkinsController.GemSkinUnlockingStarted"};
  static inline engine::Channel<int, int> ToothSkinUnlocked{"SkinsController.ToothSkinUnlocked"};
  static inline engine::Channel<int, int> GemSkinUnlocked{"SkinsController.GemSkinUnlocked"};
  static inline engine::Channel<int, const std::shared_ptr<engine::Material>&> ToothSkinSelected{
      "SkinsController.ToothSkinSelected"};
  static inline engine::Channel<int, const std::string&> GemSkinSelected{"SkinsController.GemSkinSelected"};
  static inline engine::Channel<int> ToothSkinPriceChanged{"SkinsController.ToothSkinPriceChanged"};
  static inline engine::Channel<int> GemSkinPriceChanged{"SkinsController.GemSkinPriceChanged"};
};

}  // namespace game
