// The price on a purchase button, shared by ToothSkinCostLabel and GemSkinCostLabel: "UNLOCK $"
// and the price, or "More coming Soon" once nothing of its kind is left to buy.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "game/economy/skins_controller.h"

namespace engine::ui {
class Text;
}

namespace game {

class SkinCostLabel : public engine::Component {
 public:
  static constexpr const char* kSoldOutText = "More coming Soon";
  // The text for a price.
  static std::string TextFor(int price);

  void Awake() override;

 protected:
  explicit SkinCostLabel(SkinKind kind) : _kind(kind) {}

 private:
  SkinKind _kind;
  engine::ui::Text* _label = nullptr;
};

class ToothSkinCostLabel : public SkinCostLabel {
 public:
  ToothSkinCostLabel() : SkinCostLabel(SkinKind::Tooth) {}
};

class GemSkinCostLabel : public SkinCostLabel {
 public:
  GemSkinCostLabel() : SkinCostLabel(SkinKind::Gem) {}
};

}  // namespace game
